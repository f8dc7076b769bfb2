/*
 * Guards the stored cheat switch with the build flag, which is tested first, so a build without
 * the tools neither reads nor writes the store here.
 */
#include "game/devtools/HackMode.h"

#include "game/save/APrefs.h"

namespace Game::Hack {

using Tovrin::Collection::APrefs;

bool HackMode::EnableIn(bool cheatsBuilt) { return cheatsBuilt && APrefs::GetInt(KEY_ENABLE, 0) == 1; }

void HackMode::SetEnableIn(bool cheatsBuilt, bool value) {
    if (!cheatsBuilt) return;
    APrefs::SetInt(KEY_ENABLE, value ? 1 : 0, false);
}

void HackMode::ResetLaunchSwitches() {
    IsDebugDmg = false;
    Debug = false;
    FPS = false;
    RemoveReward = false;
    RaidBossId = false;
    BossId = 0;
}

}  // namespace Game::Hack
