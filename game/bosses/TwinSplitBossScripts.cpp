// The twin mini-bosses (ids 25, 26) and the splitting mini-bosses (ids 20, 28).
#include "game/bosses/BossScripts.h"

namespace Bosses {

BaseBoss* AttachTwinOrSplitBoss(sky::GameObject& /*root*/, Done_DestroyByContact& /*body*/, int /*bossId*/) { return nullptr; }

bool IsTwinOrSplitBossBuilt(int /*bossId*/) { return false; }

}  // namespace Bosses
