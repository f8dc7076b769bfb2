// The minion and missile mini-bosses (ids 18, 21) and the thrower mini-bosses (ids 23, 29).
#include "game/bosses/BossScripts.h"

namespace Bosses {

BaseBoss* AttachMinionOrThrowerBoss(sky::GameObject& /*root*/, Done_DestroyByContact& /*body*/, int /*bossId*/) { return nullptr; }

bool IsMinionOrThrowerBossBuilt(int /*bossId*/) { return false; }

}  // namespace Bosses
