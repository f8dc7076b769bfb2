/*
 * Decides which presents and drumsticks fall during a level, and when. Wave starts come in through
 * Spaw, kills through SpawPresenOnKillEnemy, and Update drives both the repeating timer rd and the
 * daily-challenge assist. Presents pass through Place, which takes a pooled object, sets it
 * falling and registers it; drumsticks take a similar path through ThrowDrumstick. Kill presents
 * share a cool-down, isDangRaQua, and a limit on power presents, isHanCheRaP, which Spaw lifts at
 * waves 1 and 6. Wave, timer and assist presents ignore both.
 */
#include "game/combat/ManageSpawPresent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/AddForce.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/MoveGem.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/core/QuestControl.h"
#include "game/data/AchievementType.h"
#include "game/data/FighterType.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/waves/MoveInLine.h"
#include "game/waves/WaveManager.h"

using Game::Core::GameMode;
using Tovrin::Collection::ObjectPool;

namespace {

// Fighter introductions, by slot 8 to 11 (Fighter4 to Fighter7): the 1-based campaign level, its
// wave and the damage boost the introduced fighter gets for the level.
constexpr std::array<int, 4> kIntroLevels = {6, 11, 17, 24};
constexpr std::array<int, 4> kIntroWaves = {2, 2, 3, 3};
constexpr std::array<float, 4> kIntroBoost = {1.6f, 1.7f, 1.8f, 1.9f};
// The bullet counter each wave number should have reached; short of it, a bullet present falls.
constexpr std::array<int, ManageSpawPresent::kWaveTableSize> kMinimumBullets = {0, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7};
// Whole seconds are drawn and the upper bound is left out, so a normal wait is 15 to 19 s.
constexpr int kTimedDelayMin = 15;
constexpr int kTimedDelayMax = 20;  // exclusive
constexpr float kEarlyLevelsDelay = 10.0f;
// Compared with the zero-based Level(), so it covers campaign levels 1 to 4.
constexpr int kLastEarlyLevel = 3;
// Drumsticks out of a kill: r in [0, 40); 5..7 throw one, 8..9 throw two.
constexpr int kDrumstickDraws = 40;

// Out-of-range lookups of the authored tables take their last entry (and say so once per table).
int AtOrLast(const std::vector<int>& table, int index, const char* what) {
    // An empty table gives 0 without a warning.
    if (table.empty()) return 0;
    if (index >= 0 && index < static_cast<int>(table.size())) return table[static_cast<size_t>(index)];
    static std::string lastWarned;
    if (lastWarned != what) {
        sky::Log::Warningf("ManageSpawPresent: %s has no entry %d; its last entry is used", what, index);
        lastWarned = what;
    }
    // An index below the range takes the first entry, one past the end takes the last.
    return index < 0 ? table.front() : table.back();
}

const Game::Core::MGameManager* Manager() { return Game::Core::MGameManager::Instance(); }

// Without a manager the helpers answer campaign mode, level 0 and not playing, so drops can still
// be worked out but the assist presents stay off.
GameMode Mode() {
    const auto* manager = Manager();
    return manager != nullptr ? manager->Mode() : GameMode::Campaign;
}

int Level() {
    const auto* manager = Manager();
    return manager != nullptr ? manager->Level() : 0;
}

bool IsPlaying() {
    const auto* manager = Manager();
    return manager != nullptr && manager->State() == Game::Core::GameState::Playing;
}

// Without a wave runner the number is 0, which matches no fighter introduction and no first-wave
// present.
int WaveNumber() {
    const WaveManager* runner = WaveManager::Instance();
    return runner != nullptr ? runner->WaveOrder() : 0;
}

// No save counts as nothing unlocked: timed presents then turn into drumsticks.
bool IsUnlocked(int fighter) {
    const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    return save != nullptr && save->Fighter_Get(static_cast<Game::Data::FighterType>(fighter)).IsUnlocked;
}

void Register(IMethorInGame* item) {
    if (auto* control = Game::Core::GameplayControl::Instance()) control->AddNewMethor(item);
}

}  // namespace

void ManageSpawPresent::Awake() {
    Singleton::Awake();
    // Slots 8 to 11 are overwritten whatever the scene object holds, while the two tables below
    // get defaults only when they were left empty.
    for (int i = 0; i < 4; ++i) {
        Lv[static_cast<size_t>(kFirstIntroSlot + i)] = kIntroLevels[static_cast<size_t>(i)];
        wave[static_cast<size_t>(kFirstIntroSlot + i)] = kIntroWaves[static_cast<size_t>(i)];
    }
    if (CapDoDanToiThieu.empty()) CapDoDanToiThieu.assign(kMinimumBullets.begin(), kMinimumBullets.end());
    if (listSecondsCount.empty()) {
        // Kill presents come a little less often as the campaign goes on.
        for (int level = 0; level < kCampaignLevels; ++level) listSecondsCount.push_back(level < 10 ? 4 : (level < 30 ? 5 : 6));
    }
}

// isGiven is static and outlives this object, so it must be cleared here or an introduction given
// earlier would block the next one.
void ManageSpawPresent::Start() { isGiven = false; }

// --- Presents --------------------------------------------------------------------------------

MoveInLine* ManageSpawPresent::Place(int type, sky::Vec3 position, float fall) {
    if (type < 0 || type >= kPresentKinds) return nullptr;
    sky::Template* tpl = typePresent[static_cast<size_t>(type)];
    if (tpl == nullptr) {
        sky::Log::Warningf("ManageSpawPresent: no template for present kind %d", type);
        return nullptr;
    }
    sky::GameObject* object = ObjectPool::Spawn(tpl, position, sky::Quat::Identity());
    MoveInLine* present = object != nullptr ? object->GetComponent<MoveInLine>() : nullptr;
    if (present == nullptr) return nullptr;
    const float scale = kPresentScale * SupportFunction::FixedScreenAspect();
    // Size and speed are set on each spawn and before the present is started, because a pooled
    // object may still carry those of its last use.
    object->transform()->SetLocalScale({scale, scale, scale});
    present->ControlSpeed(0.0f, -fall);
    present->RunIMethorInGame();
    Register(present);
    PresentAffterDie = present;
    return present;
}

MoveInLine* ManageSpawPresent::SpawPresent(int type) { return Place(type, kTop, kTopFall); }

// Drops at the given place and starts the cool-down, even when Place returned null. SpawPresent
// has no such effect.
MoveInLine* ManageSpawPresent::InstantPresent(int type, sky::Vec3 position) {
    MoveInLine* present = Place(type, position, type == kPowPresent ? kKillPowFall : kKillPresentFall);
    ThucHienDemGiay();
    return present;
}

void ManageSpawPresent::ThucHienDemGiay() {
    isDangRaQua = true;
    // The running countdown must be stopped first; otherwise its end would clear the flag too
    // early for the newer drop.
    StopRoutine(DemGiay);
    if (gameObject()->activeInHierarchy()) DemGiay = StartRoutine("DemGiayRaQua", DemGiayRaQua());
}

// Restarts the countdown at its full length but, unlike ThucHienDemGiay, leaves isDangRaQua as it
// is.
void ManageSpawPresent::DemGiayRaQua_() {
    StopRoutine(DemGiay);
    if (gameObject()->activeInHierarchy()) DemGiay = StartRoutine("DemGiayRaQua", DemGiayRaQua());
}

sky::Routine ManageSpawPresent::DemGiayRaQua() {
    co_await sky::WaitSeconds(SoGiayDemDeRaQua);
    isDangRaQua = false;
}

// With the default table, level index 9 gives 4 s, 10 gives 5 s and 30 gives 6 s. A countdown
// already waiting keeps its old length.
void ManageSpawPresent::SetSoGiayDemDeRaQua() {
    SoGiayDemDeRaQua = static_cast<float>(AtOrLast(listSecondsCount, Level(), "the kill-present cool-down table"));
}

// --- Kill drops ------------------------------------------------------------------------------

void ManageSpawPresent::SpawPresenOnKillEnemy(Done_DestroyByContact& body) {
    const sky::Vec3 position = body.transform()->position();
    SpawPresenOnKillEnemy(body.type_of_present, position);
    // The P booster's power present falls at the kill that reaches the mark the level start took;
    // the kill is counted for the quests after this.
    if (Mode() == GameMode::TestFighter) return;
    const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    // This present bypasses the cool-down and the power limit. The test is for equality, so it
    // must run before the quest control is told of the kill.
    if (save != nullptr && save->Achievement_Progess(Game::Data::AchievementType::KillEnemy) == CountEnemytoSpawPow) {
        IsPowBuy = true;
        InstantPresent(kPowPresent, position);
    }
    if (auto* quests = Game::Core::QuestControl::Instance()) quests->KillEnemy();
}

void ManageSpawPresent::SpawPresenOnKillEnemy(int type, sky::Vec3 position) {
    if (type < 0 || type >= kPresentKinds || isDangRaQua) return;
    const auto* control = Game::Core::GameplayControl::Instance();
    // Kinds 0 to 6 are also fighter indices, so this skips a present for the fighter already being
    // flown.
    if (control != nullptr && type == control->FighterId()) return;
    // The limit is tested after the cool-down, so a power present refused by the cool-down does
    // not use up the one allowed.
    if (type == kPowPresent) {
        if (isHanCheRaP) return;
        isHanCheRaP = true;
    }
    InstantPresent(type, position);
}

AddForce* ManageSpawPresent::ThrowDrumstick(sky::Vec3 position, int look, bool push) {
    if (GoldOrChickenLeg == nullptr) return nullptr;
    sky::GameObject* object = ObjectPool::Spawn(GoldOrChickenLeg, position, sky::Quat::Identity());
    AddForce* drumstick = object != nullptr ? object->GetComponent<AddForce>() : nullptr;
    if (drumstick == nullptr) return nullptr;
    // The look is chosen before the drumstick starts moving. With push it is thrown through
    // RunIMethorInGame, without it Fall lets it drop.
    drumstick->SetAnh(look);
    if (push) {
        drumstick->RunIMethorInGame();
    } else {
        drumstick->Fall();
    }
    Register(drumstick);
    GoldOrChicken = drumstick;
    return drumstick;
}

void ManageSpawPresent::ThaDuiGa(sky::Vec3 position) {
    // Of 40 equally likely draws, three give one drumstick and two give two, so a call yields (3 +
    // 4) / 40 = 0.175 on average.
    const int r = sky::Random::Range(0, kDrumstickDraws);
    const int count = (r >= 5 && r <= 7) ? 1 : ((r == 8 || r == 9) ? 2 : 0);
    for (int i = 0; i < count; ++i) ThrowDrumstick(position, kKillDrumstickLook);
}

void ManageSpawPresent::ThaNhieuDuiGa(const sky::Transform* positionOfEffect, sky::Vec3 position) {
    const sky::Vec3 at = positionOfEffect != nullptr ? positionOfEffect->position() : position;
    for (int i = 0; i < kBossDrumsticks; ++i) ThrowDrumstick(at, kBossDrumstickLook);
}

// --- Wave-start drops ------------------------------------------------------------------------

void ManageSpawPresent::Spaw() {
    const int waveNumber = WaveNumber();
    // Kills may drop one power present from wave 1 and another from wave 6; in between the limit
    // stays closed once used.
    if (waveNumber == 1 || waveNumber == 6) isHanCheRaP = false;
    // Worked out anew at each wave start, so the assist runs on only while the daily challenge
    // still reports X2.
    isHelpDailyChallengerFree = false;
    const GameMode mode = Mode();
    if (mode == GameMode::Campaign || mode == GameMode::Endless) {
        SpawB();
        SpawFighterIntroduce();
        SpawP();
    } else if (mode == GameMode::DailyChallenger) {
        const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
        const Game::Save::DailySave* daily = save != nullptr ? save->DAILY() : nullptr;
        if (daily != nullptr && daily->RaidState() == Game::Data::BounsType::X2) isHelpDailyChallengerFree = true;
    }
}

// Extra bullets expected on later levels, by zero-based index: 30 to 39 add 1, 40 to 49 add 2, 50
// to 59 add 3, others nothing. The result also stays in congthem.
int ManageSpawPresent::congthem2(int level) {
    congthem = (level >= 30 && level <= 39) ? 1 : (level >= 40 && level <= 49) ? 2 : (level >= 50 && level <= 59) ? 3 : 0;
    return congthem;
}

bool ManageSpawPresent::BulletPresentDue(int waveNumber, int level, int bullets) {
    // Waves past 10 never get a bullet present, which matters in endless mode.
    if (waveNumber < 0 || waveNumber >= kWaveTableSize) return false;
    congthem2(level);
    // With the default table, wave 4 at level index 35 asks for 4 + 1 = 5: a counter of 4 drops a
    // present, a counter of 5 does not.
    return bullets < AtOrLast(CapDoDanToiThieu, waveNumber, "the minimum bullet table") + congthem;
}

void ManageSpawPresent::SpawB() {
    const auto* control = Game::Core::GameplayControl::Instance();
    if (BulletPresentDue(WaveNumber(), Level(), control != nullptr ? control->Bullet() : 0)) SpawPresent(kBulletPresent);
}

void ManageSpawPresent::SpawFighterIntroduce() {
    const int w = WaveNumber();
    const int level = Level() + 1;
    // isGiven ends the loop, so at most one fighter is introduced until Start clears it.
    for (int i = kFirstIntroSlot; i < kIntroSlots && !isGiven; ++i) {
        // Maps the slot to the zero-based fighter: slot 8 gives 3, which is Fighter4. If still
        // locked, it falls at level 6, wave 2, and its damage factor becomes 1.6.
        const int fighter = i - 5;
        if (w != wave[static_cast<size_t>(i)] || level != Lv[static_cast<size_t>(i)] || IsUnlocked(fighter)) continue;
        isGiven = true;
        SpawPresent(fighter);
        DameGivePresentToIntroduce[static_cast<size_t>(fighter)] = kIntroBoost[static_cast<size_t>(i - kFirstIntroSlot)];
    }
}

// Until the first level has been passed, wave 1 opens with a power present.
void ManageSpawPresent::SpawP() {
    const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    if (save != nullptr && save->HighestLevelPassed() == 0 && WaveNumber() == 1) SpawPresent(kPowPresent);
}

// --- Boss companion and P booster --------------------------------------------------------------

void ManageSpawPresent::SetSpawPresentOnBoss(float delay, bool miniBoss) {
    delay_each_turn_fire = delay;
    isMiniBoss = miniBoss;
}

void ManageSpawPresent::StopSpawPresentOnBoss() {
    // Stopping the routine as well keeps it from reaching its end, where it would set isrd again
    // and restart the timer.
    isrd = false;
    StopRoutine(SpawPresentBoss);
}

// Takes the current kill progress as the mark that SpawPresenOnKillEnemy compares with, so it has
// to be called at level start, before any kill is counted.
void ManageSpawPresent::SetCountEnemytoSpawPow() {
    const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    CountEnemytoSpawPow = save != nullptr ? save->Achievement_Progess(Game::Data::AchievementType::KillEnemy) : 0;
}

// --- Timed and assist presents ---------------------------------------------------------------

float ManageSpawPresent::TimedPresentDelay() const {
    float delay = static_cast<float>(sky::Random::Range(kTimedDelayMin, kTimedDelayMax));
    if (Mode() != GameMode::Campaign) return delay;
    if (Level() <= kLastEarlyLevel) delay = kEarlyLevelsDelay;
    // Comes last so that a mini-boss also overrides the early-level delay: 2 x 2.5 s gives 5 s.
    // Other modes have returned by now.
    if (isMiniBoss) delay = std::trunc(2.0f * delay_each_turn_fire);
    return delay;
}

void ManageSpawPresent::RandomOfPresent() {
    // Rebuilt at each draw, so a fighter unlocked meanwhile can come up; each owned fighter has
    // the same chance.
    ListBoster.clear();
    for (int fighter = 0; fighter < kFighters; ++fighter) {
        if (IsUnlocked(fighter)) ListBoster.push_back(fighter);
    }
    if (ListBoster.empty()) {
        // A record without a fighter of its own has no fighter to draw: it gets a coin present
        // instead, a big drumstick from the top.
        if (!m_toldNoFighter) sky::Log::Warning("ManageSpawPresent: the player owns no fighter; timed presents are coins", this);
        m_toldNoFighter = true;
        ThrowDrumstick(kTop, kBossDrumstickLook, false);
        return;
    }
    SpawPresent(ListBoster[static_cast<size_t>(sky::Random::Range(0, static_cast<int>(ListBoster.size())))]);
}

sky::Routine ManageSpawPresent::rd() {
    // isrd is false during the wait, so Update does not start a second timer; setting it again
    // after the drop starts the next round.
    isrd = false;
    co_await sky::WaitSeconds(TimedPresentDelay());
    RandomOfPresent();
    isrd = true;
}

void ManageSpawPresent::Update() {
    // The handle is kept so that StopSpawPresentOnBoss can cancel the wait.
    if (Mode() != GameMode::TestFighter && isrd) SpawPresentBoss = StartRoutine("rd", rd());
    if (!isHelpDailyChallengerFree || !IsPlaying()) return;
    Add += sky::Time::deltaTime();
    if (Add <= kAssistEvery) return;
    // Starts from zero rather than carrying over the excess, so assists are always more than 10 s
    // of play apart.
    Add = 0.0f;
    RD = sky::Random::Range(0, 2);
    SpawPresent(RD == 0 ? kBulletPresent : kPowPresent);
}

void ManageSpawPresent::ShowGemEgect() {
    if (gameObject()->activeInHierarchy()) StartRoutine("ShowGEMM", ShowGEMM());
}

sky::Routine ManageSpawPresent::ShowGEMM() {
    co_await sky::WaitSeconds(kGemDelay);
    if (GemEfect == nullptr) {
        sky::Log::Warning("ManageSpawPresent: no gem effect to show", this);
        co_return;
    }
    sky::GameObject* gem = sky::Instantiate(*GemEfect, transform());
    if (gem == nullptr) co_return;
    gem->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (MoveGem* mover = gem->GetComponent<MoveGem>()) mover->Run();
}
