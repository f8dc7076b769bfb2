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

}  // namespace Bosses
