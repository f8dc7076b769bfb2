/*
 * Checks which attribution and analytics calls lead to an SDK event, by calling the game's static
 * logging methods and then reading what the simulated SDKs recorded. Attribution events are read
 * from the list SimAttribution keeps, analytics events from the SdkEventLog entries marked as
 * delivered. The counters behind the milestones live in the preference store, so a test can write
 * them first to stand for earlier launches and read them afterwards. Analytics needs a live
 * component whose dependency check has passed, so those tests create it and step the engine until
 * the check is over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/sdk/SdkEventLog.h"
#include "engine/sdk/SimAnalytics.h"
#include "engine/sdk/SimAttribution.h"
#include "game/services/AnalyticsTracking.h"
#include "game/services/AttributionTracking.h"
#include "game/services/QZ_Control.h"
#include "tests/game/save/save_fixture.h"

namespace {

using VMNetWork::AnalyticsTracking;
using VMNetWork::AttributionTracking;

class AttributionTest : public savetest::SaveTest {
protected:
    // Hands out the SDK's live list, not a copy, so a size taken before a call has to be stored by
    // value to be compared afterwards.
    static const std::vector<std::string>& Sent() { return sky::SimAttribution::Get().events(); }

    // Calls `count` n times (n = 1..times) and returns the n after which an event went out, with
    // the names sent.
    static std::vector<int> FiringCounts(int times, const std::function<void(int)>& call, std::vector<std::string>& names) {
        std::vector<int> fired;
        for (int n = 1; n <= times; ++n) {
            const size_t before = Sent().size();
            call(n);
            if (Sent().size() > before) {
                fired.push_back(n);
                // Everything the call appended is copied. A call that sent two events adds one
                // count but two names, so the comparison of names would show it.
                names.insert(names.end(), Sent().begin() + static_cast<long>(before), Sent().end());
            }
        }
        return fired;
    }

    // Analytics events the SDK delivered, by name.
    static std::vector<std::string> DeliveredAnalytics() {
        std::vector<std::string> names;
        for (const sky::SdkEvent& e : sky::SdkEventLog::Get().Find("analytics", "call", "log_event")) {
            // An entry without a delivered flag counts as not delivered, so calls that were logged
            // but went nowhere stay out of the result.
            if (e.args.value("delivered", false)) names.push_back(e.args.value("event", std::string()));
        }
        return names;
    }

    // One step lets the new component begin its start-up. It does not wait for a delayed
    // dependency check, so callers that need analytics ready step further.
    AnalyticsTracking* StartAnalytics() {
        auto* tracking = sky::GameObject::Create("AnalyticsTracking")->AddComponent<AnalyticsTracking>();
        Step();
        return tracking;
    }
};

TEST_F(AttributionTest, EachMilestoneSeriesFiresAtItsCountsOnly) {
    struct Series {
        const char* name;
        const char* key;  // the stored counter, or null for the passed levels
        // The argument is the running number of the call. The passed levels take it as the level,
        // while the other series ignore it and rely on their stored counter.
        std::function<void(int)> call;
        std::vector<int> counts;
        std::string prefix;
    };
    const std::vector<int> ads = {1, 3, 5, 10, 20, 30, 50};
    const std::vector<Series> series = {
        {"interstitials", AttributionTracking::INTER_KEY, [](int) { AttributionTracking::LogInter(); }, ads, "af_inters_"},
        {"rewarded", AttributionTracking::REWARD_KEY, [](int) { AttributionTracking::LogRewardAds(); }, ads, "af_rv_"},
        {"passed levels", nullptr, [](int n) { AttributionTracking::LogPassLevel(n); },
         {1, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 60}, "af_pass_level_"},
        {"sessions", AttributionTracking::SESSION_KEY, [](int) { AttributionTracking::LogSessionStart(); },
         {1, 2, 3, 4, 5, 10}, "af_session_start_"},
    };
    for (const Series& s : series) {
        SCOPED_TRACE(s.name);
        std::vector<std::string> names;
        // 80 calls go well past the last milestone of each series, 60 for the levels and 50 for
        // the ads, so an event repeating beyond the end would be caught.
        EXPECT_EQ(FiringCounts(80, s.call, names), s.counts);
        std::vector<std::string> expected;
        for (int n : s.counts) expected.push_back(s.prefix + std::to_string(n));
        EXPECT_EQ(names, expected);
        if (s.key != nullptr) {
            // The store counts calls without an event too, and goes on after the last milestone,
            // so 80 calls leave 80.
            EXPECT_EQ(Prefs().GetInt(s.key), 80);
        }
    }
    // One series never moves another's counter.
    EXPECT_EQ(Prefs().GetInt(AttributionTracking::INTER_KEY), 80);
    EXPECT_EQ(Prefs().GetInt(AttributionTracking::REWARD_KEY), 80);
}

TEST_F(AttributionTest, CountersCarryAcrossLaunchesAndAreFlushedWithTheirEvent) {
    // Launches 1 to 8 happened before; the store was written by those runs.
    Prefs().SetInt(AttributionTracking::SESSION_KEY, 8);
    // With 2 stored, one call reaches the milestone 3, whereas a count restarting at zero would
    // send af_inters_1.
    Prefs().SetInt(AttributionTracking::INTER_KEY, 2);
    Prefs().Save();
    AttributionTracking::LogSessionStart();
    EXPECT_TRUE(Sent().empty()) << "launch 9";
    AttributionTracking::LogSessionStart();
    AttributionTracking::LogInter();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"af_session_start_10", "af_inters_3"}));
    // A kill right now loses nothing: the counts already reached the disk.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_EQ(Prefs().GetInt(AttributionTracking::SESSION_KEY), 10);
    EXPECT_EQ(Prefs().GetInt(AttributionTracking::INTER_KEY), 3);
}

TEST_F(AttributionTest, AdRevenueNamesTheMediatingPlatformAndTheFormat) {
    // The two calls differ in both tag and format, so a fixed value for either would fail on one
    // of the reports.
    AttributionTracking::LogAdRevenue("NetA", AttributionTracking::kMediationTag, 0.0125, "USD", "INTER");
    AttributionTracking::LogAdRevenue("NetB", AttributionTracking::kSecondNetworkTag, 0.5, "USD", "APPOPEN");
    const auto& reports = sky::SimAttribution::Get().revenueReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].network, "NetA");
    EXPECT_EQ(reports[0].platform, sky::MediationPlatform::Mediation);
    EXPECT_DOUBLE_EQ(reports[0].revenue, 0.0125);
    EXPECT_EQ(reports[0].currency, "USD");
    EXPECT_EQ(reports[0].extra.at("ad_type"), "INTER");
    EXPECT_EQ(reports[1].platform, sky::MediationPlatform::SecondNetwork);
    EXPECT_EQ(reports[1].extra.at("ad_type"), "APPOPEN");
}

TEST_F(AttributionTest, AnalyticsEventsBeforeTheDependencyCheckAreDroppedNotQueued) {
    // The latency keeps the check pending after the single step in StartAnalytics, so both early
    // calls fall before its end. The 40 further steps outlast it.
    sky::SimAnalytics::Get().checkLatency = {30, 0.0};
    AnalyticsTracking* tracking = StartAnalytics();
    EXPECT_FALSE(tracking->isInitAnalytics);
    AnalyticsTracking::LogEvent("early_event");
    AnalyticsTracking::LogAdImpression("mediation", "NetA", "unit", "INTER", 0.01);
    Step(40);
    ASSERT_TRUE(tracking->isInitAnalytics);
    EXPECT_EQ(tracking->dependencyStatus, sky::DependencyStatus::Available);
    EXPECT_TRUE(DeliveredAnalytics().empty()) << "what came early is gone, not sent late";
    EXPECT_EQ(sky::SimAnalytics::Get().sentCount(), 0);

    AnalyticsTracking::LogAdImpression("mediation", "NetA", "unit", "INTER", 0.01);
    // Stops on an empty result, because back() on an empty list is undefined. The last entry
    // belongs to this call even if the log also holds the early ones.
    ASSERT_EQ(DeliveredAnalytics(), (std::vector<std::string>{"ad_impression"}));
    const auto calls = sky::SdkEventLog::Get().Find("analytics", "call", "log_event");
    const auto& params = calls.back().args["params"];
    EXPECT_EQ(params["ad_platform"], "mediation");
    EXPECT_EQ(params["ad_source"], "NetA");
    EXPECT_EQ(params["ad_unit_name"], "unit");
    EXPECT_EQ(params["ad_format"], "INTER");
    EXPECT_DOUBLE_EQ(params["value"].get<double>(), 0.01);
    EXPECT_EQ(params["currency"], "USD");
}

TEST_F(AttributionTest, AFailedDependencyCheckKeepsAnalyticsOffForTheRun) {
    // The same values make events and properties go out in the campaign test below. Without them
    // the empty results here would prove nothing.
    Prefs().SetInt(AnalyticsTracking::PURCHASE_CAMPAIGN_KEY, 1);
    Prefs().SetString(AnalyticsTracking::NETWORK_KEY, "x");
    sky::SimAnalytics::Get().status = sky::DependencyStatus::UnavailableMissing;
    AnalyticsTracking* tracking = StartAnalytics();
    Step(40);
    EXPECT_FALSE(tracking->isInitAnalytics);
    EXPECT_EQ(tracking->dependencyStatus, sky::DependencyStatus::UnavailableMissing);
    AnalyticsTracking::LogEvent("late_event");
    // Called directly after the failed check, so the method itself has to hold back and not just
    // the start-up path.
    tracking->CheckAndSetUserProperty();
    EXPECT_TRUE(DeliveredAnalytics().empty());
    EXPECT_TRUE(sky::SimAnalytics::Get().userProperties().empty());
    // The sent mark must stay unset because no event went out. Set too early, it would keep the
    // event from a later run as well.
    EXPECT_FALSE(Prefs().HasKey(AnalyticsTracking::PURCHASE_SENT_KEY));
    EXPECT_TRUE(LogContains("unavailable_missing"));
}

TEST_F(AttributionTest, CampaignEventsGoOutOnceAndThePropertiesOnEveryStart) {
    Prefs().SetInt(AnalyticsTracking::PURCHASE_CAMPAIGN_KEY, 1);
    Prefs().SetInt(AnalyticsTracking::ROAS_CAMPAIGN_KEY, 1);
    Prefs().SetString(AnalyticsTracking::NETWORK_KEY, "x");
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        sky::SdkEventLog::Get().Clear();
        sky::GameObject* holder = sky::GameObject::Create("AnalyticsTracking");
        holder->AddComponent<AnalyticsTracking>();
        Step(40);
        EXPECT_EQ(sky::SimAnalytics::Get().userProperties().at("purchase_campaign_user"), "x");
        EXPECT_EQ(sky::SimAnalytics::Get().userProperties().at("roas_campaign_user"), "x");
        // The property map is not cleared between the passes, so its values alone could stem from
        // the first start. A count of 2 in the freshly cleared log proves that both were set
        // again.
        EXPECT_EQ(sky::SdkEventLog::Get().Count("analytics", "call", "set_user_property"), 2);
        if (start == 1) {
            EXPECT_EQ(DeliveredAnalytics(), (std::vector<std::string>{"campaign_purchase", "campaign_roas"}));
            const auto calls = sky::SdkEventLog::Get().Find("analytics", "call", "log_event");
            EXPECT_EQ(calls.front().args["params"]["campaign_network"], "x");
        } else {
            EXPECT_TRUE(DeliveredAnalytics().empty());
        }
        EXPECT_EQ(Prefs().GetInt(AnalyticsTracking::PURCHASE_SENT_KEY), 1);
        EXPECT_EQ(Prefs().GetInt(AnalyticsTracking::ROAS_SENT_KEY), 1);
        // The next launch: this run's front goes with its object.
        sky::GameObject::Destroy(holder);
        // Without the removal and this frame the next component would meet a live front and remove
        // itself, as the test of the later copy shows.
        Step();
    }
}

TEST_F(AttributionTest, ALaterCopyOfTheFrontRemovesItself) {
    AnalyticsTracking* first = StartAnalytics();
    sky::GameObject* copy = sky::GameObject::Create("copy");
    copy->AddComponent<AnalyticsTracking>();
    Step(2);
    EXPECT_EQ(AnalyticsTracking::current(), first);
    // One check for two components means that the copy left without starting its own.
    EXPECT_EQ(sky::SdkEventLog::Get().Count("analytics", "call", "check_dependencies"), 1);
}

TEST_F(AttributionTest, TheOlderEventFamilyKeepsItsOwnCounters) {
    StartAnalytics();
    Step(40);
    sky::SdkEventLog::Get().Clear();
    // Level 1 sends once and its repeat nothing, 11 has no event, 20 sends again, and 12 lies
    // below the stored 20 and leaves it as it is.
    for (int level : {1, 1, 11, 20, 12}) VMSDK::QZ_Interface::LogPassLevel(level);
    // Seven calls send at 3, 4, 5 and 6, while AttributionTracking sends at 1 to 5 and at 10, so a
    // mix-up of the two milestone sets would show.
    for (int i = 0; i < 7; ++i) VMSDK::QZ_Interface::LogSessionStart();
    EXPECT_EQ(DeliveredAnalytics(), (std::vector<std::string>{"pass_level_1", "pass_level_20", "session_start_3",
                                                              "session_start_4", "session_start_5", "session_start_6"}));
    EXPECT_EQ(Prefs().GetInt("newestLevel"), 20);
    EXPECT_EQ(Prefs().GetInt("session_start"), 7);
}

}  // namespace
