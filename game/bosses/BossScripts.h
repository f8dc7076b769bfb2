#pragma once

namespace sky {
class GameObject;
}
class BaseBoss;
class Done_DestroyByContact;

namespace Bosses {

// Puts the boss script of `bossId` on a boss body's object, with its authored records, shoot
// points, bullet pictures and sounds, and files it in the body's dispatch slot of that id. A boss
// whose attacks are not built gets the unarmed script that only takes hits.
BaseBoss* AttachScript(sky::GameObject& root, Done_DestroyByContact& body, int bossId);
// Whether a boss id has its attacks in this build.
bool IsBuilt(int bossId);

// Each family of bosses puts the scripts of its own ids on their bodies (and adds the parts, points
// and looks they need); they answer nullptr for an id that is not theirs or not built yet.
// Ids 5..15: the bullet-pattern bosses and LV24 (PatternBossScripts.cpp).
BaseBoss* AttachPatternBoss(sky::GameObject& root, Done_DestroyByContact& body, int bossId);
bool IsPatternBossBuilt(int bossId);
// Ids 20, 25, 26, 28: the twin and splitting mini-bosses (TwinSplitBossScripts.cpp).
BaseBoss* AttachTwinOrSplitBoss(sky::GameObject& root, Done_DestroyByContact& body, int bossId);
bool IsTwinOrSplitBossBuilt(int bossId);
// Ids 18, 21, 23, 29: the minion, missile and thrower mini-bosses (MinionThrowerBossScripts.cpp).
BaseBoss* AttachMinionOrThrowerBoss(sky::GameObject& root, Done_DestroyByContact& body, int bossId);
bool IsMinionOrThrowerBossBuilt(int bossId);
// Ids 16, 17, 19, 22, 24, 27: the saw, bomb, aiming and laser mini-bosses (SawAimLaserBossScripts.cpp).
BaseBoss* AttachSawAimOrLaserBoss(sky::GameObject& root, Done_DestroyByContact& body, int bossId);
bool IsSawAimOrLaserBossBuilt(int bossId);

}  // namespace Bosses
