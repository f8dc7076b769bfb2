/*
 * Passes a boss body's start and stop on to the drop manager, and does nothing when there is none.
 * The start hands over a 2.5 s base delay and the mini-boss flag that AttachTo derived from the
 * boss id.
 */
#include "game/combat/Infomation_of_boss.h"

#include "engine/core/GameObject.h"
#include "game/bosses/BossTables.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/ManageSpawPresent.h"

Infomation_of_boss* Infomation_of_boss::AttachTo(sky::GameObject& root, Done_DestroyByContact& body, int id) {
    auto* marker = root.AddComponent<Infomation_of_boss>();
    marker->isMiniBoss = id >= Bosses::kFirstMiniBoss;
    body.myInfoBoss = marker;
    return marker;
}

void Infomation_of_boss::RunIMethorInGame() {
    if (ManageSpawPresent* drops = ManageSpawPresent::Instance()) drops->SetSpawPresentOnBoss(kBossPresentDelay, isMiniBoss);
}

void Infomation_of_boss::Stop() {
    if (ManageSpawPresent* drops = ManageSpawPresent::Instance()) drops->StopSpawPresentOnBoss();
}
