#include "game/combat/Infomation_of_boss.h"

#include "game/combat/ManageSpawPresent.h"

void Infomation_of_boss::RunIMethorInGame() {
    if (ManageSpawPresent* drops = ManageSpawPresent::Instance()) drops->SetSpawPresentOnBoss(kBossPresentDelay, isMiniBoss);
}

void Infomation_of_boss::Stop() {
    if (ManageSpawPresent* drops = ManageSpawPresent::Instance()) drops->StopSpawPresentOnBoss();
}
