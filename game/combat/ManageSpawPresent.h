#pragma once

#include <array>

#include "engine/core/Math.h"
#include "game/collection/Singleton.h"

class Done_DestroyByContact;

// The drop manager of a level: timed presents, presents and drumstick coins at kills, the power
// present of the P booster.
class ManageSpawPresent : public Tovrin::Collection::Singleton<ManageSpawPresent> {
public:
    // The present that will drop came from the P booster.
    bool IsPowBuy = false;

    void SetSoGiayDemDeRaQua();
    void SetCountEnemytoSpawPow();
    void DemGiayRaQua_();
    // An enemy body died: presents and drumsticks by its rolls.
    void SpawPresenOnKillEnemy(Done_DestroyByContact& body);
    void ThaDuiGa(sky::Vec3 position);
    void ThaNhieuDuiGa(sky::Vec3 position, int count);
    // A wave's bodies were spawned.
    void Spaw();

    // Damage factor per fighter index, read by the player bullets and the lightning beam; a
    // fighter introduction raises its fighter's entry.
    std::array<float, 7> DameGivePresentToIntroduce{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

    // The gem shower (a developer cheat).
    void ShowGemEgect();
};
