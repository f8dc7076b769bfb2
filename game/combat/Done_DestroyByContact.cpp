#include "game/combat/Done_DestroyByContact.h"

void Done_DestroyByContact::SetHealthToBoss(float health) {
    OriginalHealth = health;
    currentHealth = health;
}
void Done_DestroyByContact::TakeDamage(float damage) { currentHealth -= damage; }
void Done_DestroyByContact::BreakObject() {}
void Done_DestroyByContact::PlayerDie() {}
void Done_DestroyByContact::RunMethorBoss() {}
void Done_DestroyByContact::RunIMethorInGame() {}
void Done_DestroyByContact::Stop() {}
