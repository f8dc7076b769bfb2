/*
 * Turns authored shot plans into a looping controller with one child object per shot, its numbers
 * scaled by a difficulty tuning. BuildController leaves the result switched off and without target
 * or sound. Those are set at launch by AimAtFighter and BindPatternSound, so each start picks up
 * the fighter present at that moment. ShotsOf is the shared way to walk a controller's shots.
 */
#include "game/bosses/PatternShots.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SFXSource.h"
#include "game/player/PlayerController.h"

namespace Bosses {

namespace {

// Pattern bullets are small for hits: the picture is larger than the part that kills.
constexpr float kBulletRadius = 0.1f;
constexpr float kShotVolume = 0.45f;

// Decides which shots AimAtFighter touches. A lock-on pattern missing from this list would never
// get its target from there.
bool AimsAtTarget(sky::BulletPattern p) {
    switch (p) {
        case sky::BulletPattern::NWayLockOn:
        case sky::BulletPattern::LinearLockOn:
        case sky::BulletPattern::RandomLockOn:
        case sky::BulletPattern::HoleCircleLockOn:
        case sky::BulletPattern::Homing:
        case sky::BulletPattern::WavingNWayLockOn: return true;
        default: return false;
    }
}

// A thicker volley keeps whole lines and whole turns of its arms, so a fan never ends lopsided.
int TunedCount(sky::BulletPattern p, const sky::ShotParams& params, float factor) {
    int group = 1;
    switch (p) {
        case sky::BulletPattern::NWay:
        case sky::BulletPattern::NWayLockOn:
        case sky::BulletPattern::SineWaveNWay:
        case sky::BulletPattern::WavingNWay:
        case sky::BulletPattern::WavingNWayLockOn: group = std::max(1, params.wayCount); break;
        case sky::BulletPattern::MultiSpiral:
        case sky::BulletPattern::RandomMultiSpiral: group = std::max(1, params.spiralWayCount); break;
        default: break;
    }
    // Rounds in whole groups: 10 bullets in 5 ways at 1.2 want 2.4 groups and stay at 10, while
    // 1.4 wants 2.8 and gives 15. The max also guards uneven counts: 7 bullets in 5 ways at 1.0
    // round to 5 and go back to 7.
    const float wanted = static_cast<float>(params.bulletCount) * factor / static_cast<float>(group);
    return std::max(params.bulletCount, static_cast<int>(std::lround(wanted)) * group);
}

}  // namespace

const ShotTuning& TuningOf(int difficulty) {
    // Hard and Hell fire faster, thicker volleys with shorter rests between them.
    static const std::array<ShotTuning, 3> tunings = {ShotTuning{1.0f, 1.0f, 1.0f}, ShotTuning{1.14f, 1.2f, 0.86f},
                                                      ShotTuning{1.28f, 1.4f, 0.72f}};
    // An index outside the table takes the nearest end: -1 reads as 0 and 5 as 2.
    return tunings[static_cast<size_t>(std::clamp(difficulty, 0, 2))];
}

sky::ShotController* BuildController(sky::GameObject& parent, const std::string& name,
                                     const std::vector<ShotPlan>& plans,
                                     const std::vector<std::shared_ptr<sky::Sprite>>& sprites,
                                     const ShotTuning& tuning) {
    sky::GameObject* holder = sky::GameObject::Create(name, parent.transform());
    auto* controller = holder->AddComponent<sky::ShotController>();
    controller->SetLoop(true);
    int index = 0;
    for (const ShotPlan& plan : plans) {
        sky::GameObject* object = sky::GameObject::Create(name + "_" + std::to_string(index++), holder->transform());
        object->transform()->SetLocalPosition({plan.x, plan.y, 0.0f});
        auto* shot = object->AddComponent<sky::Shot>();
        shot->SetPattern(plan.pattern);
        // Scaling works on a copy, so the same plans can be built again with another tuning
        // without compounding.
        sky::ShotParams p = plan.params;
        p.speed *= tuning.speed;
        p.randomSpeedMin *= tuning.speed;
        p.randomSpeedMax *= tuning.speed;
        p.bulletCount = TunedCount(plan.pattern, p, tuning.count);
        shot->SetParams(p);
        sky::BulletStyle style;
        if (!sprites.empty()) {
            // A picture number outside the list falls back to the first picture; with an empty
            // list the style keeps its default sprite.
            const size_t pick = plan.sprite >= 0 && plan.sprite < static_cast<int>(sprites.size()) ? static_cast<size_t>(plan.sprite) : 0u;
            style.sprite = sprites[pick];
        }
        style.radius = kBulletRadius;
        shot->SetBulletStyle(style);
        // A rest of 0.86 turns an authored wait of 2 into 1.72. DelaysOf later reads this scaled
        // wait, not the plan's own.
        controller->AddEntry(shot, plan.afterDelay * tuning.rest);
    }
    // Switched off only once every entry is in place; LaunchController switches it on again.
    holder->SetActive(false);
    return controller;
}

// Keeps one slot per name in the order given, because a plan's sprite number indexes this list.
// Reordering the names changes which picture each plan wears.
std::vector<std::shared_ptr<sky::Sprite>> PatternSprites(int bossId, const std::vector<std::string>& attacks) {
    std::vector<std::shared_ptr<sky::Sprite>> sprites;
    for (const std::string& attack : attacks)
        sprites.push_back(sky::SpriteLibrary::Load("Sprites/Bullets/Boss/boss" + std::to_string(bossId) + "_" + attack));
    return sprites;
}

std::vector<sky::Shot*> ShotsOf(const sky::ShotController* controller) {
    std::vector<sky::Shot*> shots;
    if (controller == nullptr) return shots;
    for (const sky::ShotEntry& entry : controller->entries()) {
        if (sky::Shot* shot = entry.shot.get()) shots.push_back(shot);
    }
    return shots;
}

void AimAtFighter(sky::ShotController* controller) {
    Game::Core::PlayerController* fighter = Game::Core::PlayerController::Instance();
    // With no fighter in play the target becomes null, which replaces the one left by an earlier
    // launch.
    sky::Transform* target = fighter != nullptr ? fighter->transform() : nullptr;
    for (sky::Shot* shot : ShotsOf(controller)) {
        if (AimsAtTarget(shot->pattern())) shot->SetTarget(target);
    }
}

void BindPatternSound(sky::ShotController* controller) {
    if (controller == nullptr) return;
    Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance();
    if (audio == nullptr) return;
    // The channel gets its clip and volume before its source is handed to the controller. Without
    // an audio manager the controller's sound is left as it was.
    audio->SettingSFX(Game::Audio::SFXAudio{Game::Audio::SFXSource::Enemy_Pattern,
                                            sky::AudioMixer::Get().LoadClip("Sounds/enemy_shot"), kShotVolume});
    controller->SetShotSound(audio->SourceSFX(Game::Audio::SFXSource::Enemy_Pattern));
}

}  // namespace Bosses
