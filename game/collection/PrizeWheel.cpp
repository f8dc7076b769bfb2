/*
 * Runs a prize wheel from payment to payout. The controller decides whether a free, ad or coin
 * round is on offer, takes the payment and calls the wheel's Play, which picks the winning slot
 * first and then works out a turn that ends on it. Update drives that turn, the flapper's bending
 * against the pegs and a short roll back, then hands over to a routine that grants the prize and
 * reopens the round. The two sides share isEndGame, which blocks new payments during a round,
 * while m_owed makes each spin pay exactly once. Inito must run before the first spin.
 */
#include "game/collection/PrizeWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/core/QuestControl.h"
#include "game/data/CurrencyType.h"
#include "game/data/VipData.h"
#include "game/save/CurrencyReason.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/save/TimeCountdown.h"
#include "game/services/QZ_Control.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupOpenBox.h"

namespace Tovrin::Collection::MiniGames::PrizeWheel {

namespace {

constexpr float kPi = 3.14159265358979f;
// Degrees per radian: multiply to get degrees, divide to get radians.
constexpr float kRad = 180.0f / kPi;

// Positive degrees turn counter-clockwise: (0, 1) turned by 90 gives (-1, 0). The layouts pass
// negative angles to walk clockwise from the top.
sky::Vec2 Rotate(sky::Vec2 v, float degrees) {
    const float a = degrees / kRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// (v, 0) x (0, 0, 1): the rim's tangent at v; zero when too short to tell.
sky::Vec2 Tangent(sky::Vec2 v) {
    const sky::Vec2 n{v.y, -v.x};
    const float len = n.Length();
    return len < 0.00001f ? sky::Vec2{} : sky::Vec2{n.x / len, n.y / len};
}

// Lets a peg be treated as a circle around its centre: a 6 by 8 rect gives a radius of 5.
float HalfDiagonal(const sky::RectTransform* rect) {
    const sky::Vec2 size = rect->sizeDelta();
    return 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
}

sky::Vec2 Anchored(const sky::RectTransform* rect) { return rect->anchoredPosition(); }

void SetZ(sky::Transform* t, float degrees) { t->SetLocalEulerAngles({0.0f, 0.0f, degrees}); }

Game::Save::PlayerSave* Save() { return Game::Save::PlayerSave::Instance(); }

}  // namespace

// ---- slot ----

void PrizeWheelReward::Inito(const PrizeWheelRewardInfo& info) {
    index = info.Index;
    probability = info.Probability;
}

// Inito has to run first, because the background is chosen from the index it stores.
void PrizeWheelReward::InitoCustom(Game::Data::ItemType type, int value, float scale,
                                   Game::Data::CurrencyUIType currency) {
    if (auto* widget = item.get()) {
        widget->Inito(type, value);
        widget->SetValueType(Tovrin::Collection::ValueType::K, true);
        widget->SetValue(value);
        widget->SetScale(scale);
        if (currency != Game::Data::CurrencyUIType::None) widget->SetSpriteCurrency(currency);
    }
    if (auto* image = bg.get()) {
        // The remainder of a negative odd index is -1 in C++, so 2 is added before the second
        // remainder: -3 gives 1 and stays inside the two-entry array.
        const auto& sprite = imgBg[static_cast<size_t>(((index % 2) + 2) % 2)];
        if (sprite) image->SetSprite(sprite);
    }
}

// The wheel's Update calls this after turning, so the upright rotation is written against the
// current frame's angle.
void PrizeWheelReward::UpdateSpinning() {
    if (rotateContent) return;
    if (auto* c = content.get()) c->SetRotation(sky::Quat::Identity());
}

void PrizeWheelReward::Execute() {
    if (auto* h = highlight.get()) h->SetActive(true);
    // Dropping a pending wait first means that a second win within the second restarts the delay
    // instead of raising the event twice.
    StopRoutine("Invoke");
    StartRoutine("Invoke", IE_Invoke());
}

sky::Routine PrizeWheelReward::IE_Invoke() {
    co_await sky::WaitSeconds(1.0);
    InvokeReward();
}

void PrizeWheelReward::ResetState() {
    if (auto* h = highlight.get()) h->SetActive(false);
}

void PrizeWheelReward::InvokeReward() { onReward.Invoke(index); }

// ---- controller ----

Game::Data::ItemType PrizeWheelController::ItemOf(int index) const {
    if (index < 0 || index >= static_cast<int>(itemTypes.size())) {
        RVDebug::LogWarning("PrizeWheel: no item kind for slot " + std::to_string(index));
        return itemTypes.empty() ? Game::Data::ItemType::Coin : itemTypes.front();
    }
    return itemTypes[static_cast<size_t>(index)];
}

// An index outside the data is logged and pays 0, so a bad slot cannot read past the vector.
int PrizeWheelController::ValueOf(int index) const {
    if (index < 0 || index >= static_cast<int>(data.size())) {
        RVDebug::LogWarning("PrizeWheel: no amount for slot " + std::to_string(index));
        return 0;
    }
    return data[static_cast<size_t>(index)].Value;
}

void PrizeWheelController::Inito() {
    if (auto* wheel = game.get()) wheel->Inito();
    isEndGame = true;
    UpdateRoundState();
}

// Raises exactly one of the three events, in order of preference: free, then ad, then coins.
// Listeners are told only about the best offer.
void PrizeWheelController::UpdateRoundState() {
    if (IsFreeAvailable()) {
        onFreeAvailable.Invoke();
    } else if (IsAdsAvailabe()) {
        onAdsAvailable.Invoke();
    } else {
        onCurrencyAvailable.Invoke();
    }
}

bool PrizeWheelController::IsFreeAvailable() const {
    auto* cd = freeCD.get();
    // The cooldown is refreshed before IsExist is asked, here and in the ad test, so the answer
    // does not rest on an older state.
    if (cd != nullptr) cd->Check();
    const auto* save = Save();
    const auto* daily = save != nullptr ? save->DAILY() : nullptr;
    // The free button only shows when pressing it would spin.
    const bool spinsLeft = daily != nullptr && daily->SpineWheelTime() > 0;
    return spinsLeft && (cd == nullptr || !cd->IsExist());
}

bool PrizeWheelController::IsAdsAvailabe() const {
    auto* cd = adsCD.get();
    // Without an ad cooldown object the ad round is on offer at all times, so the coin event is
    // never reached.
    if (cd == nullptr) return true;
    cd->Check();
    return !cd->IsExist();
}

int PrizeWheelController::CoinToPlay() const {
    const auto* vip = Game::Data::VipData::Asset.Value();
    if (vip == nullptr || !vip->HasBenefit(Game::Data::VipBenefitType::ReduceSpinWheel)) return currencyToPlay;
    const float cut = vip->GetBenefitValue(Game::Data::VipBenefitType::ReduceSpinWheel);
    // With a price of 25 and a cut of 0.1 the result is 22.5, which becomes 22. Fractions are
    // dropped in the player's favour.
    return static_cast<int>(static_cast<float>(currencyToPlay) * (1.0f - cut));
}

// Common end of the three payment paths: call it only once the round is paid for, since it counts
// towards the quests and starts the wheel without further checks.
void PrizeWheelController::SpinPaid() {
    if (auto* quests = Game::Core::QuestControl::Instance()) quests->SpinLuckyWheel();
    if (auto* wheel = game.get()) wheel->Play();
}

void PrizeWheelController::_PlayFreeRound() {
    if (!isEndGame) return;
    auto* save = Save();
    auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (daily == nullptr || daily->SpineWheelTime() <= 0) return;
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    SpinPaid();
    daily->SetSpineWheelTime(daily->SpineWheelTime() - 1);
    // Only the spin that uses up the last free one starts the cooldown; earlier ones leave the
    // free button available.
    if (daily->SpineWheelTime() <= 0) {
        if (auto* cd = freeCD.get()) cd->Create();
    }
}

void PrizeWheelController::_PlayAdsRound() {
    if (!isEndGame) return;
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    sky::Ref<PrizeWheelController> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool isSuccess) {
            auto* me = self.get();
            // The result arrives later, so the controller is looked up again and isEndGame tested
            // a second time: another round may have started while the ad was showing. A failed ad
            // starts neither a spin nor the cooldown.
            if (!isSuccess || me == nullptr || !me->isEndGame) return;
            me->SpinPaid();
            if (auto* cd = me->adsCD.get()) cd->Create();
        },
        "WatchAdsSpinLuckyWheel", 1);
}

void PrizeWheelController::_PlayCurrencyRound() {
    if (!isEndGame) return;
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    auto* save = Save();
    if (save == nullptr) return;
    sky::Ref<PrizeWheelController> self(this);
    // The spin sits in the callback rather than after the call, so the wheel turns only if
    // Currency_Spend runs it.
    save->Currency_Spend(
        Game::Data::CurrencyType::Coin, CoinToPlay(),
        [self] {
            if (auto* me = self.get()) me->SpinPaid();
        },
        nullptr, Game::Save::CurrencyReason::SpinLuckyWheel);
}

// Reopens the round by hand, which is needed when the wheel's timeNewRound is negative and its
// routine stops after the grant.
void PrizeWheelController::ReadyForNextRound() {
    isEndGame = true;
    UpdateRoundState();
}

void PrizeWheelController::ObtainReward(int index) {
    if (auto* save = Save()) save->EarnGift(ItemOf(index), ValueOf(index));
    onRewardGranted.Invoke(index);
}

// ---- wheel ----

double PrizeWheel::Now() const { return sky::Time::unscaledTime(); }

float PrizeWheel::WheelAngle() const {
    const auto* w = wheel.get();
    return w != nullptr ? w->localRotation().ZAngle() : 0.0f;
}

int PrizeWheel::SlotUnderSelector() const {
    const int n = static_cast<int>(rewards.size());
    if (n == 0) return -1;
    const float e = static_cast<float>(StepOf(n));
    // Slot i is centred i e clockwise of the flapper's side; turned by z it sits at z - i e from
    // the flapper, so the slot under the flapper is the one whose i e is nearest z.
    float z = std::fmod(WheelAngle(), 360.0f);
    // fmod keeps the sign of its first argument, so -90 has to be moved to 270.
    if (z < 0.0f) z += 360.0f;
    for (int i = 0; i < n; ++i) {
        // With 8 slots of 45 degrees, a turn of 100 is 10 away from slot 2's centre at 90, so slot
        // 2 is returned. On a shared edge such as 22.5 the lower index wins. With 7 slots the step
        // is 51, and turns between 331.5 and 334.5 belong to no slot.
        if (std::fabs(sky::Mathf::DeltaAngle(static_cast<float>(i) * e, z)) <= e * 0.5f) return i;
    }
    return -1;  // in the gap the truncated step leaves after the last slot
}

void PrizeWheel::Inito() {
    isInited = true;
    // The wheel goes back to 0 because the peg positions stored below are taken as those of an
    // unturned wheel.
    if (auto* w = wheel.get()) SetZ(w, 0.0f);
    ApplyLayoutReward();
    const int n = static_cast<int>(controller.get() != nullptr ? controller.get()->data.size() : rewards.size());
    // Half a slot step in whole degrees, which puts the first peg near a slot's edge instead of
    // its centre: 8 entries give 22, not 22.5.
    ApplylayoutKnots(n > 0 ? static_cast<float>(180 / n) : 0.0f);
    ApplyLayoutSelector();
    GetSelectorAngles();
    InitoReward();
}

void PrizeWheel::ApplyLayoutReward() {
    const int n = static_cast<int>(rewards.size());
    const float e = static_cast<float>(StepOf(n));
    for (int i = 0; i < n; ++i) {
        auto* slot = rewards[static_cast<size_t>(i)].get();
        if (slot == nullptr) continue;
        // Each slot is centred on the angle the pick stops the wheel at, so the flapper always
        // ends over the slot that was picked.
        const float rotation = -(static_cast<float>(i) * e) - 90.0f * static_cast<float>(selectorDirection);
        SetZ(slot->transform(), rotation);
        if (auto* rect = slot->GetComponent<sky::RectTransform>()) {
            rect->SetAnchoredPosition(Rotate(sky::Vec2::Up(), rotation) * elementsOffset);
        }
    }
}

// Spreads the pegs clockwise at equal, untruncated steps, each at the distance from the centre it
// already had. The positions are kept in m_knotHome under the peg's own index, so a null peg
// leaves a zero entry and the two lists stay aligned.
void PrizeWheel::ApplylayoutKnots(float startAngle) {
    const int n = static_cast<int>(knots.size());
    m_knotHome.assign(static_cast<size_t>(n), sky::Vec2{});
    for (int i = 0; i < n; ++i) {
        auto* knot = knots[static_cast<size_t>(i)].get();
        if (knot == nullptr) continue;
        const float angle = knotsOffset + startAngle - 360.0f * static_cast<float>(i) / static_cast<float>(n);
        SetZ(knot->transform(), angle);
        const float r = Anchored(knot).Length();
        const sky::Vec2 at = Rotate(sky::Vec2::Up(), angle) * r;
        knot->SetAnchoredPosition(at);
        m_knotHome[static_cast<size_t>(i)] = at;
    }
}

void PrizeWheel::ApplyLayoutSelector() {
    auto* sel = selector.get();
    if (sel == nullptr) return;
    const float dir = 90.0f * static_cast<float>(selectorDirection);
    if (selectorAnchorToCenter) {
        // On the rim the flapper hangs inwards; from the centre it has to point outwards, hence
        // the extra half turn.
        SetZ(sel->transform(), 180.0f - dir);
        sel->SetAnchoredPosition({});
    } else {
        SetZ(sel->transform(), -dir);
        const float r = Anchored(sel).Length();
        sel->SetAnchoredPosition(Rotate(sky::Vec2::Up(), -dir) * r);
    }
}

// Works out how far a peg can bend the flapper and how far the wheel travels meanwhile. Both stay
// 0 when there is no usable peg or the flapper sits at the centre, which also removes the roll
// back in Update.
void PrizeWheel::GetSelectorAngles() {
    auto* sel = selector.get();
    const float Rs = sel != nullptr ? Anchored(sel).Length() : 0.0f;
    if (sel == nullptr || knots.empty() || knots.front().get() == nullptr || Rs <= 0.0f || selectorAnchorToCenter) {
        selectorMaxAngle = 0.0f;
        wheelMaxAngleForKnot = 0.0f;
        return;
    }
    const auto* knot = knots.front().get();
    const float Rk = Anchored(knot).Length();
    const float H = sel->sizeDelta().y * sel->pivot().y;
    const float W = sel->sizeDelta().x * (1.0f - sel->pivot().x);
    const float g = HalfDiagonal(knot);
    // Height at which the circle of the pegs meets the circle swept by the flapper's tip; d is the
    // sideways distance of that point. With Rs 100, Rk 80 and H 30, y is 15500 / 200 = 77.5 and d
    // is about 19.8. The fabs keeps the root real when the circles do not meet.
    const float y = (Rs * Rs + Rk * Rk - H * H) / (2.0f * Rs);
    const float d = std::sqrt(std::fabs(Rk * Rk - y * y));
    const sky::Vec2 P{0.0f, Rs};
    const sky::Vec2 I{d, y};
    const float atP = sky::Vec2::Angle(sky::Vec2{} - P, I - P);
    selectorMaxAngle = atP + std::atan((g + W) / std::max(H, 0.0001f)) * kRad;
    wheelMaxAngleForKnot = std::atan((g + d + W) / std::max(Rk, 0.0001f)) * kRad;
}

void PrizeWheel::InitoReward() {
    auto* ctrl = controller.get();
    if (ctrl == nullptr) return;
    for (size_t i = 0; i < rewards.size(); ++i) {
        auto* slot = rewards[i].get();
        if (slot == nullptr) continue;
        // The slot list and the data list are matched by position; a surplus slot is logged and
        // keeps the weight it already had.
        if (i >= ctrl->data.size()) {
            RVDebug::LogWarning("PrizeWheel: slot " + std::to_string(i) + " has no reward entry");
            continue;
        }
        slot->Inito(ctrl->data[i]);
        const Game::Data::ItemType type = ctrl->ItemOf(static_cast<int>(i));
        const Game::UI::ItemCustom custom = Game::UI::Popup::RewardLook(type);
        slot->InitoCustom(type, ctrl->data[i].Value, custom.Scale, custom.CurrencyType);
    }
}

int PrizeWheel::PickIndex(const std::vector<int>& weights, double u, int forced) {
    const int n = static_cast<int>(weights.size());
    if (n == 0) return -1;
    if (forced >= 0 && forced < n) return forced;
    double total = 0.0;
    int lastPositive = -1;
    for (int i = 0; i < n; ++i) {
        if (weights[static_cast<size_t>(i)] > 0) {
            total += weights[static_cast<size_t>(i)];
            lastPositive = i;
        }
    }
    // When no slot has a positive weight there is nothing to draw from, so the last slot is
    // returned; -1 is kept for an empty list.
    if (lastPositive < 0) return n - 1;
    double r = std::clamp(u, 0.0, 1.0) * total;
    for (int i = 0; i < n; ++i) {
        const int w = weights[static_cast<size_t>(i)];
        if (w <= 0) continue;
        // Weights 10, 0, 30 total 40. A u of 0.5 gives r = 20, slot 0 leaves 10, slot 1 is skipped
        // and slot 2 takes r below 0, so 2 wins. At u = 0.25 r reaches exactly 0 on slot 0, which
        // is not below 0, so the draw again passes to slot 2.
        r -= w;
        if (r < 0.0) return i;
    }
    return lastPositive;
}

void PrizeWheel::GetRandomElement(int& index, float& angle) {
    std::vector<int> weights;
    weights.reserve(rewards.size());
    // A null slot still adds an entry, with weight 0, so that the picked index matches the
    // position in rewards.
    for (const auto& slot : rewards) weights.push_back(slot.get() != nullptr ? slot.get()->probability : 0);
    // A draw in [0, 1): the top of the range would fall past the last slot.
    const double u = static_cast<double>(rng.NextU32()) / 4294967296.0;
    index = PickIndex(weights, u, forceReward);
    const float e = static_cast<float>(StepOf(static_cast<int>(rewards.size())));
    const float base = rotateType == RotateType::wheel ? 0.0f
                                                       : (selectorAnchorToCenter ? 180.0f : 0.0f) +
                                                             90.0f * static_cast<float>(selectorDirection);
    // Starts at the near edge of the slot. With 8 slots, index 3 on a turning wheel gives -22.5 +
    // 135 = 112.5; when centred, the offset adds 22.5 to reach 135. The peg allowance comes on
    // top, because the wheel can roll back by up to that much after stopping.
    angle = base - e * 0.5f + e * static_cast<float>(std::max(index, 0));
    const float offset = centerOnElement
                             ? e * 0.5f
                             : (e - elementsSpread - wheelMaxAngleForKnot) * (0.2f + 0.6f * rng.Value());
    angle += wheelMaxAngleForKnot + offset;
}

void PrizeWheel::Play() {
    if (isPlaying) return;
    if (rewards.empty()) {
        RVDebug::LogWarning("PrizeWheel: a wheel without slots does not spin");
        return;
    }
    // Raised before the pick, so a forceReward set by a listener still counts for this spin.
    onStart.Invoke();
    if (auto* ctrl = controller.get()) ctrl->isEndGame = false;
    GetRandomElement(m_index, m_target);
    isPlaying = true;
    m_owed = true;
    m_a0 = WheelAngle();
    float turn = std::fmod(m_target - m_a0, 360.0f);
    // Makes the turn run forwards: from 300 to a target of 135 the remainder is -165, which
    // becomes 195. Whole cycles are then added without changing where it stops.
    if (turn < 0.0f) turn += 360.0f;
    m_total = turn + 360.0f * static_cast<float>(rng.Range(rotationMinCycles, rotationMaxCycles));
    // The floor keeps UpdateRotation from dividing by zero.
    m_T = std::max(0.01f, rng.Range(rotationMinTime, rotationMaxTime));
    m_t0 = Now();
    m_speedUp = speedUpTime;
    m_rotateback = false;
    m_currentKnot = -1;
    RVDebug::Log("REWARD INDEX = " + std::to_string(m_index));
    // A forced result holds for one spin only.
    forceReward = -1;
}

// Two power curves that meet at (s, s). With s 0.5 and friction 2, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875. When s is 0 the first branch is never entered, and the test for s at 1 avoids
// dividing by zero in the second.
float PrizeWheel::Progress(float t, float s, float friction) {
    t = std::clamp(t, 0.0f, 1.0f);
    s = std::clamp(s, 0.0f, 1.0f);
    if (t < s) return s * std::pow(t / s, friction);
    if (s >= 1.0f) return 1.0f;
    return s + (1.0f - s) * (1.0f - std::pow(1.0f - (t - s) / (1.0f - s), friction));
}

bool PrizeWheel::UpdateRotation(float initialAngle, float totalRotation, double initialTime, float totalTime,
                                float speedUp) {
    const float t = std::clamp(static_cast<float>((Now() - initialTime) / totalTime), 0.0f, 1.0f);
    // speedUp is in seconds while the curve wants a share of the whole time: 0.2 over 4 seconds is
    // 0.05.
    const float p = Progress(t, speedUp / totalTime, friction);
    bool done;
    float angle;
    // Less than half a degree from the end, the angle snaps to the exact end and the turn counts
    // as done, which cuts the curve's slow tail. For a total of 1215 this happens at a progress of
    // about 0.9996. A total of 0 is done on its first frame.
    if (std::fabs((p - 1.0f) * totalRotation) < 0.5f) {
        angle = initialAngle + totalRotation;
        done = true;
    } else {
        angle = initialAngle + p * totalRotation;
        done = p >= 1.0f;
    }
    SetAngle(angle);
    return done;
}

// The wheel turns counter-clockwise by the angle, whereas a moving selector goes clockwise by it,
// so the same target meets the same slot either way.
void PrizeWheel::SetAngle(float angle) {
    if (rotateType == RotateType::wheel) {
        if (auto* w = wheel.get()) SetZ(w, angle);
        return;
    }
    auto* sel = selector.get();
    if (sel == nullptr) return;
    if (selectorAnchorToCenter) {
        SetZ(sel->transform(), -angle);
    } else {
        const float r = Anchored(sel).Length();
        sel->SetAnchoredPosition(Rotate(sky::Vec2::Up(), -angle) * r);
    }
}

void PrizeWheel::SetSelectorAngle(float angle) {
    if (!selectorAllow2Rotate) return;
    if (auto* sel = selector.get()) SetZ(sel->transform(), angle - 90.0f * static_cast<float>(selectorDirection));
}

// Bends the flapper while a peg touches it and otherwise lets it spring back. Returns true once
// the spring has run out, or at once when there is nothing to bend.
bool PrizeWheel::UpdateSelector(int& currentKnot, bool rotateback) {
    auto* sel = selector.get();
    if (sel == nullptr || knots.empty() || selectorAnchorToCenter) return true;
    const sky::Vec2 p = Anchored(sel);
    const float H = sel->sizeDelta().y * sel->pivot().y;
    const float W = sel->sizeDelta().x * (1.0f - sel->pivot().x);
    const float z = WheelAngle();
    int contact = -1;
    sky::Vec2 contactAt{};
    float contactR = 0.0f;
    for (size_t i = 0; i < knots.size() && i < m_knotHome.size(); ++i) {
        const auto* knot = knots[i].get();
        if (knot == nullptr) continue;
        const sky::Vec2 k = Rotate(m_knotHome[i], z);
        const sky::Vec2 n = Tangent(k);
        const float r = HalfDiagonal(knot);
        // The first test lets go of pegs that have not yet come within the flapper's width on the
        // approaching side; the second asks whether the peg is within reach of the flapper's
        // pivot. The first match in list order is used.
        if (sky::Vec2::Dot(p, n) > -W - r && (p - k).Length() <= H + r) {
            contact = static_cast<int>(i);
            contactAt = k;
            contactR = r;
            break;
        }
    }
    if (!rotateback) {
        // The sound plays once per peg, on the frame where the contact changes, not on each frame
        // of the same contact.
        if (contact >= 0 && contact != currentKnot) {
            const float volume = rng.Range(knotMinVolume, knotMaxVolume);
            onPlayKnotSound.Invoke(knotCollisionSound, volume);
        }
        currentKnot = contact;
    } else if (contact != currentKnot) {
        contact = -1;
    }
    const sky::Vec2 down = Rotate(sky::Vec2::Down(), -90.0f * static_cast<float>(selectorDirection));
    if (contact < 0) {
        const float rest = sky::Vec2::SignedAngle(down, sky::Vec2{} - p);
        const float duration = selectorElasticDuration <= 0.0f ? 0.01f : selectorElasticDuration;
        const float u = std::clamp(static_cast<float>((Now() - selectorElasticStartTime) / duration), 0.0f, 1.0f);
        SetSelectorAngle(GetElasticOut(u, selectorElasticStartAngle, rest, selectorElasticAmplitud,
                                       selectorElasticPeriod));
        return u >= 1.0f;
    }
    const sky::Vec2 m = Tangent(contactAt - p);
    // The flapper is aimed past the peg, by its own width plus the peg's radius, on the side the
    // peg is moving towards.
    const sky::Vec2 q = contactAt + m * (W + contactR);
    const float angle = sky::Vec2::SignedAngle(down, q - p);
    // Stored on each frame of contact, so the spring starts from the last bent angle at the moment
    // the peg lets go.
    selectorElasticStartAngle = angle;
    selectorElasticStartTime = Now();
    SetSelectorAngle(angle);
    return false;
}

float PrizeWheel::GetElasticOut(float t, float a, float b, float amplitude, float period) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    // The shortest way round, so the spring never swings through more than half a turn.
    const float c = sky::Mathf::DeltaAngle(a, b);
    if (period == 0.0f) period = 0.3f;
    float shift;
    // An amplitude smaller than the distance could not begin at a, so it is raised to the
    // distance. Either choice of shift makes the sine term equal -c at t = 0, so the motion starts
    // at a without a jump.
    if (amplitude == 0.0f || amplitude < std::fabs(c)) {
        amplitude = c;
        shift = period / 4.0f;
    } else {
        shift = period / (2.0f * kPi) * std::asin(c / amplitude);
    }
    return a + c + amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period);
}

void PrizeWheel::Update() {
    if (!isPlaying) return;
    const bool turned = UpdateRotation(m_a0, m_total, m_t0, m_T, m_speedUp);
    const bool canRock = selector.get() != nullptr && !knots.empty();
    bool finished = false;
    if (turned && !m_rotateback) {
        if (canRock) {
            m_rotateback = true;
            float lean = 0.0f;
            if (auto* sel = selector.get()) {
                // How far the flapper leans from hanging at the centre.
                lean = std::fabs(sky::Mathf::DeltaAngle(-90.0f * static_cast<float>(selectorDirection),
                                                 sel->transform()->localRotation().ZAngle()));
            }
            // Turns the lean into a share of the largest bend. A lean of 30 out of 60 gives 0.5,
            // and with a peg allowance of 20 the wheel rolls back 10 degrees from its target over
            // at most 2 seconds.
            const float share = selectorMaxAngle > 0.0f ? std::clamp(lean / selectorMaxAngle, 0.0f, 1.0f) : 0.0f;
            m_a0 = m_target;
            m_total = -wheelMaxAngleForKnot * share;
            m_T = 2.0f;
            m_speedUp = 1.0f;
            m_t0 = Now();
        } else {
            finished = true;
        }
    } else if (turned && m_rotateback) {
        finished = true;
    }
    // Runs after the wheel has been turned, so contacts are tested at the current frame's angle.
    const bool rest = UpdateSelector(m_currentKnot, m_rotateback);
    for (auto& slot : rewards) {
        if (auto* s = slot.get()) s->UpdateSpinning();
    }
    // Ends the roll back early once the flapper is at rest. The turned test keeps the frame that
    // begins the roll back from also ending the spin.
    if (!finished && m_rotateback && rest && !turned) finished = true;
    if (finished) FinishSpin();
}

void PrizeWheel::Grant(int index) {
    // Both the routine and OnDisable can arrive here for the same spin; the flag is cleared before
    // paying, so the second call does nothing.
    if (!m_owed) return;
    m_owed = false;
    if (index >= 0 && index < static_cast<int>(rewards.size())) {
        if (auto* slot = rewards[static_cast<size_t>(index)].get()) slot->Execute();
    }
    if (auto* ctrl = controller.get()) ctrl->ObtainReward(index);
}

// Also covers the wait between the end of the turn and the grant, when isPlaying is already false
// but the prize is still owed. The wheel is put on its target before paying, and the round is
// reopened here.
void PrizeWheel::OnDisable() {
    if (!m_owed) return;
    isPlaying = false;
    if (auto* w = wheel.get()) SetZ(w, m_target);
    Grant(m_index);
    if (auto* ctrl = controller.get()) ctrl->isEndGame = true;
}

// isEndGame stays false at this point, so the controller's buttons remain blocked until the
// routine reopens the round.
void PrizeWheel::FinishSpin() {
    isPlaying = false;
    onFinish.Invoke(m_index);
    StartRoutine("AfterSpin", IE_AfterSpin(m_index));
}

sky::Routine PrizeWheel::IE_AfterSpin(int index) {
    // Every paid spin pays: the grant is never skipped, only delayed.
    if (timeCollectReward > 0.0f) co_await sky::WaitSeconds(timeCollectReward);
    Grant(index);
    auto* ctrl = controller.get();
    // A negative timeNewRound ends the routine here with the highlight on and the round closed; 0
    // reopens it without a wait.
    if (timeNewRound < 0.0f || ctrl == nullptr) co_return;
    if (timeNewRound > 0.0f) co_await sky::WaitSeconds(timeNewRound);
    for (auto& slot : rewards) {
        if (auto* s = slot.get()) s->ResetState();
    }
    // The controller is looked up again because the wait above may have lasted many frames.
    if (auto* c = controller.get()) {
        c->isEndGame = true;
        c->UpdateRoundState();
    }
}

}  // namespace Tovrin::Collection::MiniGames::PrizeWheel
