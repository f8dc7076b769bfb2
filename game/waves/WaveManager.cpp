#include "game/waves/WaveManager.h"

#include "game/waves/InfoWave.h"

InfoWave* WaveManager::InforWave() const { return m_inforWave.get(); }
void WaveManager::SetInforWave(InfoWave* info) { m_inforWave = info; }
void WaveManager::Default() { m_isFirstWave = true; }
void WaveManager::SetupWave(Game::Core::GameMode) {}
void WaveManager::TruEnemy() {}
void WaveManager::NextWaveMeteorite() {}
