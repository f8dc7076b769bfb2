/*
 * Sets a boss body's health from the current wave and keeps a running flag between start and stop.
 */
#include "game/waves/BossStandIn.h"

#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

void BossStandIn::RunIMethorInGame() {
    auto* body = GetComponent<Done_DestroyByContact>();
    if (body == nullptr) return;
    m_isRunning = true;
    const InfoWave* wave = WaveManager::Instance() != nullptr ? WaveManager::Instance()->InforWave() : nullptr;
    // A wave health of 0 or less counts as not given.
    const float health = wave != nullptr && wave->bossHealth > 0.0f ? wave->bossHealth : fallbackHealth;
    body->SetHealthToBoss(health);
}

void BossStandIn::Stop() { m_isRunning = false; }
