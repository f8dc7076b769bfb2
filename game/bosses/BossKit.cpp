/*
 * Builds the pieces boss scripts are assembled from: sprites, sounds, animations and shot objects.
 * Each shot or controller gets a new game object under the given parent, and the returned raw
 * pointer refers to a component of that object, so callers don't delete it.
 */
#include "game/bosses/BossKit.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioMixer.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "game/audio/AudioManager.h"

namespace Bosses {

std::vector<std::shared_ptr<sky::Sprite>> LoadSprites(const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<sky::Sprite>> sprites;
    // One entry per path, in the same order, so an index into the paths also fits the sprites.
    for (const std::string& path : paths) sprites.push_back(sky::SpriteLibrary::Load(path));
    return sprites;
}

Game::Audio::SFXAudio LoadSound(const char* clipPath, Game::Audio::SFXSource channel, float volume) {
    return Game::Audio::SFXAudio{channel, sky::AudioMixer::Get().LoadClip(clipPath), volume};
}

void PlaySound(const Game::Audio::SFXAudio& sound) {
    // An effect without a clip is dropped here, before the audio front is asked for.
    if (!sound.Clip) return;
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) audio->PlaySFX(sound);
}

void PlayOnce(sky::SkeletonAnimation* skeleton, int track, const std::string& name) {
    // The name is checked first, so one script can serve rigs that lack the animation.
    if (skeleton == nullptr || !skeleton->HasAnimation(name)) return;
    skeleton->SetAnimation(track, name, false);
}

sky::Shot* MakeShot(sky::Transform* parent, const char* name, sky::BulletPattern pattern, const char* sprite,
                    float radius, sky::Vec3 local) {
    sky::GameObject* object = sky::GameObject::Create(name, parent);
    // A local position, so the shot follows its parent as it moves or turns.
    object->transform()->SetLocalPosition(local);
    auto* shot = object->AddComponent<sky::Shot>();
    shot->SetPattern(pattern);
    sky::BulletStyle style;
    style.sprite = sky::SpriteLibrary::Load(sprite);
    style.radius = radius;
    shot->SetBulletStyle(style);
    return shot;
}

sky::ShotController* MakeController(sky::Transform* parent, const char* name, bool loop) {
    auto* controller = sky::GameObject::Create(name, parent)->AddComponent<sky::ShotController>();
    controller->SetLoop(loop);
    return controller;
}

}  // namespace Bosses
