#pragma once

#include <string>

namespace VMNetWork {

// Milestone events for the attribution SDK: launches and passed campaign levels.
class AttributionTracking {
public:
    static constexpr const char* SESSION_KEY = "SessionStartCount";

    // Counts the launch in the stored "SessionStartCount" and sends the milestone event for the
    // 1st to 5th and the 10th launch.
    static void LogSessionStart();
    // Sends the milestone event when `level` passed levels is one of the tracked counts.
    static void LogPassLevel(int level);

    static std::string SessionEventName(int count) { return "session_start_" + std::to_string(count); }
    static std::string PassLevelEventName(int level) { return "pass_level_" + std::to_string(level); }
};

}  // namespace VMNetWork
