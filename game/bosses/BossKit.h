#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/audio/SFXAudio.h"

#include "engine/bullet/BulletPattern.h"
#include "engine/core/Math.h"

namespace sky {
class ShotController;
class Shot;
class SkeletonAnimation;
class Sprite;
class Transform;
}  // namespace sky

// Small helpers the boss scripts share: their bullet pictures, their sounds and their one-shot
// animations.
namespace Bosses {

std::vector<std::shared_ptr<sky::Sprite>> LoadSprites(const std::vector<std::string>& paths);
Game::Audio::SFXAudio LoadSound(const char* clipPath, Game::Audio::SFXSource channel, float volume);
void PlaySound(const Game::Audio::SFXAudio& sound);
// Plays `name` once on `track` over the idle loop of track 0 (nothing when the rig lacks it).
void PlayOnce(sky::SkeletonAnimation* skeleton, int track, const std::string& name);

// A pattern shot on its own object under `parent` at `local`, firing `sprite` bullets with a hit
// circle of `radius`.
sky::Shot* MakeShot(sky::Transform* parent, const char* name, sky::BulletPattern pattern, const char* sprite,
                    float radius, sky::Vec3 local = {});
// A shot controller on its own object under `parent`: round and round when `loop`, else its list
// once each time it is started.
sky::ShotController* MakeController(sky::Transform* parent, const char* name, bool loop);

}  // namespace Bosses
