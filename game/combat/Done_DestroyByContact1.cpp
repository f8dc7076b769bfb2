/*
 * Sorts what touches the fighter by tag and runs its timed shield. CheckVaCham puts a recognised
 * pickup back in the object pool and passes its gain to the level control. Both ways of starting a
 * shield go through Raise, which switches the fighter's collider off and schedules bat to switch
 * it on again. Meanwhile Update counts the same seconds down, only to start the blink near the
 * end. countDownShield and ishied tie the two together, and DefaultImmotal resets both.
 */
#include "game/combat/Done_DestroyByContact1.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/AddForce.h"
#include "game/combat/ShieldController.h"
#include "game/core/GameLayers.h"
#include "game/core/GameState.h"
#include "game/core/GameplayControl.h"
#include "game/core/GameplayUIControl.h"
#include "game/core/MGameManager.h"
#include "game/data/VipData.h"

namespace {

using Tovrin::Collection::ObjectPool;
namespace Tags = Game::Core::Tags;

constexpr std::string_view kFighterPresentPrefix = "type";

// "type0" to "type6": the fighter id, else -1.
int FighterPresentId(const std::string& tag) {
    // The length test comes first, so exactly one character follows the prefix: "type3" gives 3,
    // while "type", "type12" and "type7" all give -1.
    if (tag.size() != kFighterPresentPrefix.size() + 1 || tag.compare(0, kFighterPresentPrefix.size(), kFighterPresentPrefix) != 0) {
        return -1;
    }
    const char digit = tag.back();
    return digit >= '0' && digit <= '6' ? digit - '0' : -1;
}

bool Playing() {
    const auto* manager = Game::Core::MGameManager::Instance();
    return manager != nullptr && manager->State() == Game::Core::GameState::Playing;
}

}  // namespace

void Done_DestroyByContact1::Awake() {
    // Raise schedules and cancels this method by name, so the string here must match the one used
    // there.
    DefineMethod("bat", [this] { bat(); });
}

void Done_DestroyByContact1::OnTriggerEnter2D(sky::Collider2D* other) { CheckVaCham(other); }

void Done_DestroyByContact1::CheckVaCham(sky::Collider2D* target) {
    if (target == nullptr) return;
    sky::GameObject* pickup = target->gameObject();
    // The fighter and its shield may touch one pickup in the same step: it counts once.
    if (!pickup->activeInHierarchy()) return;
    const std::string& tag = pickup->tag();
    if (tag == Tags::kDestroy || tag == Tags::kPlayer || tag == Tags::kDan || tag == Tags::kBattu) return;
    auto* level = Game::Core::GameplayControl::Instance();
    // Coins are handled before the Playing test, so they are still collected when the level is in
    // another state; the pickups below it are left where they are.
    if (tag == Tags::kDuiGa) {
        const auto* coin = pickup->GetComponent<AddForce>();
        ObjectPool::Recycle(pickup);
        if (level != nullptr) level->SetCoin(level->Coin() + (coin != nullptr ? coin->sotien : 0));
        if (auto* sound = Game::Core::AudioManager::Instance()) {
            sound->PlaySFX(coinCollectSounds[static_cast<size_t>(sky::Random::Range(0, static_cast<int>(coinCollectSounds.size())))]);
        }
        return;
    }
    if (!Playing() || level == nullptr) return;
    if (tag == Tags::kCongdan) {
        ObjectPool::Recycle(pickup);
        level->AddBullet(1);
    } else if (tag == Tags::kPow) {
        level->Pow();
        ObjectPool::Recycle(pickup);
    } else if (const int id = FighterPresentId(tag); id >= 0) {
        ObjectPool::Recycle(pickup);
        level->ChangeFighter(id);
    }
}

bool Done_DestroyByContact1::IsShielded() const {
    // ishied can't answer this, since it turns false as soon as the blink starts while the shield
    // is still up.
    return shieldController && shieldController->gameObject()->activeSelf();
}

void Done_DestroyByContact1::Raise(float seconds) {
    // A new shield replaces the time left instead of adding to it. Without this cancel, a 20
    // second shield raised 3 seconds into a 5 second one would be ended by the old call after 2
    // seconds.
    CancelInvoke("bat");
    if (shieldController) shieldController->Open();
    if (fighterCollider) fighterCollider->SetEnabled(false);
    countDownShield = seconds;
    ishied = true;
    // A blink left over from the previous shield would go on hiding Shield20s during the new one.
    StopRoutine("RunWingLost");
    if (Shield20s) Shield20s->SetActive(true);
    if (shieldParticle) shieldParticle->Play();
    Invoke("bat", seconds);
}

void Done_DestroyByContact1::ActiveBooster() {
    if (!gameObject()->activeInHierarchy()) return;
    const Game::Data::VipData* vip = Game::Data::VipData::Asset.Value();
    const float extra = vip != nullptr ? vip->GetBenefitValue(Game::Data::VipBenefitType::ExtraShieldTime) : 0.0f;
    Raise(kBoosterShield + extra);
    if (auto* hud = Game::Core::GameplayUIControl::Instance()) hud->ShowVipEffect(Game::Data::VipBenefitType::ExtraShieldTime);
}

void Done_DestroyByContact1::ShortActive() { Raise(kShortShield); }

void Done_DestroyByContact1::Update() {
    if (countDownShield <= 0.0f) return;
    countDownShield -= sky::Time::deltaTime();
    // ishied works as a latch here: the blink starts once, on the first frame with less than 2
    // seconds left, and only Raise arms it again.
    if (countDownShield < kBlinkFrom && ishied) NhapNhayShied();
}

void Done_DestroyByContact1::NhapNhayShied() {
    ishied = false;
    StartRoutine("RunWingLost", RunWingLost());
}

sky::Routine Done_DestroyByContact1::RunWingLost() {
    // Ten rounds of two 0.1 second steps last about 2 seconds, which matches kBlinkFrom, so a
    // change to one of these constants calls for a change to the others.
    for (int i = 0; i < kBlinks; ++i) {
        if (Shield20s) Shield20s->SetActive(false);
        co_await sky::WaitSeconds(kBlinkStep);
        if (Shield20s) Shield20s->SetActive(true);
        if (shieldParticle) shieldParticle->Play();
        co_await sky::WaitSeconds(kBlinkStep);
    }
    if (Shield20s) Shield20s->SetActive(true);
}

void Done_DestroyByContact1::bat() {
    // The collider is given back here and not in DefaultImmotal, which resets only the shield's
    // own state.
    if (fighterCollider) fighterCollider->SetEnabled(true);
    DefaultImmotal();
}

void Done_DestroyByContact1::DefaultImmotal() {
    ishied = false;
    countDownShield = 0.0f;
    StopRoutine("RunWingLost");
    // The blink may have been stopped in its hidden half, so Shield20s is switched back on.
    if (Shield20s) Shield20s->SetActive(true);
    if (shieldController) shieldController->gameObject()->SetActive(false);
}
