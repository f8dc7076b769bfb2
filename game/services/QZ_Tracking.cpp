/*
 * Sends named progress and ad events to the attribution SDK, building counted names by appending
 * the number to a fixed prefix. The QZ_Interface members defined here pair an analytics event with
 * its attribution event, and two of them first consult and update a stored number that decides
 * whether anything is sent.
 */
#include "game/services/QZ_Tracking.h"

#include <string>

#include "engine/core/PrefStore.h"
#include "engine/sdk/Sdk.h"
#include "game/services/AnalyticsTracking.h"
#include "game/services/QZ_Control.h"

namespace VMSDK {

namespace {

void Track(const std::string& name) { sky::Sdk::AttributionSdk().TrackEvent(name); }

}  // namespace

void QZ_Tracking::OnInterDisplayed() { Track("af_inters_displayed"); }
void QZ_Tracking::LogInter(int count) { Track("af_inters_" + std::to_string(count)); }
void QZ_Tracking::LogRewardAds(int count) { Track("af_rv_" + std::to_string(count)); }
void QZ_Tracking::LogScreenView(int count) { Track("af_screen_view_" + std::to_string(count)); }
void QZ_Tracking::LogSessionStart(int count) { Track("af_session_start_" + std::to_string(count)); }
void QZ_Tracking::LogPassLevel(int level) { Track("af_pass_level_" + std::to_string(level)); }
void QZ_Tracking::LogPassTutorial() { Track("af_pass_tutorial"); }

void QZ_Interface::LogEvent(const std::string& name) { VMNetWork::AnalyticsTracking::LogEvent(name); }

void QZ_Interface::LogFinishTutorial() {
    LogEvent("finish_tutorial");
    QZ_Tracking::LogPassTutorial();
}

void QZ_Interface::LogPassLevel(int level) {
    sky::PrefStore& prefs = sky::PrefStore::Current();
    // Only a level above the stored one goes on, so replays send nothing. After a jump from 9 to
    // 12, level 10 no longer sends its event.
    if (prefs.GetInt("newestLevel", 0) >= level) return;
    prefs.SetInt("newestLevel", level);
    prefs.Save();
    if (level <= 10 || level == 20 || level == 30 || level == 50) {
        LogEvent("pass_level_" + std::to_string(level));
        QZ_Tracking::LogPassLevel(level);
    }
}

void QZ_Interface::LogSessionStart() {
    sky::PrefStore& prefs = sky::PrefStore::Current();
    const int s = prefs.GetInt("session_start", 0);
    prefs.SetInt("session_start", s + 1);
    prefs.Save();
    // `s` is the count before this session: 2 is the third session and sends "session_start_3", 5
    // sends "session_start_6".
    if (s >= 2 && s <= 5) {
        LogEvent("session_start_" + std::to_string(s + 1));
        QZ_Tracking::LogSessionStart(s + 1);
    }
}

}  // namespace VMSDK
