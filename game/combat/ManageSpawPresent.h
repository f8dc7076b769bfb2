#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/collection/Singleton.h"

class Done_DestroyByContact;
class MoveInLine;
class AddForce;

namespace sky {
class Template;
class Transform;
}  // namespace sky

// The drop manager of a level: presents at the start of certain waves, a random fighter present on
// a timer, presents and drumstick coins at kills, the power present of the P booster and the
// assist presents of the free daily challenge.
//
// Present kinds 0 to 6 are the fighter presents of Fighter1 to Fighter7, 7 the power present and 8
// the bullet present; anything else (9) is none.
class ManageSpawPresent : public Tovrin::Collection::Singleton<ManageSpawPresent> {
public:
    static constexpr int kPresentKinds = 9;
    static constexpr int kPowPresent = 7;
    static constexpr int kBulletPresent = 8;
    static constexpr int kNoPresent = 9;
    static constexpr int kFighters = 7;
    // Fighter introductions: slots 8 to 11 introduce Fighter4 to Fighter7.
    static constexpr int kFirstIntroSlot = 8;
    static constexpr int kIntroSlots = 12;
    static constexpr int kWaveTableSize = 11;
    static constexpr int kCampaignLevels = 64;
    static constexpr float kDefaultCooldown = 4.0f;
    static constexpr float kAssistEvery = 10.0f;
    static constexpr float kKillPowFall = 1.0f;
    static constexpr float kKillPresentFall = 0.7f;
    static constexpr float kTopFall = 1.0f;
    static constexpr float kPresentScale = 0.65f;
    static constexpr int kBossDrumsticks = 10;
    // Drumstick looks: a kill's drumstick is worth 1 coin, a boss shower's 3.
    static constexpr int kKillDrumstickLook = 0;
    static constexpr int kBossDrumstickLook = 2;
    static constexpr float kGemDelay = 3.0f;
    static constexpr sky::Vec3 kTop{0.0f, 6.0f, 0.0f};

    // Authored on the scene object.
    std::array<int, kIntroSlots> Lv{};
    std::array<int, kIntroSlots> wave{};
    // Damage factor per fighter index, read by the player bullets and the lightning beam; a
    // fighter introduction raises its fighter's entry.
    std::array<float, kFighters> DameGivePresentToIntroduce{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<int> CapDoDanToiThieu;
    std::vector<int> listSecondsCount;
    std::array<sky::Template*, kPresentKinds> typePresent{};
    sky::Template* GoldOrChickenLeg = nullptr;
    // The flying gem of the gem shower.
    sky::Template* GemEfect = nullptr;

    int congthem = 0;
    static inline bool isGiven = false;
    bool isHelpDailyChallengerFree = false;
    float Add = 0.0f;
    int RD = 0;
    // The present that will drop came from the P booster (12 s of power instead of 10).
    bool IsPowBuy = false;
    int CountEnemytoSpawPow = 0;
    sky::UseRef<MoveInLine> PresentAffterDie;
    sky::UseRef<AddForce> GoldOrChicken;
    bool isHanCheRaP = false;
    float SoGiayDemDeRaQua = kDefaultCooldown;
    bool isDangRaQua = false;
    sky::RoutineHandle DemGiay;
    std::vector<int> ListBoster;
    bool isrd = true;
    bool isMiniBoss = false;
    float delay_each_turn_fire = 2.5f;
    sky::RoutineHandle SpawPresentBoss;

    bool IsHanCheRaP() const { return isHanCheRaP; }
    bool IsDangRaQua() const { return isDangRaQua; }
    int GetCountEnemytoSpawPow() const { return CountEnemytoSpawPow; }

    // Presents.
    MoveInLine* SpawPresent(int type);
    MoveInLine* InstantPresent(int type, sky::Vec3 position);
    void ThucHienDemGiay();
    void DemGiayRaQua_();
    void SetSoGiayDemDeRaQua();
    void SetSoGiayDemDeRaQua(float seconds) { SoGiayDemDeRaQua = seconds; }

    // Kill drops. The body's rolled present drops unless the cool-down runs or it is the fighter
    // being flown; the P booster's mark drops a power present.
    void SpawPresenOnKillEnemy(Done_DestroyByContact& body);
    void SpawPresenOnKillEnemy(int type, sky::Vec3 position);
    void ThaDuiGa(sky::Vec3 position);
    // A boss's shower of ten drumsticks worth 3, where its explosion shows (`positionOfEffect`)
    // or, without one, at `position`.
    void ThaNhieuDuiGa(const sky::Transform* positionOfEffect, sky::Vec3 position);
    AddForce* ThrowDrumstick(sky::Vec3 position, int look, bool push = true);

    // Wave-start drops.
    void Spaw();
    void SpawB();
    // Whether wave `waveNumber` of level `level` starts with a bullet present for that bullet counter.
    bool BulletPresentDue(int waveNumber, int level, int bullets);
    void SpawFighterIntroduce();
    void SpawP();
    int congthem2(int level);

    // Boss companion and P booster.
    void SetSpawPresentOnBoss(float delay, bool miniBoss);
    void StopSpawPresentOnBoss();
    void SetCountEnemytoSpawPow();

    // The delay before the next timed present, for the current mode and level.
    float TimedPresentDelay() const;
    // Draws the timed present: a fighter the player owns, or a coin present (a drumstick worth 3
    // from the top) when none is owned.
    void RandomOfPresent();

    void Awake() override;
    void Start() override;
    void Update() override;

    // The gem shower of the developer keys: 3 s later a gem flies from above the middle of the
    // screen to the fighter. It credits nothing.
    void ShowGemEgect();

private:
    sky::Routine DemGiayRaQua();
    sky::Routine rd();
    sky::Routine ShowGEMM();
    MoveInLine* Place(int type, sky::Vec3 position, float fall);

    bool m_firstFrameDone = false;
    bool m_toldNoFighter = false;
};
