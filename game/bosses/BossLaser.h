#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace sky {
class Collider2D;
class LineRenderer;
}  // namespace sky
class Done_DestroyByContact;

// The lasers of the bosses: a beam and its warning are line renderers redrawn every frame they
// are on. While a beam is drawn a line cast runs along it against the fighter's layer, and a hit
// goes to the firing body, which kills the fighter when the hit is the fighter's and the level is
// being played.
namespace Bosses {

struct LaserLook {
    float width = 0.35f;
    int sortingOrder = 7;
    // Texture scroll in repeats per second, and repeats per hundred units of beam length.
    float textureOffset = 1.2f;
    float textureScale = 180.0f;
};

// A line renderer under `parent`, empty, wearing the laser (or its warning) picture.
sky::LineRenderer* AddLaserLine(sky::GameObject& parent, const char* name, bool warning, float width, int sortingOrder);

// The warning: a thin line from `from` to `to`, no harm done.
void DrawWarning(sky::LineRenderer& line, sky::Vec3 from, sky::Vec3 to);
// One frame of a beam from `from` to `to`. The texture repeats by the beam's length times the
// scale, so a beam looks the same on the first frame and after an hour; only its offset scrolls
// with game time. Answers the tiling it set.
float DrawBeam(sky::LineRenderer& line, sky::Vec3 from, sky::Vec3 to, const LaserLook& look);
// Takes the line off the screen (no points).
void ClearLine(sky::LineRenderer* line);
// The line cast of a beam: the first collider on `mask` between the ends, handed to the body's
// fighter kill. Answers the collider hit (null when none).
sky::Collider2D* CastBeam(Done_DestroyByContact* body, sky::Vec3 from, sky::Vec3 to, int mask);
// The fighter's collider layers.
int FighterMask();

}  // namespace Bosses
