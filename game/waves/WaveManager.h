#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/collection/Singleton.h"
#include "game/core/GameMode.h"
#include "game/data/WaveType.h"

class InfoWave;
class Controler_Alpha;
class DefaultFormation;
class BOSS;
class InstantiateMeteorite;

namespace Game::Save {
class EndlessSave;
}  // namespace Game::Save

namespace Game::Core {
struct DifficultConfig;
}
namespace Game::Data {
struct TempLevelData;
}

// The wave runner of one level: plays the mode's waves in order, learns when each wave is over
// and calls the level's victory after the last.
class WaveManager : public Tovrin::Collection::Singleton<WaveManager> {
public:
    static constexpr int kFormationCount = 52;
    static constexpr float SCALE_BASIC = 0.72f;
    static constexpr float TIME_DELAY_METHOR = 1.0f;
    static constexpr float kFirstWaveSpawnDelay = 5.0f;
    static constexpr float kFirstWaveSpawnDelayLevel60 = 7.0f;
    static constexpr int kEndlessWaveCount = 6;

    // Scene values.
    sky::Ref<Controler_Alpha> titleText;
    const Game::Core::DifficultConfig* difficultConfig = nullptr;
    const Game::Data::TempLevelData* dataCampaign = nullptr;
    const Game::Data::TempLevelData* dataBoss = nullptr;
    const Game::Data::TempLevelData* dataTestFighter = nullptr;
    // The formation scripts by formation id (entry 0 unused); a behaviour that is an IType_Of_Wave.
    std::array<sky::Ref<sky::Behaviour>, kFormationCount + 1> formations{};
    // Flies the waves whose formation has no script of its own.
    sky::Ref<DefaultFormation> defaultFormation;
    sky::Ref<BOSS> boss;

    InfoWave* InforWave() const;
    void SetInforWave(InfoWave* info);
    bool IsFirstWave() const { return m_isFirstWave; }
    int WaveOrder() const { return waveOrder; }
    int WaveCount() const { return waveCount; }
    Game::Data::WaveType waveType() const { return m_waveType; }
    // The runner called the level's victory after its last wave (until the next mode setup).
    bool IsLevelCleared() const { return m_isLevelCleared; }
    // The items of the current wave, in start order (empty between waves).
    int ItemCount() const { return static_cast<int>(listMethor.size()); }

    // Back to the state before any wave.
    void Default();
    void SetupWave(Game::Core::GameMode mode);
    // An enemy body left play: starts the next wave once the wave's list is empty.
    void TruEnemy();
    void NextWaveMeteorite();
    void BeginWave();

    void Update() override;

private:
    void SetupDataWave(int id, const Game::Data::TempLevelData* data);
    void SetupEndless();
    static int EndlessWaveNumber();
    int GetWaveId(int index, int level, const Game::Data::TempLevelData* data);
    void SetupWave(int level, int index, const Game::Data::TempLevelData* data);
    void SetupEndlessWave(const Game::Save::EndlessSave& endless);
    void SetupBasicWave(int level, int index, const Game::Data::TempLevelData* data);
    void SetupMeteoriteWave(int level, int index, const Game::Data::TempLevelData* data);
    void SetupBossWave(int level, int index, const Game::Data::TempLevelData* data);
    void AddItem(sky::Behaviour* item);
    void SpawnWave();
    void NextWave();
    void EndWave();
    void SetupNextWave();
    sky::Routine IE_SpawnWave();
    sky::Routine IE_DelayShowParameter(float seconds);

    sky::Ref<InfoWave> m_inforWave;
    Game::Data::WaveType m_waveType = Game::Data::WaveType::Basic;
    std::vector<sky::Ref<sky::Behaviour>> listMethor;
    sky::RoutineHandle spawnRoutine;
    bool m_isFirstWave = true;
    int waveCount = 0;
    int waveOrder = 0;
    // The wave's bodies are out: an empty list from now on ends the wave.
    bool m_waveSpawned = false;
    // The wave has nothing that can end it (no bodies, or a kind of wave not in the game): it ends
    // once its items have started.
    bool m_endAfterItems = false;
    bool m_itemsStarted = false;
    // A wave is being wound up; bodies leaving meanwhile do not end it again.
    bool m_isEnding = false;
    bool m_isLevelCleared = false;
    // The wave was set up before the first-play tutorial was done; it begins when it is.
    bool m_waitingForTutorial = false;

public:
    // The meteorite spawner of the level's showers.
    sky::Ref<InstantiateMeteorite> meteoriteController;
};
