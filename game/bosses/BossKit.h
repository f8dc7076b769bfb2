#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/audio/SFXAudio.h"

namespace sky {
class SkeletonAnimation;
class Sprite;
}  // namespace sky

// Small helpers the boss scripts share: their bullet pictures, their sounds and their one-shot
// animations.
namespace Bosses {

std::vector<std::shared_ptr<sky::Sprite>> LoadSprites(const std::vector<std::string>& paths);
Game::Audio::SFXAudio LoadSound(const char* clipPath, Game::Audio::SFXSource channel, float volume);
void PlaySound(const Game::Audio::SFXAudio& sound);
// Plays `name` once on `track` over the idle loop of track 0 (nothing when the rig lacks it).
void PlayOnce(sky::SkeletonAnimation* skeleton, int track, const std::string& name);

}  // namespace Bosses
