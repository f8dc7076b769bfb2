#pragma once

#include "engine/core/Object.h"
#include "game/collection/Singleton.h"
#include "game/core/GameMode.h"

class InfoWave;

// The wave runner of one level: plays the mode's waves in order, learns when each wave is over
// and calls the level's victory after the last.
class WaveManager : public Tovrin::Collection::Singleton<WaveManager> {
public:
    InfoWave* InforWave() const;
    void SetInforWave(InfoWave* info);
    bool IsFirstWave() const { return m_isFirstWave; }

    // Back to the state before any wave.
    void Default();
    void SetupWave(Game::Core::GameMode mode);
    // An enemy body left play: starts the next wave once the wave's list is empty.
    void TruEnemy();
    void NextWaveMeteorite();

private:
    sky::Ref<InfoWave> m_inforWave;
    bool m_isFirstWave = true;
};
