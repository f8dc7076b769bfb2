/*
 * Plays a level as a series of waves: a mode setup picks a data table, a wave record becomes an
 * ordered list of items, and a routine starts those items one by one with pauses between. Setup
 * writes the record, scaled by difficulty, into the shared wave object before the items run. A
 * wave ends when its body list empties, when a meteorite shower reports its end, or by itself if
 * it had nothing to spawn. These paths meet in NextWave, which stops the items and then sets up
 * the following wave or reports victory.
 */
#include "game/waves/WaveManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/collection/SupportFunction.h"
#include "game/core/GameplayControl.h"
#include "game/core/GameplayUIControl.h"
#include "game/core/MGameManager.h"
#include "game/data/BossData.h"
#include "game/data/DifficultConfig.h"
#include "game/data/TempLevelData.h"
#include "game/save/DailySave.h"
#include "game/save/EndlessSave.h"
#include "game/data/EndlessHP.h"
#include "game/ui/popup/PopupEndlessRun.h"
#include "game/save/PlayerSave.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupType.h"
#include "game/waves/BOSS.h"
#include "game/waves/Controler_Alpha.h"
#include "game/waves/DefaultFormation.h"
#include "game/waves/IType_Of_Wave.h"
#include "game/waves/InfoWave.h"
#include "game/waves/InstantiateMeteorite.h"

using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Core::MGameManager;
using Game::Data::InfoLevel;
using Game::Data::TempLevelData;
using Game::Data::WaveType;

namespace {

// Level() indexes dataCampaign from zero, so 59 is the sixtieth level.
constexpr int kLevelWithLongIntro = 59;
constexpr int kRowFormation = 30;
constexpr int kSingleBossFormation = 0;
constexpr int kMiniBossFirstId = 16;
constexpr int kLevelOfHarderMiniBosses = 30;

// This and the next two lookups replace a missing manager with a plain default, so setup can go on
// without one: campaign mode, level 0 and difficulty 0.
GameMode Mode() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr ? manager->Mode() : GameMode::Campaign;
}

int Level() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr ? manager->Level() : 0;
}

int Difficulty() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr ? static_cast<int>(manager->Difficult()) : 0;
}

// Without a manager this is false, which keeps Update and TruEnemy from ending a wave.
bool IsPlaying() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->State() == GameState::Playing;
}

Game::Save::EndlessSave* Endless() {
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? save->ENDLESS() : nullptr;
}

// A missing save counts as not done, so BeginWave holds the wave back and Update keeps asking.
bool TutorialDone() {
    const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    return save != nullptr && save->TutorialStartGame();
}

// A zero or negative aspect becomes 1, because body scales are multiplied from it and would
// otherwise vanish or flip.
float Aspect() { return SupportFunction::FixedScreenAspect() > 0.0f ? SupportFunction::FixedScreenAspect() : 1.0f; }

// Gives null both for a null pointer and for a behaviour without this interface; callers test the
// result and pass over such items.
IMethorInGame* AsItem(sky::Behaviour* behaviour) { return dynamic_cast<IMethorInGame*>(behaviour); }

}  // namespace

InfoWave* WaveManager::InforWave() const { return m_inforWave.get(); }
void WaveManager::SetInforWave(InfoWave* info) { m_inforWave = info; }

// --- Setting up a mode -----------------------------------------------------------------------

void WaveManager::Default() {
    // m_isFirstWave and m_isLevelCleared are not reset here; the mode setup that follows sets
    // them.
    waveCount = 0;
    waveOrder = 0;
    StopRoutine(spawnRoutine);
    // If stopping an item reports back through TruEnemy or NextWaveMeteorite, this flag makes that
    // call return instead of starting another wave.
    m_isEnding = true;
    // A copy: an item's stop may reach back into the runner.
    const std::vector<sky::Ref<sky::Behaviour>> items = listMethor;
    listMethor.clear();
    for (const auto& item : items) {
        if (IMethorInGame* methor = AsItem(item.get())) methor->Stop();
    }
    m_isEnding = false;
    m_waveSpawned = false;
    m_endAfterItems = false;
    m_itemsStarted = false;
    m_waitingForTutorial = false;
}

void WaveManager::SetupWave(GameMode mode) {
    m_isLevelCleared = false;
    const MGameManager* manager = MGameManager::Instance();
    const int level = Level();
    const int bossId = manager != nullptr ? manager->BossID() : 0;
    switch (mode) {
        case GameMode::Campaign:
            if (dataCampaign != nullptr && level >= 0 && level < dataCampaign->Count()) {
                SetupDataWave(level, dataCampaign);
            } else {
                sky::Log::Warningf("WaveManager: campaign level %d has no waves", level);
            }
            break;
        case GameMode::Endless:
            SetupEndless();
            break;
        // Both modes use the boss id, not the campaign level, as the index of the record in
        // dataBoss.
        case GameMode::Boss:
        case GameMode::DailyChallenger:
            if (dataBoss != nullptr && bossId >= 0 && bossId < dataBoss->Count()) {
                SetupDataWave(bossId, dataBoss);
            } else {
                sky::Log::Warningf("WaveManager: boss %d has no waves", bossId);
            }
            break;
        case GameMode::TestFighter:
            if (dataTestFighter != nullptr && dataTestFighter->Count() > 0) {
                SetupDataWave(0, dataTestFighter);
            } else {
                sky::Log::Warning("WaveManager: the test flight has no waves", this);
            }
            break;
        case GameMode::TestWave:
            break;
    }
}

void WaveManager::SetupDataWave(int id, const TempLevelData* data) {
    m_isFirstWave = true;
    waveOrder = 0;
    waveCount = data->Data[static_cast<size_t>(id)].GetCountWave();
    if (waveCount == 0) {
        sky::Log::Warningf("WaveManager: level %d has no waves", id);
        return;
    }
    // GetWaveId also sets m_waveType. As an argument it is evaluated before the called setup runs,
    // which then switches on that type.
    SetupWave(id, GetWaveId(0, id, data), data);
}

// The overall number of the endless wave being set up, from 1.
int WaveManager::EndlessWaveNumber() {
    // Without a save the number is 1.
    const Game::Save::EndlessSave* endless = Endless();
    return (endless != nullptr ? endless->HighestWaveCurrentPlay() : 0) + 1;
}

void WaveManager::SetupEndless() {
    Game::Save::EndlessSave* endless = Endless();
    if (endless == nullptr || dataCampaign == nullptr || dataBoss == nullptr) {
        sky::Log::Warning("WaveManager: endless mode has no save or no waves", this);
        return;
    }
    m_isFirstWave = true;
    // Resumes at the saved wave of the planet: with CurrentWave() at 3, the first wave played is
    // number 4 of 6.
    waveOrder = endless->CurrentWave();
    waveCount = kEndlessWaveCount;
    SetupEndlessWave(*endless);
}

// The planet's wave `waveOrder` of the endless record; its last wave is the planet's boss.
void WaveManager::SetupEndlessWave(const Game::Save::EndlessSave& endless) {
    const Game::Save::LevelWave entry = endless.GetWave(waveOrder);
    const TempLevelData* data = dataCampaign;
    int id = entry.Wave;
    // With six waves the last index is 5. The entry's level is then a boss id: the manager is told
    // of it, the table changes to dataBoss, and ID 0 of that record is played whatever entry.Wave
    // holds.
    if (waveOrder == kEndlessWaveCount - 1) {
        if (MGameManager* manager = MGameManager::Instance()) manager->SetBossID(entry.Level);
        data = dataBoss;
        id = 0;
    }
    // Tested after the table is chosen, since the two tables can differ in length. Returning here
    // builds no items and leaves waveOrder as it was.
    if (entry.Level < 0 || entry.Level >= data->Count()) {
        sky::Log::Warningf("WaveManager: endless wave of level %d has no record", entry.Level);
        return;
    }
    SetupWave(entry.Level, GetWaveId(id, entry.Level, data), data);
}

// Finds the wave whose ID is index, and returns its position within its own list, not the ID. The
// list it was found in decides m_waveType, so the result is meaningful only together with that
// field. With basic IDs 0 and 2 and a meteorite ID 1, index 1 gives Meteorite at position 0 and
// index 2 gives Basic at position 1. If an ID occurs in two lists, basic wins over meteorite and
// meteorite over boss.
int WaveManager::GetWaveId(int index, int level, const TempLevelData* data) {
    const InfoLevel& info = data->Data[static_cast<size_t>(level)];
    auto find = [index](const auto& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].ID == index) return static_cast<int>(i);
        }
        return -1;
    };
    if (int i = find(info.basic); i >= 0) {
        m_waveType = WaveType::Basic;
        return i;
    }
    if (int i = find(info.meteorite); i >= 0) {
        m_waveType = WaveType::Meteorite;
        return i;
    }
    if (int i = find(info.Boss); i >= 0) {
        m_waveType = WaveType::Boss;
        return i;
    }
    sky::Log::Warningf("WaveManager: level %d has no wave %d; playing its first basic wave", level, index);
    m_waveType = WaveType::Basic;
    // The basic list may itself be empty; SetupBasicWave tests for that before using the position.
    return 0;
}

void WaveManager::SetupWave(int level, int index, const TempLevelData* data) {
    // From here on waveOrder is the current wave's number counted from 1, which is also the
    // zero-based ID of the wave after it. NextWave and SetupNextWave rely on both readings, so it
    // must be raised exactly once per wave.
    ++waveOrder;
    listMethor.clear();
    m_waveSpawned = false;
    m_endAfterItems = false;
    m_itemsStarted = false;
    switch (m_waveType) {
        case WaveType::Boss: SetupBossWave(level, index, data); break;
        case WaveType::Meteorite: SetupMeteoriteWave(level, index, data); break;
        case WaveType::Basic: SetupBasicWave(level, index, data); break;
    }
    // EndWave clears m_isFirstWave, so later waves do not schedule this again.
    if (m_isFirstWave && gameObject()->activeInHierarchy()) {
        StartRoutine("IE_DelayShowParameter", IE_DelayShowParameter(3.0f));
    }
}

void WaveManager::AddItem(sky::Behaviour* item) {
    // Dropping a null item keeps the spawn routine from spending a pause on an unset reference.
    if (item != nullptr) listMethor.emplace_back(item);
}

// The title always comes first.
static void SetupTitle(Controler_Alpha* title, int waveOrder, int waveCount) {
    if (title != nullptr) title->SetStringNameLv(waveOrder, waveCount);
}

// Fills the shared InfoWave from one record, then queues the title, the InfoWave and the formation
// script. The routine runs them in that order, so the bodies are spawned before the script that
// moves them is started.
void WaveManager::SetupBasicWave(int level, int index, const TempLevelData* data) {
    SetupTitle(titleText.get(), waveOrder, waveCount);
    AddItem(titleText.get());
    const InfoLevel& info = data->Data[static_cast<size_t>(level)];
    InfoWave* wave = m_inforWave.get();
    if (info.basic.empty() || wave == nullptr) {
        sky::Log::Warningf("WaveManager: level %d has no basic wave to play", level);
        // No body can end this wave, so the flag does: the title still runs, and Update then moves
        // on.
        m_endAfterItems = true;
        BeginWave();
        return;
    }
    // The list is known to hold an entry here. Clamp needs that, because an upper bound of -1
    // would lie below the lower bound of 0 and make the call undefined.
    const InfoLevel::Basic& r = info.basic[static_cast<size_t>(std::clamp(index, 0, info.GetCountBasic() - 1))];
    const Game::Core::LevelDifficultConfig config =
        difficultConfig != nullptr ? difficultConfig->GetConfig(Difficulty()) : Game::Core::LevelDifficultConfig{};
    const Game::Core::Basic_DifficultConfig& c = config.Basic;
    const GameMode mode = Mode();

    wave->_typeOfWave = r.TypeOfWave;
    if (mode == GameMode::Campaign) {
        if (auto* ui = Game::Core::GameplayUIControl::Instance()) ui->SetWarning(r.TypeOfWave);
    }
    wave->SetChickenDone();
    wave->IsBossOnSpaw = false;
    wave->isEnemyShootOnDie = r.isnhim;
    wave->isEgg = r.istrung;
    // Here and in the similar lines below, the divisor is the config value at which the record
    // passes through unchanged. With 4 in the record, a config of 1.5 gives 4, a config of 3 gives
    // 8, and a config of 1 gives 2.67, which the cast cuts to 2.
    wave->amountBullet = static_cast<int>(c.soluonggai * static_cast<float>(r.soluonggai) / 1.5f);
    // A copy: the spawner adjusts the chances to the fighters the player owns.
    wave->xaxsuat_raqua = r.mypresent;
    wave->xacSuatRaQua = r.xacSuatRaQua;
    wave->xacSuatRaBP = r.xacSuatRaBP;
    wave->wayNum = static_cast<int>(c.waveNum * static_cast<float>(r.mutibullet.wayNum) / 1.4f);
    wave->bulletSpeed = c.bulletSpeed * r.mutibullet.bulletSpeed / 1.4f;
    wave->bulletnum = r.mutibullet.bulletnum;
    wave->giancach = c.giancach * r.mutibullet.giancach / 0.7f;
    wave->timeTobeginFire = r.veloboom.timeTobeginFire;
    // A non-zero count replaces the usual group sizes with one single group of that many bodies.
    if (r.soluongType30 != 0) {
        wave->arrCountEnemyEachGroup = {r.soluongType30};
        wave->SoLuongType30 = r.soluongType30;
    } else {
        wave->SetArrCountEnemyEachGroup();
    }
    wave->isfindPlayer = r.findAndKill.isfindPlayer;
    wave->bulletChase = r.findAndKill.isdanduoi;
    wave->typeOfFindPlayer = r.findAndKill.typeOfFindPlayer;
    wave->timeBegin = r.findAndKill.timeBegin;
    wave->timespace = c.timespace * r.findAndKill.timespace / 0.9f;
    wave->waitForFly = c.waitForFly * r.findAndKill.waitForFly / 0.9f;
    wave->TIME = r.TIME;
    // Formations 31 and 32 get 70 percent of the usual health. In endless mode the product is
    // thrown away and the health follows from the overall wave number alone, so neither this
    // factor nor the difficulty counts there.
    const float f = (r.TypeOfWave == 31 || r.TypeOfWave == 32) ? 0.7f : 1.0f;
    wave->health = static_cast<int>(c.health * f * static_cast<float>(r.health));
    if (mode == GameMode::Endless) wave->health = Game::Data::EndlessHP::Default().GetBasicHP(EndlessWaveNumber());
    // Level 3 gives a base of 130, which the difficulty then multiplies.
    wave->score = static_cast<int>(c.score * static_cast<float>(level * 10 + 100));
    // An aspect of 1 gives 0.72; the cap of 0.75 takes hold just above an aspect of 1.04.
    wave->scale = std::min(Aspect() * SCALE_BASIC, 0.75f);
    if (level == 1 || level == 2 || mode == GameMode::TestFighter) wave->isRandom = r.veloboom.isRandom;
    wave->max = c.voloboom_max * static_cast<float>(r.veloboom.max) / 0.8f;
    wave->isAll = r.veloboom.isall;
    wave->delay = c.delay * r.veloboom.delay / 0.6f;
    wave->firerate = 2.0f * c.fireRate * r.veloboom.fireRate;
    wave->speed = c.bulletSpeed * r.veloboom.speed / 1.2f;
    wave->isBulletChase = r.veloboom.IsFindPlayer;

    // Cleared before the calls below, so that entries from the previous wave do not carry over
    // into this one.
    wave->instan.clear();
    if (mode == GameMode::TestFighter) {
        wave->SetSkinToEnemy();
    } else if (mode == GameMode::Campaign) {
        wave->SetAnimationByLevelAndWave(level);
    }
    AddItem(wave);

    // The bounds match the formations array, whose entry 0 is unused. An id outside them queues no
    // script, and the wave then consists of the title and the InfoWave.
    if (r.TypeOfWave >= 1 && r.TypeOfWave <= kFormationCount) {
        sky::Behaviour* script = formations[static_cast<size_t>(r.TypeOfWave)].get();
        // An empty slot, or a behaviour that is not a formation, falls back to the default script.
        // That one is tested again below, since it may be unset too.
        if (dynamic_cast<IType_Of_Wave*>(script) == nullptr) script = defaultFormation.get();
        if (auto* formation = dynamic_cast<IType_Of_Wave*>(script)) {
            // Formation 12 is started without the record's times and options and keeps the values
            // it already has.
            if (r.TypeOfWave != 12) formation->SetTime(r.timeRun, r.typeElectric, r.typeOption);
            AddItem(script);
        }
    }
    BeginWave();
}

// Queues the title and the shower but not the InfoWave. m_waveSpawned therefore stays false, the
// empty body list cannot end the wave, and its normal end comes through NextWaveMeteorite.
void WaveManager::SetupMeteoriteWave(int level, int index, const TempLevelData* data) {
    SetupTitle(titleText.get(), waveOrder, waveCount);
    AddItem(titleText.get());
    InstantiateMeteorite* shower = meteoriteController.get();
    const InfoLevel& info = data->Data[static_cast<size_t>(level)];
    if (shower == nullptr || info.meteorite.empty()) {
        sky::Log::Warningf("WaveManager: level %d wave %d is a meteorite shower with nothing to throw; skipped", level,
                           waveOrder);
        m_endAfterItems = true;
        BeginWave();
        return;
    }
    const InfoLevel::Meteorite& r = info.meteorite[static_cast<size_t>(std::clamp(index, 0, info.GetCountMeteorite() - 1))];
    const Game::Core::LevelDifficultConfig config =
        difficultConfig != nullptr ? difficultConfig->GetConfig(Difficulty()) : Game::Core::LevelDifficultConfig{};
    // Zero outside endless mode; in endless mode the health comes from the overall wave number.
    const int endlessHealth =
        Mode() == GameMode::Endless ? Game::Data::EndlessHP::Default().GetMeteoriteHP(EndlessWaveNumber()) : 0;
    shower->SetupFromRecord(r, config.Meteorite, level, endlessHealth);
    AddItem(shower);
    BeginWave();
}

void WaveManager::SetupBossWave(int level, int index, const TempLevelData* data) {
    SetupTitle(titleText.get(), waveOrder, waveCount);
    AddItem(titleText.get());
    const InfoLevel& info = data->Data[static_cast<size_t>(level)];
    InfoWave* wave = m_inforWave.get();
    if (info.Boss.empty() || wave == nullptr) {
        m_endAfterItems = true;
        BeginWave();
        return;
    }
    const InfoLevel::BOSS& r = info.Boss[static_cast<size_t>(std::clamp(index, 0, info.GetCountBoss() - 1))];
    // Replaces the level title with the boss's name, or with an empty string when the boss data is
    // not available. It must come after SetupTitle so that the name is what remains.
    if (Controler_Alpha* title = titleText.get()) {
        const Game::Data::BossData* bosses = Game::Data::BossData::Asset.Value();
        title->stringTitleLevel = bosses != nullptr ? bosses->GetBossName(r.ID_BOSS) : "";
    }
    wave->scale = std::min(Aspect(), 1.0f);
    wave->score = level * 10 + 100;
    wave->SetBossDone(r.ID_BOSS);
    wave->ID_BOSS = r.ID_BOSS;
    const Game::Core::LevelDifficultConfig config =
        difficultConfig != nullptr ? difficultConfig->GetConfig(Difficulty()) : Game::Core::LevelDifficultConfig{};
    wave->bossHealth = config.Basic.health * static_cast<float>(r.health);

    const GameMode mode = Mode();
    if (mode == GameMode::Endless) {
        const Game::Save::EndlessSave* endless = Endless();
        const int lap = endless != nullptr ? endless->Lap() : 1;
        // Lap 1 or lower gives 0, lap 2 gives 1, and lap 3 and beyond stay at 2.
        wave->dokhoBoss = lap <= 1 ? 0 : (lap == 2 ? 1 : 2);
    } else if (mode == GameMode::DailyChallenger) {
        const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
        // One step for each five levels passed, starting late: 23 levels give 23 / 5 - 1 = 3.
        // Fewer than ten give 0, and from 50 on the result stays at 9.
        int step = std::clamp((save != nullptr ? save->HighestLevelPassed() : 0) / 5 - 1, 0, 9);
        const Game::Save::DailySave* daily = save != nullptr ? save->DAILY() : nullptr;
        // A raid state of 2 or more makes the boss two steps easier, but not below 0: step 3
        // becomes 1, and step 1 becomes 0.
        if (daily != nullptr && static_cast<int>(daily->RaidState()) >= 2) step = std::max(0, step - 2);
        wave->dokhoBoss = step;
    } else if (mode != GameMode::TestWave) {
        wave->dokhoBoss = Difficulty();
        // Both conditions must hold. Difficulty 1 at level index 30 with boss id 16 gives 4, while
        // boss id 15 at the same level stays at 1.
        if (Level() >= kLevelOfHarderMiniBosses && r.ID_BOSS >= kMiniBossFirstId) wave->dokhoBoss += 3;
    }
    wave->IsBossOnSpaw = true;
    wave->instan.clear();
    if (r.TypeOfWave == kRowFormation) {
        // One group of two bodies, moved by the script of formation 30 or by the default one; the
        // boss entry script is not used here.
        wave->arrCountEnemyEachGroup = {2};
        AddItem(wave);
        sky::Behaviour* script = formations[kRowFormation].get();
        if (dynamic_cast<IType_Of_Wave*>(script) == nullptr) script = defaultFormation.get();
        AddItem(script);
    } else if (r.TypeOfWave == kSingleBossFormation) {
        // One group of one body, brought in by the boss entry script, which is prepared with this
        // boss's id before it is queued.
        wave->arrCountEnemyEachGroup = {1};
        if (BOSS* entry = boss.get()) entry->SetTimeRunAndY(r.ID_BOSS);
        AddItem(wave);
        AddItem(boss.get());
    } else {
        sky::Log::Warningf("WaveManager: boss wave of level %d has formation %d, which has no boss entry; skipped",
                           level, r.TypeOfWave);
        // The InfoWave is not queued in this branch, so nothing spawns and the wave ends once the
        // title has had its turn.
        m_endAfterItems = true;
    }
    BeginWave();
}

// --- Running a wave --------------------------------------------------------------------------

void WaveManager::BeginWave() {
    // While the tutorial is open the items stay queued and nothing starts. Update calls this
    // method again once it is done, so everything here has to bear a second call for the same
    // wave.
    if (TutorialDone()) {
        m_waitingForTutorial = false;
        SpawnWave();
    } else {
        m_waitingForTutorial = true;
    }
    if (Game::Save::EndlessSave* endless = Endless(); endless != nullptr && endless->IsPassNewWave) {
        if (auto* popups = Game::UI::Popup::PopupManager::Instance()) popups->Show(Game::UI::Popup::PopupType::EndlessRwWaveEnd);
        // Cleared even when no popup manager exists, so the notice is not brought up later at an
        // unrelated wave.
        endless->IsPassNewWave = false;
    }
}

void WaveManager::SpawnWave() {
    if (!gameObject()->activeInHierarchy()) return;
    // Two routines over the same list would start each item twice, so a running one is stopped
    // first.
    StopRoutine(spawnRoutine);
    spawnRoutine = StartRoutine("IE_SpawnWave", IE_SpawnWave());
}

// Starts the queued items one at a time and waits after each, the last included. With title,
// InfoWave and script, a first wave starts them at 0, 5 and 6 seconds and sets m_itemsStarted at
// 7; a later wave has them at 0, 1 and 2 and finishes at 3.
sky::Routine WaveManager::IE_SpawnWave() {
    for (size_t i = 0; i < listMethor.size(); ++i) {
        sky::Behaviour* item = listMethor[i].get();
        if (IMethorInGame* methor = AsItem(item)) {
            methor->RunIMethorInGame();
            if (item == m_inforWave.get()) {
                InfoWave* wave = m_inforWave.get();
                // Only now may an empty body list mean that the wave is over; before the spawn it
                // is empty as well. If nothing was spawned, the list could not tell the two apart,
                // so the wave is marked to end by itself.
                if (wave->SpawnedCount() > 0) {
                    m_waveSpawned = true;
                } else {
                    if (wave->IsBossOnSpaw) {
                        sky::Log::Warningf("WaveManager: wave %d (boss %d) spawned no enemies; skipped", waveOrder,
                                           wave->ID_BOSS);
                    } else {
                        sky::Log::Warningf("WaveManager: wave %d (formation %d) spawned no enemies; skipped",
                                           waveOrder, wave->_typeOfWave);
                    }
                    m_endAfterItems = true;
                }
            }
        }
        float wait = TIME_DELAY_METHOR;
        // The long pause follows the first item, normally the title, and so delays the spawning of
        // the bodies. If no title is set, the InfoWave is first and the pause comes after it
        // instead.
        if (i == 0 && m_isFirstWave) wait = Level() == kLevelWithLongIntro ? kFirstWaveSpawnDelayLevel60 : kFirstWaveSpawnDelay;
        co_await sky::WaitSeconds(wait);
    }
    m_itemsStarted = true;
}

sky::Routine WaveManager::IE_DelayShowParameter(float seconds) {
    co_await sky::WaitSeconds(seconds);
    if (auto* ui = Game::Core::GameplayUIControl::Instance()) ui->ShowUI();
}

void WaveManager::Update() {
    // The first-play tutorial holds the first wave back until it is done.
    if (m_waitingForTutorial && TutorialDone()) BeginWave();
    // Nothing ends while play is held. The flags keep their values meanwhile, so the tests below
    // catch up on the first update after play goes on.
    if (m_isEnding || m_isLevelCleared || !IsPlaying()) return;
    // Waiting for m_itemsStarted lets the title have its time even in a wave without bodies.
    if (m_endAfterItems && m_itemsStarted) {
        NextWave();
        return;
    }
    // A last body that left while play was held (the fighter dying) ends the wave once play goes on.
    InfoWave* wave = m_inforWave.get();
    // Meteorite waves stop here, because m_waveSpawned is set only for the InfoWave.
    if (!m_waveSpawned || wave == nullptr) return;
    // Bodies that went back to the pool by other ways than their stop are no longer counted.
    wave->RefreshCountListDone();
    if (wave->ListDone.empty()) TruEnemy();
}

// Called when a body leaves and also from Update, so it repeats the tests itself. A call that
// comes too early simply returns, and a later one or the next update ends the wave.
void WaveManager::TruEnemy() {
    if (m_isEnding || m_isLevelCleared || !m_waveSpawned) return;
    InfoWave* wave = m_inforWave.get();
    if (wave == nullptr) return;
    wave->RefreshCountListDone();
    // waveOrder - 1 is the zero-based index of the current wave; outside the count there is no
    // wave to end.
    if (!IsPlaying() || !wave->ListDone.empty() || waveOrder - 1 >= waveCount) return;
    NextWave();
}

// Ends the wave without looking at the body list or at the play state, since a shower has no
// counted bodies. The caller must therefore call it once per shower, when it is really over.
void WaveManager::NextWaveMeteorite() {
    if (m_isEnding || m_isLevelCleared) return;
    NextWave();
}

void WaveManager::NextWave() {
    InfoWave* wave = m_inforWave.get();
    // The zero-based index of the wave that ends. With six waves, index 4 leads to another setup,
    // and index 5 is not below 5 and brings the victory.
    const int ended = waveOrder - 1;
    if (wave != nullptr) wave->sothutu = ended;
    // The old items must be stopped and the flags cleared before the next setup, which fills the
    // same list and flags again.
    EndWave();
    if (ended < waveCount - 1) {
        SetupNextWave();
    } else {
        // Set before the call, so anything Victory sets off finds the level closed and cannot end
        // the wave a second time.
        m_isLevelCleared = true;
        if (auto* control = Game::Core::GameplayControl::Instance()) control->Victory();
    }
}

void WaveManager::EndWave() {
    m_isEnding = true;
    StopRoutine(spawnRoutine);
    const std::vector<sky::Ref<sky::Behaviour>> items = listMethor;
    // Emptied before the stops, which run on the copy, so a stop that reaches back here cannot
    // disturb the loop.
    listMethor.clear();
    for (const auto& item : items) {
        if (IMethorInGame* methor = AsItem(item.get())) methor->Stop();
    }
    if (Mode() == GameMode::Endless) {
        // The save is advanced before the grid is refreshed, so the grid can show the new state.
        // It also has to happen before the next setup, which reads its wave number from the save.
        if (Game::Save::EndlessSave* endless = Endless()) endless->SetPassWave();
        if (auto* ui = Game::Core::GameplayUIControl::Instance()) ui->UpdateEndlessGrid();
    }
    m_isFirstWave = false;
    m_waveSpawned = false;
    m_endAfterItems = false;
    m_itemsStarted = false;
    // Lowered last, when the other flags already describe a runner between waves.
    m_isEnding = false;
}

void WaveManager::SetupNextWave() {
    switch (Mode()) {
        case GameMode::Campaign: {
            const int level = Level();
            if (dataCampaign == nullptr || level < 0 || level >= dataCampaign->Count()) return;
            // waveOrder was raised when the ended wave was set up, so it is already the ID to look
            // up: after the first wave it is 1.
            SetupWave(level, GetWaveId(waveOrder, level, dataCampaign), dataCampaign);
            break;
        }
        case GameMode::Endless: {
            Game::Save::EndlessSave* endless = Endless();
            if (endless == nullptr || dataCampaign == nullptr || dataBoss == nullptr) return;
            // The bonus cards keep their boosters chosen wave by wave within the planet.
            if (auto* bonus = Game::UI::Popup::PopupEndlessBonus::Instance()) bonus->UseBonus();
            // Goes by waveOrder, not by the wave saved as current, which is read only when the
            // mode is entered.
            SetupEndlessWave(*endless);
            break;
        }
        case GameMode::Boss:
            // A boss fight is won after its first wave, even if the record lists more.
            m_isLevelCleared = true;
            if (auto* control = Game::Core::GameplayControl::Instance()) control->Victory();
            break;
        case GameMode::TestFighter:
            if (dataTestFighter == nullptr || dataTestFighter->Count() == 0) return;
            // The test flight has a single record, hence the fixed index 0; only the wave ID moves
            // on.
            SetupWave(0, GetWaveId(waveOrder, 0, dataTestFighter), dataTestFighter);
            break;
        case GameMode::DailyChallenger:
        case GameMode::TestWave:
            break;
    }
}
