#include "game/bosses/BossKit.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/SpriteLibrary.h"
#include "game/audio/AudioManager.h"

namespace Bosses {

std::vector<std::shared_ptr<sky::Sprite>> LoadSprites(const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<sky::Sprite>> sprites;
    for (const std::string& path : paths) sprites.push_back(sky::SpriteLibrary::Load(path));
    return sprites;
}

Game::Audio::SFXAudio LoadSound(const char* clipPath, Game::Audio::SFXSource channel, float volume) {
    return Game::Audio::SFXAudio{channel, sky::AudioMixer::Get().LoadClip(clipPath), volume};
}

void PlaySound(const Game::Audio::SFXAudio& sound) {
    if (!sound.Clip) return;
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) audio->PlaySFX(sound);
}

void PlayOnce(sky::SkeletonAnimation* skeleton, int track, const std::string& name) {
    if (skeleton == nullptr || !skeleton->HasAnimation(name)) return;
    skeleton->SetAnimation(track, name, false);
}

}  // namespace Bosses
