#pragma once

#include "engine/debug/DebugGui.h"

namespace Game::Hack {

// The cheat tools (the home panel, the in-level keys and buttons) exist in development builds
// only, the same builds that carry the developer window. A player's build has no way in: no
// hidden buttons, no panel, and the stored cheat switch reads off.
inline constexpr bool kCheatsBuilt = sky::DebugGui::kCompiledIn;

// The developer switches. Hack mode itself is kept in the preference store and survives restarts
// and the panel's data reset; the others last for one launch. With every switch off the game plays
// as for any player.
class HackMode {
public:
    static constexpr const char* KEY_ENABLE = "PopupHack_HackMode_Enable";

    // Read from the store on every call (1 is on); a write stores 1 or 0 without a flush.
    static bool Enable() { return EnableIn(kCheatsBuilt); }
    static void SetEnable(bool value) { SetEnableIn(kCheatsBuilt, value); }
    // The same for a build with or without the cheat tools: without them the switch reads off
    // whatever the store holds, and a write changes nothing.
    static bool EnableIn(bool cheatsBuilt);
    static void SetEnableIn(bool cheatsBuilt, bool value);

    // Every hit on an enemy body logs its damage.
    static inline bool IsDebugDmg = false;
    // Logging on and the panel's debug object shown.
    static inline bool Debug = false;
    // Mirrored in the panel's toggle only.
    static inline bool FPS = false;
    // Rewarded ads pay at once without showing.
    static inline bool RemoveReward = false;
    // The daily challenge fights BossId instead of the day's raid boss.
    static inline bool RaidBossId = false;
    static inline int BossId = 0;

    // Back to the launch state of the one-launch switches (tests, a fresh launch).
    static void ResetLaunchSwitches();
};

}  // namespace Game::Hack
