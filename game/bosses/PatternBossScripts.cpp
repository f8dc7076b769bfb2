// The bullet-pattern bosses (ids 6..15) and LV24 (id 5).
#include "game/bosses/BossScripts.h"

namespace Bosses {

BaseBoss* AttachPatternBoss(sky::GameObject& /*root*/, Done_DestroyByContact& /*body*/, int /*bossId*/) { return nullptr; }

bool IsPatternBossBuilt(int /*bossId*/) { return false; }

}  // namespace Bosses
