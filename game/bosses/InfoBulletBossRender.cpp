/*
 * Supplies the bullet the boss scripts fire, from building it to taking it back. The first request
 * for the template registers BuildBullet, and the pool makes its bullets from that template.
 * FireBullet draws one, resets what the last flight may have changed and gives it a velocity;
 * Update then watches for it to leave the view and hands it back. AimAngle and PlayerPosition help
 * a script choose where to shoot.
 */
#include "game/bosses/InfoBulletBossRender.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerController.h"

using Tovrin::Collection::ObjectPool;

namespace {

constexpr int kBulletSortingOrder = 14;
constexpr float kBulletRadius = 0.1f;
constexpr const char* kDefaultSprite = "Sprites/Bullets/Boss/ember";

void BuildBullet(sky::GameObject& root) {
    root.SetName("BossBullet");
    root.SetTag(std::string(Game::Core::Tags::kDandich));
    root.SetLayer(Game::Core::Layers::kEnemyBullet);
    auto* sprite = root.AddComponent<sky::SpriteRenderer>();
    sprite->SetSprite(sky::SpriteLibrary::Load(kDefaultSprite));
    sprite->SetSortingOrder(kBulletSortingOrder);
    auto* collider = root.AddComponent<sky::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(kBulletRadius);
    auto* body = root.AddComponent<sky::Rigidbody2D>();
    // Kinematic and without gravity, so the bullet holds the velocity FireBullet gives it and is
    // not pushed about by forces.
    body->SetBodyType(sky::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
    auto* contact = root.AddComponent<Done_DestroyByContact_For_Bullet>();
    auto* bullet = root.AddComponent<InfoBulletBossRender>();
    // These references spare FireBullet and Update a component lookup for each bullet.
    bullet->DoneDestroyByContactForBullet = contact;
    bullet->MySpriteRenderer = sprite;
    bullet->MyRigidbody2D = body;
}

}  // namespace

sky::Template* InfoBulletBossRender::Template() {
    // Defined on first use only, so every caller shares one template and the pool is keyed to the
    // same one that FireBullet spawns from.
    if (!sky::Templates::Has(kTemplate)) sky::Templates::Define(kTemplate, BuildBullet);
    return sky::Templates::Get(kTemplate);
}

void InfoBulletBossRender::EnsurePool() {
    // A second call finds the pool made and leaves it.
    ObjectPool::CreatePool(Template(), kPoolSize);
}

void InfoBulletBossRender::Update() {
    const sky::Camera* camera = sky::Camera::main();
    // Without a camera the view is taken as 5 units half high and 2.82 half wide around the
    // origin. The margin lets a bullet pass beyond the edge before it is taken away.
    const float halfHeight = (camera != nullptr ? camera->orthographicSize() : 5.0f) + kScreenMargin;
    const float halfWidth = (camera != nullptr ? camera->viewWidth() * 0.5f : 2.82f) + kScreenMargin;
    const sky::Vec3 centre = camera != nullptr ? camera->transform()->position() : sky::Vec3{};
    const sky::Vec3 p = transform()->position();
    // Measured from the camera's centre, so the bounds follow a moving camera. Being out on one
    // axis is enough to end the flight.
    if (std::fabs(p.x - centre.x) <= halfWidth && std::fabs(p.y - centre.y) <= halfHeight) return;
    // The contact script, when there is one, ends the bullet itself; direct recycling is only for
    // a bullet without it.
    if (Done_DestroyByContact_For_Bullet* contact = DoneDestroyByContactForBullet.get()) {
        contact->Huy();
    } else {
        ObjectPool::Recycle(gameObject());
    }
}

namespace Bosses {

// Gives the tilt from the vertical in degrees, within -90 to 90, not a full heading. From (0, 0)
// to (1, -1) it is atan(1) = 45, the turn that swings a straight-down shot toward that target.
float AimAngle(sky::Vec3 from, sky::Vec3 target) {
    const float dx = target.x - from.x;
    const float dy = target.y - from.y;
    // A target level with the point divides by zero: atan gives the sideways shot of +-90.
    return std::atan(-dx / dy) * 180.0f / 3.1415927f;
}

sky::Vec3 PlayerPosition() {
    if (const Game::Core::PlayerController* player = Game::Core::PlayerController::Instance())
        return player->CurrentPosition();
    // With no player about, aimed shots still get a target low on the centre line.
    return {0.0f, -4.0f, 0.0f};
}

InfoBulletBossRender* FireBullet(const sky::Transform& boss, const std::vector<std::shared_ptr<sky::Sprite>>& sprites,
                                 const BossShot& shot) {
    // Direction 90 is the boss's own up and needs no extra turn, hence the 90 taken off; a shot at
    // 270 is turned by 180.
    const sky::Quat turn = boss.rotation() * sky::Quat::Euler(0.0f, 0.0f, shot.direction - 90.0f);
    auto* bullet = ObjectPool::Spawn<InfoBulletBossRender>(InfoBulletBossRender::Template(), shot.origin, turn);
    if (bullet == nullptr) return nullptr;
    // An index outside the list leaves the picture the bullet already has.
    if (!sprites.empty() && shot.sprite >= 0 && shot.sprite < static_cast<int>(sprites.size())) {
        if (sky::SpriteRenderer* renderer = bullet->MySpriteRenderer.get()) renderer->SetSprite(sprites[static_cast<size_t>(shot.sprite)]);
    }
    // Written on every shot because a pooled bullet keeps its fields between flights.
    if (Done_DestroyByContact_For_Bullet* contact = bullet->DoneDestroyByContactForBullet.get()) contact->IsPatternBullet = false;
    if (sky::Transform* parent = ObjectPool::instance()->EnemyBulletParent.get()) bullet->transform()->SetParent(parent, true);
    const float a = shot.direction * kDegToRad;
    // Built on the boss's axes, so a turned boss turns its whole pattern. Unturned, direction 270
    // at speed 3 gives (0, -3).
    const sky::Vec3 v = (boss.right() * std::cos(a) + boss.up() * std::sin(a)) * shot.speed;
    if (sky::Rigidbody2D* body = bullet->MyRigidbody2D.get()) body->SetVelocity({v.x, v.y});
    // Set after the parent, so shot.scale stands as the local scale under it.
    bullet->transform()->SetLocalScale(shot.scale);
    return bullet;
}

}  // namespace Bosses
