#pragma once

namespace VMSDK {

// An older family of attribution calls with no milestone filter, kept for tools; the game itself
// sends its milestones through AttributionTracking.
class QZ_Tracking {
public:
    static void OnInterDisplayed();
    static void LogInter(int count);
    static void LogRewardAds(int count);
    static void LogScreenView(int count);
    static void LogSessionStart(int count);
    static void LogPassLevel(int level);
    static void LogPassTutorial();
};

}  // namespace VMSDK
