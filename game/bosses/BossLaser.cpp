/*
 * Draws boss laser beams and their warnings as two-point lines, and tests beams for hits. Drawing
 * and hitting are separate: DrawBeam only changes the line, and CastBeam must be called with the
 * same ends for the beam to do harm. Both work from the ends passed in, so a moving laser needs
 * them again each frame.
 */
#include "game/bosses/BossLaser.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameLayers.h"

namespace Bosses {

sky::LineRenderer* AddLaserLine(sky::GameObject& parent, const char* name, bool warning, float width, int sortingOrder) {
    sky::GameObject* object = sky::GameObject::Create(name, parent.transform());
    auto* line = object->AddComponent<sky::LineRenderer>();
    // The ends are given in world coordinates; in local space the parent's own position would be
    // added to them.
    line->SetUseWorldSpace(true);
    line->SetWidth(width);
    line->SetSortingOrder(sortingOrder);
    line->material().mainTexture =
        sky::SpriteLibrary::LoadTexture(warning ? "Sprites/Effects/laser_warning" : "Sprites/Effects/laser");
    line->SetPositionCount(0);
    return line;
}

void DrawWarning(sky::LineRenderer& line, sky::Vec3 from, sky::Vec3 to) {
    line.SetPositions({from, to});
    // The warning's dashes stay put: a repeat every half unit.
    line.material().mainTextureScale = {std::max(sky::Vec2::Distance(from.XY(), to.XY()) * 2.0f, 0.01f), 1.0f};
    line.material().mainTextureOffset = {0.0f, 0.0f};
}

float DrawBeam(sky::LineRenderer& line, sky::Vec3 from, sky::Vec3 to, const LaserLook& look) {
    line.SetSortingOrder(look.sortingOrder);
    line.SetPositions({from, to});
    const float length = sky::Vec2::Distance(from.XY(), to.XY());
    // A beam 5 units long at scale 180 repeats 5 * 180 / 100 = 9 times; the floor keeps a
    // zero-length beam from a tiling of zero.
    const float tiling = std::max(length * look.textureScale / 100.0f, 0.01f);
    const float t = static_cast<float>(sky::Time::time());
    // Wrapped into one repeat: at 2 seconds and 1.2 per second, 2.4 becomes 0.4, which looks the
    // same.
    line.material().mainTextureOffset = {sky::Mathf::Repeat(t * look.textureOffset, 1.0f), 0.0f};
    line.material().mainTextureScale = {tiling, 1.0f};
    return tiling;
}

void ClearLine(sky::LineRenderer* line) {
    if (line != nullptr && line->positionCount() != 0) line->SetPositionCount(0);
}

sky::Collider2D* CastBeam(Done_DestroyByContact* body, sky::Vec3 from, sky::Vec3 to, int mask) {
    const sky::RaycastHit2D hit = sky::Physics2D::Linecast(from.XY(), to.XY(), mask);
    if (!hit) return nullptr;
    if (body != nullptr) body->PlayerDie(hit.collider);
    return hit.collider;
}

// A cast takes a bit mask, so the layer's number is turned into its bit.
int FighterMask() { return 1 << Game::Core::Layers::kPlayer; }

}  // namespace Bosses
