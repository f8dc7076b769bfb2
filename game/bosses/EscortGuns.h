#pragma once

namespace sky {
class GameObject;
}
class Done_DestroyByContact;
class BOSSLV48;

namespace Bosses {

// The campaign levels (1-based) whose closing boss carries a self-starting escort gun beside its
// own script: BOSSLV48 on the boss of level 48, BOSSLV56 on the boss of level 56.
constexpr int kEscortLevel48 = 48;
constexpr int kEscortLevel56 = 56;

// The boss id that closes campaign level `level` (1-based) in the level data; -1 when the level
// has no boss wave or the data is missing.
int BossOfCampaignLevel(int level);

// Puts the escort gun on the body of boss `bossId` when that boss closes level 48 or 56; answers
// it, or nullptr.
BOSSLV48* AttachEscortGun(sky::GameObject& root, Done_DestroyByContact& body, int bossId);

}  // namespace Bosses
