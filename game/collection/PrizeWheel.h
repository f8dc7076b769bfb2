#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/data/CurrencyUIType.h"
#include "game/data/ItemType.h"
#include "game/save/TimeType.h"

namespace sky {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Transform;
}  // namespace sky
namespace Game::UI {
class ItemCountShow;
struct ItemCustomConfig;
}  // namespace Game::UI
namespace Tovrin::Collection {
class TimeCountdown;
}

namespace Tovrin::Collection::MiniGames::PrizeWheel {

// One slot of the wheel: its shown id, its weight and the amount it pays.
struct PrizeWheelRewardInfo {
    int Index = 0;
    int Probability = 0;
    int Value = 0;
};

enum class SelectorDirection { top = 0, right = 1, bottom = 2, left = 3 };
enum class RotateType { wheel = 0, selector = 1 };

class PrizeWheel;

// One slot: its item widget, its highlight and the background that alternates with its index.
class PrizeWheelReward : public sky::Behaviour {
public:
    PrizeWheelReward() { m_receivesUpdates = false; }

    int index = 0;
    int probability = 0;
    bool rotateContent = true;
    sky::Ref<sky::Transform> content;
    sky::Ref<sky::GameObject> highlight;
    sky::EventList<int> onReward;
    sky::Ref<Game::UI::ItemCountShow> item;
    sky::Ref<sky::Image> bg;
    std::shared_ptr<sky::Sprite> imgBg[2];

    void Inito(const PrizeWheelRewardInfo& info);
    void InitoCustom(Game::Data::ItemType type, int value, float scale, Game::Data::CurrencyUIType currency);
    // Keeps the content upright while the wheel turns, when asked to.
    void UpdateSpinning();
    // The win: highlight on, the reward event a second later.
    void Execute();
    void ResetState();
    void InvokeReward();
    int Probability() const { return probability; }

private:
    sky::Routine IE_Invoke();
};

// The payment means of the wheel, their cooldowns and the grant of the won slot.
class PrizeWheelController : public sky::Behaviour {
public:
    PrizeWheelController() { m_receivesUpdates = false; }

    sky::Ref<PrizeWheel> game;
    std::vector<PrizeWheelRewardInfo> data;
    // The item kind, icon scale and pile icon of each slot, slot by slot.
    std::vector<Game::Data::ItemType> itemTypes;
    sky::Ref<TimeCountdown> freeCD;
    sky::Ref<TimeCountdown> adsCD;
    int currencyToPlay = 0;
    sky::EventList<> onFreeAvailable;
    sky::EventList<> onAdsAvailable;
    sky::EventList<> onCurrencyAvailable;
    bool isEndGame = true;

    bool IsEndGame() const { return isEndGame; }
    int CurrencyToPlay() const { return currencyToPlay; }
    const std::vector<PrizeWheelRewardInfo>& Data() const { return data; }
    // The slot's item kind; the first slot's (logged) for an index outside the wheel.
    Game::Data::ItemType ItemOf(int index) const;
    int ValueOf(int index) const;

    void Inito();
    void UpdateRoundState();
    // A free spin needs both a free spin left today and the free cooldown over.
    bool IsFreeAvailable() const;
    bool IsAdsAvailabe() const;
    // The coin price after the VIP reduction, truncated.
    int CoinToPlay() const;

    void _PlayFreeRound();
    void _PlayAdsRound();
    void _PlayCurrencyRound();
    void ReadyForNextRound();
    void ObtainReward(int index);

    // Raised with the winning slot once its reward is granted (the banner listens).
    sky::EventList<int> onRewardGranted;

private:
    void SpinPaid();
};

// The wheel: slot, peg and flapper layout, the weighted pick, the spin and the flapper's motion.
class PrizeWheel : public sky::Behaviour {
public:
    sky::Ref<PrizeWheelController> controller;
    sky::EventList<> onStart;
    sky::EventList<int> onFinish;
    sky::Ref<sky::RectTransform> selector;
    SelectorDirection selectorDirection = SelectorDirection::top;
    bool selectorAllow2Rotate = true;
    bool selectorAnchorToCenter = false;
    float selectorElasticDuration = 1.0f;
    float selectorElasticAmplitud = 0.0f;
    float selectorElasticPeriod = 0.0f;
    sky::Ref<sky::Transform> wheel;
    std::vector<sky::Ref<PrizeWheelReward>> rewards;
    float elementsSpread = 0.0f;
    float elementsOffset = 0.0f;
    std::vector<sky::Ref<sky::RectTransform>> knots;
    float knotsOffset = 0.0f;
    std::string knotCollisionSound;
    float knotMinVolume = 0.2f;
    float knotMaxVolume = 1.0f;
    sky::EventList<const std::string&, float> onPlayKnotSound;
    bool centerOnElement = false;
    RotateType rotateType = RotateType::wheel;
    int rotationMinCycles = 2;
    int rotationMaxCycles = 4;
    float rotationMinTime = 3.0f;
    float rotationMaxTime = 4.0f;
    float speedUpTime = 0.2f;
    float friction = 5.0f;
    float timeCollectReward = 0.0f;
    float timeNewRound = 0.0f;
    int forceReward = -1;

    // The stream every pick and spin draws from (seeded by tests).
    sky::Rng rng{0x5b1ee1u};

    void Inito();
    void Play();
    bool IsPlaying() const { return isPlaying; }
    float SelectorMaxAngle() const { return selectorMaxAngle; }
    float WheelMaxAngleForKnot() const { return wheelMaxAngleForKnot; }
    // The wheel's current turn in degrees, counter-clockwise.
    float WheelAngle() const;
    // The slot under the flapper at the wheel's current turn.
    int SlotUnderSelector() const;
    // The last winning slot and its target angle.
    int LastIndex() const { return m_index; }
    float LastTarget() const { return m_target; }

    // Degrees per slot: 360 over the slot count, truncated as the layout uses it.
    static int StepOf(int slots) { return slots > 0 ? 360 / slots : 360; }
    // The winning slot for a uniform `u` in [0, 1): the first slot whose weight the draw falls in;
    // the last slot that weighs anything when rounding leaves the draw past the end, and a slot of
    // weight 0 never wins. A forced index in range wins outright. -1 for a wheel without slots.
    static int PickIndex(const std::vector<int>& weights, double u, int forced);
    // The turning curve: progress 0 to 1 over normalised time `t`, speeding up for `s` of it.
    static float Progress(float t, float s, float friction);
    static float GetElasticOut(float t, float a, float b, float amplitude, float period);

    void Update() override;
    // A spin cut short (the screen taken down mid-turn) still pays its slot.
    void OnDisable() override;

private:
    void ApplyLayoutReward();
    void Grant(int index);
    void ApplylayoutKnots(float startAngle);
    void ApplyLayoutSelector();
    void GetSelectorAngles();
    void InitoReward();
    void GetRandomElement(int& index, float& angle);
    bool UpdateRotation(float initialAngle, float totalRotation, double initialTime, float totalTime,
                        float speedUpTime);
    bool UpdateSelector(int& currentKnot, bool rotateback);
    void SetAngle(float angle);
    void FinishSpin();
    sky::Routine IE_AfterSpin(int index);
    double Now() const;
    void SetSelectorAngle(float angle);

    bool isInited = false;
    bool isPlaying = false;
    float selectorMaxAngle = 0.0f;
    float wheelMaxAngleForKnot = 0.0f;
    double selectorElasticStartTime = 0.0;
    float selectorElasticStartAngle = 0.0f;
    std::vector<sky::Vec2> m_knotHome;

    // The running spin.
    int m_index = -1;
    float m_target = 0.0f;
    float m_a0 = 0.0f;
    float m_total = 0.0f;
    float m_T = 1.0f;
    float m_speedUp = 0.2f;
    double m_t0 = 0.0;
    bool m_rotateback = false;
    int m_currentKnot = -1;
    bool m_owed = false;
};

}  // namespace Tovrin::Collection::MiniGames::PrizeWheel
