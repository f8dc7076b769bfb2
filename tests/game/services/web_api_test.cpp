/*
 * Drives the game's web client against a real HTTP server running on loopback inside the test
 * process. The server thread records what arrives and gives the answer the test picked, while the
 * test thread steps engine frames until no request is in flight and then compares requests, stored
 * preferences, component values and log lines. Both threads share the request list and the chosen
 * answers, so these sit behind one mutex. The settings have to be in place before the client is
 * first woken, because starting it sends the notice and the first configuration request.
 * Components that should react to an arriving configuration must exist before that too.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <iterator>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/NetSettings.h"
#include "engine/platform/Device.h"
#include "game/data/CurrencyType.h"
#include "game/services/LogManager.h"
#include "game/services/NetManager.h"
#include "game/services/QZ_Control.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSetting.h"
#include "tests/game/save/save_fixture.h"

namespace {

using VMNetWork::NetBehavior;
using VMNetWork::NetManager;
using VMNetWork::RemoteConfigManager;
using VMNetWork::RemoteSetting;

// Travels as the access-key header on the configuration and notice requests; the local server
// answers 403 to a configuration request carrying anything else.
constexpr const char* kAccessKey = "3f2c1a9e-7b41-4d0c-9a51-6e2f0b8d4c17";
// Travels in the logger address as the apikey query parameter, not as a header.
constexpr const char* kLoggerKey = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

// One request the local server took.
struct Seen {
    // Everything is copied out of the request, because the httplib request object ends with its
    // handler while tests read these fields much later.
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    httplib::Params params;
    // A header that was not sent reads as an empty string, so comparing with "" is how a test
    // shows that a header is absent.
    std::string Header(const char* name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// The maker's web API on 127.0.0.1: remote configuration, user notice and a logger, with the
// configuration answer chosen by the test.
class LocalApi {
public:
    // Kept an aggregate so tests can write {status, body, delayMs} in braces; the order of the
    // fields matters to those initializers.
    struct Answer {
        int status = 200;
        std::string body;
        int delayMs = 0;
    };

    // Routes are registered before the port is bound and the listening thread starts, so no
    // request can meet a server without its handlers.
    LocalApi() {
        m_server.Get("/api/remote_config.jsp", [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                // The lock covers recording the request and copying the answer, and is released
                // before the wait below. Holding it through a 2000 ms delay would block Requests
                // and SetConfigAnswer on the test thread for as long.
                std::lock_guard<std::mutex> lock(m_mutex);
                Take(req);
                answer = m_config;
            }
            // Sleeps in 5 ms slices instead of once, so that a handler still waiting notices
            // m_stopping. A 2000 ms answer is up to 400 slices, and the destructor need not sit
            // through the rest of them.
            for (int waited = 0; waited < answer.delayMs && !m_stopping; waited += 5) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // Checked after Take, so a refused request still appears in Requests. The chosen
            // status and body are ignored in that case.
            if (req.get_header_value("access-key") != kAccessKey) {
                res.status = 403;
                res.set_content(R"({"code":"403","msg":"bad access key","data":null})", "application/json");
                return;
            }
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        });
        // One handler serves both POST routes, so m_postStatus decides the answer to the user
        // notice as well as to telemetry.
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            int status = 200;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                Take(req);
                status = m_postStatus;
            }
            res.status = status;
            res.set_content(status == 200 ? R"({"code":"200","msg":"ok"})" : R"({"code":"500","msg":"down"})",
                            "application/json");
        };
        m_server.Post("/api/user.jsp", record);
        m_server.Post("/log/collect", record);
        // Binding happens here and not in the thread, so m_port is set before Host can be called
        // and is not written again.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Gives the listening thread up to 400 x 5 ms = 2 s to come up before the first test
        // request.
        for (int i = 0; i < 400 && !m_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The order matters: the flag frees a handler that is still delaying its answer, stop ends
    // listen_after_bind, and then the thread can be joined. A std::thread destroyed while still
    // joinable would terminate the process.
    ~LocalApi() {
        m_stopping = true;
        m_server.stop();
        m_thread.join();
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // Applies to requests that arrive from now on; one already being delayed holds its own copy of
    // the earlier answer.
    void SetConfigAnswer(Answer answer) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_config = std::move(answer);
    }
    void SetPostStatus(int status) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_postStatus = status;
    }
    // Returns copies in order of arrival, so the caller can read them without the lock. The list
    // is not cleared during a test, so counts include the requests made at start. The path is
    // compared without its query, which is found in params.
    std::vector<Seen> Requests(const std::string& path) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Seen> out;
        for (const Seen& s : m_seen) {
            if (s.path == path) out.push_back(s);
        }
        return out;
    }

private:
    // The caller must hold m_mutex; it is not taken here because both handlers already have it.
    void Take(const httplib::Request& req) { m_seen.push_back(Seen{req.method, req.path, req.body, req.headers, req.params}); }

    httplib::Server m_server;
    std::thread m_thread;
    // Atomic because the delay loop reads it outside m_mutex while the destructor writes it.
    std::atomic<bool> m_stopping{false};
    // Mutable so that the const Requests can lock it.
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
    // Until a test chooses otherwise the server sends a valid envelope with an empty record, which
    // leaves the client on the record defaults.
    Answer m_config{200, R"({"code":"200","msg":"ok","data":{}})", 0};
    int m_postStatus = 200;
    int m_port = 0;
};

// A port with nothing listening.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still zero, which asks the system to pick a free one; getsockname then
    // reads back the number chosen.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // The socket was bound but listen was not called, and after the close a connection to this
    // port is refused.
    close(fd);
    return ntohs(addr.sin_port);
}

// Counts its own Update calls. Compared with the growth of Time::frameCount over the same span, it
// shows whether frames kept running while a request was pending.
class Counter : public sky::Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

constexpr int kMaxFrames = 3000;  // with a 5 ms socket wait per step: at most 15 s

class WebApiTest : public savetest::SaveTest {
protected:
    // Points the client at the local server through the same settings the game reads. It does not
    // start the client, so a test can still change or clear them first.
    void SetUp() override {
        SaveTest::SetUp();
        sky::Http::Get().UseCurl();
        sky::Http::Get().SetPollWaitMs(5);
        sky::NetSettings& settings = sky::NetSettings::Get();
        settings.Set(NetManager::kApiHostKey, api.Host());
        settings.Set(NetManager::kAccessKeyKey, kAccessKey);
        // This setting holds the whole logger address with its path; the client appends the apikey
        // query to it.
        settings.Set(NetManager::kLoggerHostKey, api.Host() + "/log/collect");
        settings.Set(NetManager::kLoggerApiKeyKey, kLoggerKey);
    }

    // Wakes the client (notice and configuration request go out) and waits until both are answered.
    NetBehavior* StartClient() {
        NetBehavior* net = NetBehavior::Instance();
        EXPECT_TRUE(engine->StepUntil([] { return sky::Http::Get().InFlight() == 0; }, kMaxFrames));
        return net;
    }
    // The component joins the client's arrival event when it is added. Add it before StartClient
    // if it should receive the first configuration.
    RemoteSetting* AddRemoteSetting() {
        return sky::GameObject::Create("RemoteSetting")->AddComponent<RemoteSetting>();
    }
    void AwaitIdle() { EXPECT_TRUE(engine->StepUntil([] { return sky::Http::Get().InFlight() == 0; }, kMaxFrames)); }
    // Asks for the configuration again and waits for the answer.
    void Refetch() {
        NetManager::Instance().LoadRemoteConfig("");
        AwaitIdle();
    }
    // A stored configuration from an earlier run with one value changed.
    static void StoreStepRate(int stepRate) {
        VMNetWork::RemoteConfigData stored;
        // The other fields keep their defaults, so the stored text is a complete record and not a
        // fragment.
        stored.data.stepRate = stepRate;
        sky::PrefStore::Current().SetString(RemoteConfigManager::REMOTE_CONFIG_KEY, sky::Json::Write(stored));
    }
    // Reads the preference text itself and not the component, so it shows what a later run would
    // load. Text that does not parse fails the test.
    static int StoredStepRate() {
        VMNetWork::RemoteConfigData stored;
        EXPECT_TRUE(sky::Json::Read(sky::PrefStore::Current().GetString(RemoteConfigManager::REMOTE_CONFIG_KEY), stored));
        return stored.data.stepRate;
    }
    // Looks through the lines captured so far, so it belongs after the last request of a test.
    void ExpectNoSecretsLogged() const {
        for (const std::string& line : logLines) {
            EXPECT_EQ(line.find(kAccessKey), std::string::npos) << line;
            EXPECT_EQ(line.find(kLoggerKey), std::string::npos) << line;
        }
    }
    // Takes ordered_json because it keeps the document's order; plain nlohmann::json sorts its
    // keys and would hide a change of order.
    static std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
        std::vector<std::string> keys;
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    LocalApi api;
};

TEST_F(WebApiTest, StartingSendsTheNoticeAndAppliesTheRemoteConfiguration) {
    // Set before the client starts, because the notice is built during the start.
    sky::Device::Get().info().timeZone = "Europe/Lisbon";
    api.SetConfigAnswer({200, R"({"code":"200","msg":"ok","data":{"stepRate":4,"CountNumberDie_StartOffer":2}})", 0});
    RemoteSetting* remote = AddRemoteSetting();
    StartClient();
    EXPECT_EQ(remote->Step_Rate(), 4) << "copied as soon as it arrived";
    EXPECT_EQ(remote->FirstShow_StartOffer(), 2);
    EXPECT_EQ(remote->FirstShow_GreatOffer(), 3) << "absent keys take the record defaults";
    EXPECT_EQ(StoredStepRate(), 4);

    const std::string id = sky::Device::Get().DeviceId();
    const auto config = api.Requests("/api/remote_config.jsp");
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].Header("access-key"), kAccessKey);
    EXPECT_EQ(config[0].params.find("player_id")->second, id);
    EXPECT_EQ(config[0].params.find("environment")->second, "RELEASED");
    EXPECT_EQ(config[0].params.count("key"), 0u);

    const auto notices = api.Requests("/api/user.jsp");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Header("access-key"), kAccessKey);
    EXPECT_EQ(notices[0].Header("Content-Type"), "application/json");
    auto body = nlohmann::ordered_json::parse(notices[0].body);
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"clientTime", "request_id", "player_id", "player_name", "version",
                                                    "platform", "country", "timezone"}));
    EXPECT_TRUE(body["clientTime"].is_number_integer());
    // The id is the time's digits followed directly by the device id: a clientTime of
    // 1700000000000 and a device "abc" give "1700000000000abc".
    EXPECT_EQ(body["request_id"], std::to_string(body["clientTime"].get<int64_t>()) + id);
    EXPECT_EQ(body["player_id"], id);
    EXPECT_EQ(body["player_name"], id);
    EXPECT_EQ(body["version"], sky::Device::Get().version());
    EXPECT_EQ(body["platform"], "linux");
    EXPECT_EQ(body["country"], sky::Device::Get().region());
    EXPECT_EQ(body["timezone"], "Europe/Lisbon");

    // A later answer replaces the configuration whole.
    api.SetConfigAnswer({200, R"({"code":200,"msg":"ok","data":{"maxRate":30}})", 0});
    // This answer carries its code as a number instead of a string and is accepted as well. It has
    // no stepRate, so the earlier 4 goes back to the default 2 and is not merged in.
    Refetch();
    EXPECT_EQ(remote->Step_Rate(), 2);
    EXPECT_EQ(remote->MaxRate(), 30);
    ExpectNoSecretsLogged();
}

TEST_F(WebApiTest, AnAnswerThatIsNotAConfigurationKeepsTheLastOne) {
    // 6 marks the configuration to keep, while the answers below offer 9. A 9 turning up would
    // show that a rejected answer was taken.
    StoreStepRate(6);
    RemoteSetting* remote = AddRemoteSetting();
    // The start sends a request of its own, so this answer must be a failing one too, or the
    // stored 6 would be gone before the first case.
    api.SetConfigAnswer({500, R"({"code":"200","msg":"ok","data":{"stepRate":9}})", 0});
    StartClient();
    struct Case {
        const char* name;
        LocalApi::Answer answer;
    };
    // Each row spoils a different part of the answer: the status, the code, the data or the text
    // itself. The refused row must stay last, because it leaves the wrong access key in the
    // settings and later rows would get 403 whatever their answer.
    const Case cases[] = {
        {"server error with a configuration-looking body", {500, R"({"code":"200","msg":"ok","data":{"stepRate":9}})", 0}},
        {"error envelope", {200, R"({"code":"401","msg":"unknown player","data":null})", 0}},
        {"error envelope with an empty record", {200, R"({"code":"500","msg":"busy","data":{}})", 0}},
        {"numeric error code", {200, R"({"code":503,"msg":"busy","data":{"stepRate":9}})", 0}},
        {"data is not a record", {200, R"({"code":"200","msg":"ok","data":"stepRate=9"})", 0}},
        {"no data", {200, R"({"code":"200","msg":"ok","stepRate":9})", 0}},
        {"not JSON but mentions data", {200, "<html>data unavailable, stepRate 9</html>", 0}},
        {"empty", {200, "", 0}},
        {"refused: wrong access key", {200, "", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        api.SetConfigAnswer(c.answer);
        if (std::string(c.name).rfind("refused", 0) == 0) sky::NetSettings::Get().Set(NetManager::kAccessKeyKey, "wrong");
        Refetch();
        // Copies the current configuration into the component by hand. Without this the check
        // could pass just because nothing had refreshed the component.
        remote->GetRemoteConfig();
        EXPECT_EQ(remote->Step_Rate(), 6);
        EXPECT_EQ(StoredStepRate(), 6);
    }
    // One request at the start and one for each of the nine rows. The refused one counts, since
    // the server records a request before it checks the key.
    EXPECT_EQ(api.Requests("/api/remote_config.jsp").size(), 10u);
    EXPECT_TRUE(LogContains("failed remote callback: HTTP 500"));
}

TEST_F(WebApiTest, ASlowAnswerTimesOutAndTheGameKeepsRunning) {
    api.SetConfigAnswer({200, R"({"code":"200","msg":"ok","data":{"stepRate":5}})", 0});
    RemoteSetting* remote = AddRemoteSetting();
    NetBehavior* net = StartClient();
    ASSERT_EQ(remote->Step_Rate(), 5);
    EXPECT_EQ(NetBehavior::kTimeoutSeconds, 5.0);
    // The next answer takes 2 s; the client gives up long before.
    api.SetConfigAnswer({200, R"({"code":"200","msg":"ok","data":{"stepRate":9}})", 2000});
    // Changed after the start, so the first request ran under the normal limit. At 0.3 s against a
    // 2 s answer the timeout decides the outcome.
    net->timeoutSeconds = 0.3;
    auto* counter = sky::GameObject::Create("counter")->AddComponent<Counter>();
    const long long before = sky::Time::frameCount();
    // Returns when nothing is in flight, which here means the client has given up, not that the
    // server has answered.
    Refetch();
    const long long stepped = sky::Time::frameCount() - before;
    EXPECT_GE(stepped, 1);
    EXPECT_EQ(counter->updates, stepped) << "every frame ran while the request waited";
    EXPECT_TRUE(LogContains("failed remote callback: "));
    remote->GetRemoteConfig();
    EXPECT_EQ(remote->Step_Rate(), 5);
    EXPECT_EQ(StoredStepRate(), 5);
}

TEST_F(WebApiTest, EachTelemetryRecordCarriesItsFieldsInOrderWithTheLoggerHeaders) {
    StartClient();
    // The cast drops the fraction, so 95.7 is expected in the record as 95, not 96.
    VMNetWork::LogManager::LogLevel(3, VMNetWork::LevelDifficulty::Hard, static_cast<int>(95.7),
                                    VMNetWork::PassLevelStatus::Pass, "Campaign");
    // The item name is expected in lower case as "upgradefighter", whereas the place "Campaign"
    // above and the ad type "RewardedVideo" below keep their capitals.
    VMNetWork::LogManager::LogResource(VMNetWork::FlowType::Sink, "UpgradeFighter", Game::Data::CurrencyType::Coin,
                                       100, 4);
    VMNetWork::LogManager::LogAds(VMNetWork::AdsType::RewardedVideo, "x2coin", 4);
    AwaitIdle();
    const auto posts = api.Requests("/log/collect");
    ASSERT_EQ(posts.size(), 3u);
    // keys is the complete list of fields in order; values holds the ones particular to the
    // record. The time, country, version and platform are checked separately in the loop.
    struct Case {
        std::vector<std::string> keys;
        nlohmann::ordered_json values;
    };
    const std::string version = sky::Device::Get().version();
    const std::string country = sky::Device::Get().region();
    // The third key of each row (difficulty, itemType, type) must be one the other two records
    // lack, because the loop below uses it to find the matching request.
    const Case cases[] = {
        {{"clientTime", "level", "difficulty", "duration", "status", "where", "country", "version", "platform"},
         {{"level", 3}, {"difficulty", "hard"}, {"duration", 95}, {"status", "pass"}, {"where", "Campaign"}}},
        {{"clientTime", "flowType", "itemType", "itemId", "currency", "amount", "level", "country", "version", "platform"},
         {{"flowType", "sink"}, {"itemType", "upgradefighter"}, {"itemId", ""}, {"currency", "coin"}, {"amount", 100},
          {"level", 4}}},
        {{"clientTime", "sessionId", "type", "adId", "adSource", "adName", "adWhere", "level", "country", "version",
          "platform"},
         {{"sessionId", ""}, {"type", "RewardedVideo"}, {"adId", ""}, {"adSource", ""}, {"adName", ""},
          {"adWhere", "x2coin"}, {"level", 4}}},
    };
    // Requests in flight together may reach the server in any order: each case finds its record
    // by a field only it has.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].keys[2]);
        const Seen* found = nullptr;
        for (const Seen& candidate : posts) {
            if (nlohmann::json::parse(candidate.body).contains(cases[i].keys[2])) found = &candidate;
        }
        ASSERT_NE(found, nullptr);
        const Seen& post = *found;
        EXPECT_EQ(post.Header("Accept"), "text/json");
        EXPECT_EQ(post.Header("Content-Type"), "application/json");
        // Chunked means the body is sent without a length declared in advance.
        EXPECT_EQ(post.Header("Transfer-Encoding"), "chunked");
        EXPECT_EQ(post.Header("access-key"), "") << "telemetry goes without the access key";
        EXPECT_EQ(post.params.find("apikey")->second, kLoggerKey);
        auto body = nlohmann::ordered_json::parse(post.body);
        EXPECT_EQ(Keys(body), cases[i].keys);
        EXPECT_TRUE(body["clientTime"].is_number_integer());
        for (auto it = cases[i].values.begin(); it != cases[i].values.end(); ++it) {
            // A missing field reads as null here, so it shows up as a failed comparison under its
            // own name and does not throw.
            EXPECT_EQ(body.value(it.key(), nlohmann::ordered_json()), it.value()) << it.key();
        }
        EXPECT_EQ(body["country"], country);
        EXPECT_EQ(body["version"], version);
        EXPECT_EQ(body["platform"], "linux");
    }
    ExpectNoSecretsLogged();
}

TEST_F(WebApiTest, ARecordBuiltBeforeTheClientStartedGoesOutWithTheRealClientValues) {
    // Built before anything has started the client, so the record holds the fixed texts checked
    // next.
    VMNetWork::CSLevelLog early;
    EXPECT_EQ(early.platform, "PC");
    EXPECT_EQ(early.version, "1.0");
    EXPECT_EQ(early.country, "EN");
    // Changed after the record was built. "PT" can reach the server only if the country is looked
    // up again when the record is sent.
    sky::Device::Get().info().region = "PT";
    early.level = 2;
    early.Send();
    AwaitIdle();
    const auto posts = api.Requests("/log/collect");
    ASSERT_EQ(posts.size(), 1u) << "the client started first and looked up the logger";
    auto body = nlohmann::json::parse(posts[0].body);
    EXPECT_EQ(body["platform"], "linux");
    EXPECT_EQ(body["version"], sky::Device::Get().version());
    EXPECT_EQ(body["country"], "PT");
    // The test did not start the client itself, so this one notice shows that Send did.
    EXPECT_EQ(api.Requests("/api/user.jsp").size(), 1u);
}

TEST_F(WebApiTest, AServerErrorOrARefusedConnectionNeverStallsAFrameAndIsReportedAsAFailure) {
    // Set before the start, so the user notice is answered with 500 as well as the telemetry.
    api.SetPostStatus(500);
    StartClient();
    auto* counter = sky::GameObject::Create("counter")->AddComponent<Counter>();
    const long long before = sky::Time::frameCount();
    VMNetWork::LogManager::LogAds(VMNetWork::AdsType::Interstitial, "home", 2);
    AwaitIdle();
    // The colon follows the path directly, so the logged address ends before the query that holds
    // the logger key.
    EXPECT_TRUE(LogContains(api.Host() + "/log/collect: HTTP 500"));

    // Everything now points at a port where nothing listens.
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort());
    sky::NetSettings::Get().Set(NetManager::kApiHostKey, closed);
    // The running client keeps its logger address in uri, so that is replaced whole, query
    // included. The API address is moved through its setting instead.
    NetManager::Instance().uri = closed + "/log/collect?apikey=" + kLoggerKey;
    VMNetWork::LogManager::LogAds(VMNetWork::AdsType::Interstitial, "home", 2);
    Refetch();
    EXPECT_TRUE(LogContains(closed + "/log/collect: "));
    EXPECT_TRUE(LogContains("failed remote callback: "));
    const long long stepped = sky::Time::frameCount() - before;
    // before was taken ahead of the first record, so the comparison spans both the 500 answer and
    // the refused connections.
    EXPECT_EQ(counter->updates, stepped);
    // The server's 500 body must not appear in the log as if it were an ordinary response.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("Response: {\"code\":\"500\""), std::string::npos) << line;
    ExpectNoSecretsLogged();
}

TEST_F(WebApiTest, WithNothingConfiguredTheGameRunsOfflineOnTheDefaults) {
    // Removes what SetUp stored, and has to come before the client is woken. The local server
    // stays up, so finding no notice there later shows that none was sent.
    sky::NetSettings::Get().Clear();
    RemoteSetting* remote = AddRemoteSetting();
    sky::Device::Get();
    NetBehavior::Instance();
    EXPECT_EQ(remote->FirstShow_StartOffer(), 1);
    EXPECT_EQ(remote->MaxRate(), 50) << "the component's own value before the first copy";
    EXPECT_FALSE(remote->IsSaleFighter());
    // At 60 steps a second 70 frames are about 1.17 s. Within them the component makes its first
    // copy by itself: MaxRate goes from 50 to 11 and IsSaleFighter from false to true.
    Step(70);  // a little over 1 s
    EXPECT_EQ(remote->FirstShow_StartOffer(), 1);
    EXPECT_EQ(remote->FirstShow_GreatOffer(), 3);
    EXPECT_EQ(remote->FirstShow_SuperOffer(), 5);
    EXPECT_EQ(remote->GetLevelStartShowRate(), 7);
    EXPECT_EQ(remote->Step_Rate(), 2);
    EXPECT_EQ(remote->MaxRate(), 11);
    EXPECT_TRUE(remote->IsSaleFighter());
    EXPECT_FALSE(remote->IsShowAdsBackHome());
    EXPECT_EQ(sky::Http::Get().InFlight(), 0u);
    EXPECT_EQ(api.Requests("/api/user.jsp").size(), 0u);
    VMNetWork::RemoteConfigData stored;
    ASSERT_TRUE(sky::Json::Read(sky::PrefStore::Current().GetString(RemoteConfigManager::REMOTE_CONFIG_KEY), stored));
    // Comparing the written JSON covers every serialized field at once, with no need to list them
    // here.
    EXPECT_EQ(sky::Json::Write(stored), sky::Json::Write(VMNetWork::RemoteConfigData()));
    // Telemetry is dropped quietly.
    VMNetWork::LogManager::LogAds(VMNetWork::AdsType::Interstitial, "home", 1);
    Step(2);
    EXPECT_EQ(sky::Http::Get().InFlight(), 0u);
}

TEST_F(WebApiTest, AStoredTextThatIsNotAConfigurationIsReplacedByTheDefaults) {
    sky::PrefStore::Current().SetString(RemoteConfigManager::REMOTE_CONFIG_KEY, "{not json");
    // This call comes first because it is what finds the bad text and writes the defaults back;
    // the store is read afterwards to see the replacement.
    EXPECT_EQ(RemoteConfigManager::Config().data.stepRate, 2);
    EXPECT_EQ(sky::PrefStore::Current().GetString(RemoteConfigManager::REMOTE_CONFIG_KEY),
              sky::Json::Write(VMNetWork::RemoteConfigData()));
}

TEST_F(WebApiTest, PushDefaultsComeFromSettingsWithoutTrailingTabsAndReachTheAdFront) {
    sky::NetSettings::Get().Set("push_url_android", "https://store.example/app?id=other\t");
    sky::NetSettings::Get().Set("push_icon_url_android", "https://cdn.example/icon.png\t");
    sky::NetSettings::Get().Set("push_game_name", "Other Game");
    // The push settings are read while the record is constructed, so they have to be set before
    // this line.
    const VMNetWork::DataRemote defaults;
    EXPECT_EQ(defaults.z_UrlPush_Android, "https://store.example/app?id=other");
    EXPECT_EQ(defaults.z_UrlIconPush_Android, "https://cdn.example/icon.png");
    RemoteSetting* remote = AddRemoteSetting();
    // Besides filling the component, this passes the push values on to the current QZ_Interface,
    // which is read next.
    remote->GetRemoteConfig();
    const VMSDK::QZ_Interface& qz = VMSDK::QZ_Interface::Current();
    EXPECT_EQ(qz.NamePush, "Other Game");
    EXPECT_EQ(qz.UrlPush, "https://store.example/app?id=other");
    EXPECT_EQ(qz.UrlIconPush, "https://cdn.example/icon.png");
    EXPECT_EQ(qz.statusPush, 1);
}

TEST_F(WebApiTest, ADestroyedSettingLeavesTheArrivalEvent) {
    // Compared with a starting count and not with zero, so other listeners on the event do not
    // matter.
    const size_t before = NetManager::OnCallbackCount();
    RemoteSetting* remote = AddRemoteSetting();
    EXPECT_EQ(NetManager::OnCallbackCount(), before + 1);
    sky::GameObject::Destroy(remote->gameObject());
    // Gives the destruction a frame to complete before the listeners are counted again.
    Step();
    EXPECT_EQ(NetManager::OnCallbackCount(), before);
    api.SetConfigAnswer({200, R"({"code":"200","msg":"ok","data":{"stepRate":3}})", 0});
    StartClient();
    // The configuration is stored by the client itself, so it is saved even with the component
    // gone.
    EXPECT_EQ(StoredStepRate(), 3);
}

TEST_F(WebApiTest, AddressesGoOverHttpsUnlessASettingSaysOtherwiseAndQueryValuesAreEncoded) {
    sky::NetSettings::Get().Set(NetManager::kApiHostKey, "api.example.net");
    EXPECT_EQ(NetManager::ApiAddress("/api/user.jsp"), "https://api.example.net/api/user.jsp");
    sky::NetSettings::Get().Set(NetManager::kLoggerHostKey, "logs.example.net:8443/collect");
    sky::NetSettings::Get().Set(NetManager::kLoggerApiKeyKey, "k&y=1");
    // Unencoded, "k&y=1" would split into apikey=k and a second parameter y=1; as %26 and %3D it
    // stays one value.
    EXPECT_EQ(NetManager::LoggerAddress(), "https://logs.example.net:8443/collect?apikey=k%26y%3D1");

    sky::NetSettings::Get().Set(NetManager::kApiHostKey, api.Host());
    NetBehavior* net = StartClient();
    // Changed after the start, so the first recorded request still belongs to the old environment
    // and the one at index 1 carries DEV.
    net->eviroment = VMNetWork::Evironment::DEV;
    NetManager::Instance().LoadRemoteConfig("a b&c=d");
    AwaitIdle();
    const auto config = api.Requests("/api/remote_config.jsp");
    ASSERT_EQ(config.size(), 2u);
    EXPECT_EQ(config[1].params.find("key")->second, "a b&c=d");
    EXPECT_EQ(config[1].params.find("environment")->second, "DEV");
    // Had the key gone out unencoded, the server would have read "a b" as the key and a separate
    // parameter c with the value d.
    EXPECT_EQ(config[1].params.count("c"), 0u);
}

}  // namespace
