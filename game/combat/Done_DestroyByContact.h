#pragma once

#include "game/combat/Electric.h"
#include "game/core/IMethorInGame.h"

// The health, damage and contact component of every enemy body: chickens, hatched chicks, eggs,
// meteorites, bosses and boss parts. Bodies are pooled and reused.
class Done_DestroyByContact : public Electric, public IMethorInGame {
public:
    int ID_BOSS = 0;
    int doKhoBoss = 0;
    bool isBoss = false;
    bool ISENEMY = true;
    bool isEnemy = true;
    bool isCanBeDead = true;
    int scoreValue = 0;
    float OriginalHealth = 1000000.0f;

    float CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(float value) { currentHealth = value; }
    void SetHealthToBoss(float health);
    void TakeDamage(float damage);
    void BreakObject();
    void PlayerDie();
    void RunMethorBoss();

    void RunIMethorInGame() override;
    void Stop() override;

private:
    float currentHealth = 0.0f;
};
