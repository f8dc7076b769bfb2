// The saw and bomb (ids 24, 27), aiming (ids 17, 22) and laser (ids 16, 19) mini-bosses.
#include "game/bosses/BossScripts.h"

namespace Bosses {

BaseBoss* AttachSawAimOrLaserBoss(sky::GameObject& /*root*/, Done_DestroyByContact& /*body*/, int /*bossId*/) { return nullptr; }

bool IsSawAimOrLaserBossBuilt(int /*bossId*/) { return false; }

}  // namespace Bosses
