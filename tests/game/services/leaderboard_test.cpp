/*
 * Runs the leaderboard controller and its popups against a small HTTP server inside the test
 * process, so requests cross a real socket. The server's handlers run on other threads and share
 * their records with the test through a mutex, while the test steps the engine until no request is
 * open and no fetch is waiting. A typical test makes an identity, sets the list the server will
 * answer with, builds the screen, shows it and reads the rows. The order matters: the first frame
 * preloads the list when an identity exists, so the answer has to be set before the screen is
 * built.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/net/Http.h"
#include "engine/net/NetSettings.h"
#include "engine/net/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/save/EndlessSave.h"
#include "game/save/SaveLinks.h"
#include "game/services/LeaderboardController.h"
#include "game/ui/popup/PopupLeaderboard.h"
#include "tests/game/save/save_fixture.h"

namespace {

using Game::Save::InfoUser;
using Game::Services::DataPull;
using Game::Services::LeaderboardController;
using Game::UI::Popup::ItemLeaderboard;
using Game::UI::Popup::PopupCreateInfo;
using Game::UI::Popup::PopupLeaderboard;

// The tests configure just the host, so these routes have to equal the paths the controller
// requests, or no handler would run.
constexpr const char* kPostPath = "/zorvex/api/user/index.php";
constexpr const char* kListPath = "/zorvex/api/user/leaderboard.php";
constexpr int kMaxFrames = 3000;  // with a 5 ms socket wait per step: at most 15 s

// The leaderboard service on 127.0.0.1: takes posts and answers the list chosen by the test. It
// notes the order in which things happen ("post", "post answered", "list").
class LocalBoard {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    // Registers both handlers before the server listens, then binds, starts the thread and waits
    // up to 400 x 5 ms = 2 s for the server to run, so a test's first request finds it ready.
    LocalBoard() {
        m_server.Post(kPostPath, [this](const httplib::Request& req, httplib::Response& res) {
            int delayMs = 0;
            int status = 200;
            {
                // The lock covers the bookkeeping and the copies of delay and status, not the wait
                // below. Held through the wait, it would block the test thread whenever it reads
                // the records.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_posts.push_back(req.body);
                m_postTypes.push_back(req.get_header_value("Content-Type"));
                m_events.emplace_back("post");
                delayMs = m_postDelayMs;
                status = m_postStatus;
            }
            // Sleeps in slices of 5 ms so that a server being stopped does not have to sit out the
            // whole delay.
            for (int waited = 0; waited < delayMs && !m_stopping; waited += 5) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Noted before the response leaves, so a list request that the client sends after
                // receiving the answer is recorded behind this entry.
                m_events.emplace_back("post answered");
            }
            res.status = status;
            res.set_content(status == 200 ? R"({"code":200,"msg":"saved"})" : "down", "application/json");
        });
        m_server.Get(kListPath, [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Noted whatever the status, so Lists() counts failed answers as well.
            m_events.emplace_back("list");
            res.status = m_list.status;
            res.set_content(m_list.body, "application/json");
        });
        // Binding happens on this thread before the listener starts, so the port is known by the
        // time Host() is called.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 400 && !m_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The flag comes first to release a handler still in its delay. The join has to follow, since
    // destroying a joinable std::thread ends the process.
    ~LocalBoard() {
        m_stopping = true;
        m_server.stop();
        m_thread.join();
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void SetList(Answer answer) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_list = std::move(answer);
    }
    // Holds for posts that arrive from now on. One already waiting in the handler keeps the values
    // it copied.
    void SetPost(int status, int delayMs) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_postStatus = status;
        m_postDelayMs = delayMs;
    }
    // Returns a copy made under the lock, because a reference would be read while a handler may be
    // appending.
    std::vector<std::string> Posts() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_posts;
    }
    std::vector<std::string> PostTypes() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_postTypes;
    }
    std::vector<std::string> Events() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // Takes no lock of its own: Events() locks already, and locking a std::mutex twice on one
    // thread is undefined.
    int Lists() const {
        int n = 0;
        for (const std::string& e : Events()) n += e == "list" ? 1 : 0;
        return n;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    // Atomic because the delay loop reads it without holding m_mutex.
    std::atomic<bool> m_stopping{false};
    // Guards the records and the configured answers below, but not m_port, which is written once
    // before the server thread starts. Mutable so that the const getters can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_posts;
    std::vector<std::string> m_postTypes;
    std::vector<std::string> m_events;
    Answer m_list{200, R"({"data":[]})"};
    int m_postStatus = 200;
    int m_postDelayMs = 0;
    int m_port = 0;
};

InfoUser Entry(const std::string& name, const std::string& guid, int best) { return InfoUser{name, guid, best}; }

// Writes through the game's own DataPull, so the field names on the wire are those of the game's
// types. Tests for malformed answers spell out their text instead.
std::string ListJson(const std::vector<InfoUser>& entries) {
    DataPull pull;
    pull.data = entries;
    return sky::Json::Write(pull);
}

// Five other pilots, best first.
std::vector<InfoUser> FiveOthers() {
    return {Entry("Nova", "g-0", 60), Entry("Blaze", "g-1", 40), Entry("Comet", "g-2", 30), Entry("Orbit", "g-3", 20),
            Entry("Vega", "g-4", 12)};
}

class LeaderboardTest : public savetest::SaveTest {
protected:
    // The host has to be set before anything can send a request, and the base set-up has to run
    // before the launch. UseCurl selects real transfers, which is why the tests wait for idleness
    // and do not count frames.
    void SetUp() override {
        SaveTest::SetUp();
        sky::Http::Get().UseCurl();
        sky::Http::Get().SetPollWaitMs(5);
        sky::NetSettings::Get().Set(LeaderboardController::kHostKey, board.Host());
        Launch();
        LeaderboardController::LinkSaves();
        // Some of the lines read here are informational.
        sky::Log::SetMinLevel(sky::LogLevel::Info);
    }
    void TearDown() override {
        // Put back because the level is set through a static call and would otherwise carry over
        // to later tests in the process.
        sky::Log::SetMinLevel(sky::LogLevel::Warning);
        SaveTest::TearDown();
    }

    // Both counts are needed: a fetch held back by a post is not a request yet, so InFlight()
    // alone does not tell that it is still to come. Exceeding the frame limit fails the test and
    // does not hang it.
    void AwaitIdle() {
        EXPECT_TRUE(engine->StepUntil([] { return sky::Http::Get().InFlight() == 0 && LeaderboardController::FetchesWaiting() == 0; },
                                      kMaxFrames));
    }
    // The player's identity, made as the name dialog does, with its post answered.
    std::string MakeIdentity(const std::string& name, int best) {
        // The best is set before the identity is made, because the post sent by CreateInfoUser
        // carries it. Each use therefore leaves one post on the board, which tests that count
        // posts have to include.
        Endless()->SetHighestWaveAllTime(best);
        Endless()->CreateInfoUser(name);
        AwaitIdle();
        return Endless()->InfoUser().GUID;
    }
    // The screen and its name dialog as the scene builds them; its first frame preloads.
    PopupLeaderboard* BuildScreen() {
        PopupLeaderboard* screen = PopupLeaderboard::Create(nullptr);
        screen->popupCreateInfo = PopupCreateInfo::Create(nullptr);
        Step();
        AwaitIdle();
        Step();
        return screen;
    }
    // Shows the screen and waits for whatever it loads.
    void ShowAndWait(PopupLeaderboard* screen) {
        screen->Show();
        AwaitIdle();
        Step();
    }

    static std::string TextOf(const sky::Ref<sky::Text>& t) { return t.get() != nullptr ? t.get()->text() : "<none>"; }
    // Looks at the object's own flag and not at its parents, so a row can count as active while
    // the whole screen is hidden.
    static bool Active(const sky::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }
    // Gives null beyond the list. ShownRank and Active accept that, but reading a field of the row
    // does not, so check the row count first.
    static ItemLeaderboard* Row(PopupLeaderboard* screen, size_t i) {
        return i < screen->items.size() ? screen->items[i].get() : nullptr;
    }
    // Rows under the list's content, the template included.
    static int RowObjects(PopupLeaderboard* screen) {
        return static_cast<int>(screen->prefItem.get()->transform()->parent()->gameObject()->GetComponentsInChildren<ItemLeaderboard>(true).size());
    }
    // The rank a row shows: its medal's rank, else its number.
    static std::string ShownRank(ItemLeaderboard* row) {
        if (row == nullptr) return "<none>";
        if (Active(row->imgRank.get())) {
            for (size_t i = 0; i < 3; ++i) {
                if (row->sprRanks[i] && row->imgRank.get()->sprite() == row->sprRanks[i]) return "medal " + std::to_string(i + 1);
            }
            return "medal ?";
        }
        return Active(row->txtRank.get()) ? TextOf(row->txtRank) : "<hidden>";
    }

    // A member, so each test gets a fresh server on its own port. It is built before SetUp asks
    // for the host and is destroyed after TearDown.
    LocalBoard board;
};

TEST_F(LeaderboardTest, MakingTheIdentityAndANewBestPostTheSameIdentity) {
    const std::string guid = MakeIdentity("Ace", 7);
    ASSERT_EQ(board.Posts().size(), 1u);
    EXPECT_EQ(board.PostTypes()[0], "application/json");
    // The ordered variant keeps the keys as they were sent. Plain nlohmann::json sorts them, and
    // the check of their order would be lost.
    auto body = nlohmann::ordered_json::parse(board.Posts()[0]);
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"PlayerName", "GUID", "HighestWaveAllTime"}));
    EXPECT_EQ(body["PlayerName"], "Ace");
    EXPECT_EQ(body["GUID"], guid);
    EXPECT_EQ(body["HighestWaveAllTime"], 7);
    // 32 hex digits and 4 hyphens give 36 characters, in groups of 8, 4, 4, 4 and 12, which puts
    // the hyphens at 8, 13, 18 and 23.
    ASSERT_EQ(guid.size(), 36u);
    for (size_t i = 0; i < guid.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(guid[i], '-');
        } else {
            EXPECT_TRUE((guid[i] >= '0' && guid[i] <= '9') || (guid[i] >= 'a' && guid[i] <= 'f')) << guid;
        }
    }
    EXPECT_TRUE(LogContains("Save success:: "));

    // A failed post is logged and dropped; the next new best posts the identity again.
    board.SetPost(500, 0);
    Endless()->SetHighestWaveAllTime(13);
    Endless()->UpdateInfoUser();
    AwaitIdle();
    EXPECT_TRUE(LogContains("Save failed:: HTTP 500"));
    board.SetPost(200, 0);
    Endless()->SetHighestWaveAllTime(19);
    Endless()->UpdateInfoUser();
    AwaitIdle();
    // The identity, the failed post and the new best make three. A retry of the failed one would
    // make four.
    ASSERT_EQ(board.Posts().size(), 3u);
    auto last = nlohmann::json::parse(board.Posts()[2]);
    EXPECT_EQ(last["GUID"], guid);
    EXPECT_EQ(last["PlayerName"], "Ace");
    EXPECT_EQ(last["HighestWaveAllTime"], 19);
    // Posting for a host sends what the endless save holds.
    LeaderboardController::PostInfoUser(Endless());
    AwaitIdle();
    ASSERT_EQ(board.Posts().size(), 4u);
    EXPECT_EQ(board.Posts()[3], board.Posts()[2]);
}

TEST_F(LeaderboardTest, ThePreloadedListShowsMedalsTheRowsAndThePlayersOwnRank) {
    const std::string me = MakeIdentity("Ace", 13);
    std::vector<InfoUser> list = FiveOthers();
    // Goes between Orbit (20) and Vega (12), which keeps the list sorted with best first and puts
    // the player at index 4.
    list.insert(list.begin() + 4, Entry("Ace", me, 13));
    list.push_back(Entry("Rookie", "g-5", 0));
    board.SetList({200, ListJson(list)});
    PopupLeaderboard* screen = BuildScreen();
    EXPECT_EQ(board.Lists(), 1) << "the first frame preloads";
    EXPECT_FALSE(screen->IsShow()) << "quietly";
    ShowAndWait(screen);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(board.Lists(), 1) << "the cached list serves the show";
    ASSERT_EQ(screen->RowCount(), 7);
    EXPECT_EQ(ShownRank(Row(screen, 0)), "medal 1");
    EXPECT_EQ(ShownRank(Row(screen, 1)), "medal 2");
    EXPECT_EQ(ShownRank(Row(screen, 2)), "medal 3");
    EXPECT_EQ(ShownRank(Row(screen, 3)), "4");
    EXPECT_EQ(TextOf(Row(screen, 0)->txtName), "Nova");
    // A planet has 6 waves and both numbers start at 1: 60 / 6 + 1 = 11 and 60 % 6 + 1 = 1.
    // Likewise 13 gives planet 3, wave 2.
    EXPECT_EQ(TextOf(Row(screen, 0)->txtPlanetWave), "Planet 11 Wave 1");
    EXPECT_EQ(TextOf(Row(screen, 4)->txtPlanetWave), "Planet 3 Wave 2") << "best 13";
    EXPECT_EQ(TextOf(Row(screen, 6)->txtPlanetWave), "Planet 1 Wave 1") << "best 0";
    // myRank counts from 0 while the row shows it from 1, so 4 appears as "5".
    EXPECT_EQ(screen->myRank, 4);
    EXPECT_EQ(ShownRank(screen->myInfoItem.get()), "5");
    EXPECT_EQ(TextOf(screen->myInfoItem.get()->txtName), "Ace");
    EXPECT_FALSE(Active(screen->prefItem.get())) << "the template is put away";
}

TEST_F(LeaderboardTest, APlayerAbsentFromTheListSeesRank1001) {
    MakeIdentity("Ace", 3);
    board.SetList({200, ListJson(FiveOthers())});
    PopupLeaderboard* screen = BuildScreen();
    ShowAndWait(screen);
    EXPECT_EQ(screen->myRank, PopupLeaderboard::kAbsentRank);
    EXPECT_EQ(ShownRank(screen->myInfoItem.get()), "1001");
    // 3 / 6 + 1 = 1 and 3 % 6 + 1 = 4. The player's own best is shown even though the list lacks
    // an entry for them.
    EXPECT_EQ(TextOf(screen->myInfoItem.get()->txtPlanetWave), "Planet 1 Wave 4");
}

TEST_F(LeaderboardTest, ANewBestMovesThePlayerUpOrUpdatesTheRowInPlace) {
    const std::string me = MakeIdentity("Ace", 10);
    std::vector<InfoUser> list = FiveOthers();
    list[4] = Entry("Ace", me, 10);  // at index 4, behind Orbit (20)
    board.SetList({200, ListJson(list)});
    PopupLeaderboard* screen = BuildScreen();
    ShowAndWait(screen);
    ASSERT_EQ(screen->myRank, 4);
    screen->Hide();

    // A new best above index 1 (40) and not above index 0 (60): second place.
    Endless()->SetHighestWaveAllTime(45);
    Endless()->UpdateInfoUser();
    AwaitIdle();
    ShowAndWait(screen);
    EXPECT_EQ(board.Lists(), 1) << "re-placed without a new fetch";
    EXPECT_EQ(screen->myRank, 1);
    EXPECT_EQ(ShownRank(screen->myInfoItem.get()), "medal 2");
    // Ace goes from index 4 to 1, and the three rows between, Blaze, Comet and Orbit, each slide
    // down by one.
    const char* order[] = {"Nova", "Ace", "Blaze", "Comet", "Orbit"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(TextOf(Row(screen, i)->txtName), order[i]) << i;
    EXPECT_EQ(ShownRank(Row(screen, 2)), "medal 3") << "Blaze, formerly second";
    EXPECT_EQ(ShownRank(Row(screen, 4)), "5") << "Orbit, formerly fourth";
    // 45 / 6 + 1 = 8 and 45 % 6 + 1 = 4.
    EXPECT_EQ(TextOf(Row(screen, 1)->txtPlanetWave), "Planet 8 Wave 4");
    EXPECT_EQ(Row(screen, 3)->imgBg.get()->sprite(), Row(screen, 3)->sprBgDefault) << "Comet, a medal row moved down, loses its colours";
    screen->Hide();

    // Above the first: to the top; from there on the row takes each new best where it stands.
    for (int best : {70, 80, 95}) {
        SCOPED_TRACE(best);
        Endless()->SetHighestWaveAllTime(best);
        Endless()->UpdateInfoUser();
        AwaitIdle();
        ShowAndWait(screen);
        EXPECT_EQ(screen->myRank, 0);
        EXPECT_EQ(ShownRank(screen->myInfoItem.get()), "medal 1");
        EXPECT_EQ(TextOf(Row(screen, 0)->txtName), "Ace");
        EXPECT_EQ(TextOf(Row(screen, 0)->txtPlanetWave),
                  "Planet " + std::to_string(best / 6 + 1) + " Wave " + std::to_string(best % 6 + 1));
        EXPECT_EQ(TextOf(Row(screen, 1)->txtName), "Nova");
        screen->Hide();
    }
    EXPECT_EQ(screen->RowCount(), 5) << "no row gained or lost";
}

TEST_F(LeaderboardTest, TheLastPlayerWithTheLowestBestKeepsThePlaceOnEveryShow) {
    const std::string me = MakeIdentity("Ace", 2);
    std::vector<InfoUser> list = FiveOthers();
    list.push_back(Entry("Ace", me, 2));
    board.SetList({200, ListJson(list)});
    PopupLeaderboard* screen = BuildScreen();
    // No entry lies below 2, so a search for a lower one finds nothing. Repeating the show reveals
    // a place that drifts from one show to the next.
    for (int show = 0; show < 3; ++show) {
        ShowAndWait(screen);
        EXPECT_EQ(screen->myRank, 5);
        EXPECT_EQ(TextOf(Row(screen, 5)->txtName), "Ace");
        screen->Hide();
        Step();
    }
}

TEST_F(LeaderboardTest, ASecondFetchNeverDuplicatesRows) {
    const std::string me = MakeIdentity("Ace", 12);
    std::vector<InfoUser> list = FiveOthers();
    list[4] = Entry("Ace", me, 12);
    board.SetList({200, ListJson(list)});
    PopupLeaderboard* screen = PopupLeaderboard::Create(nullptr);
    // Shown while the quiet preload is still under way: one request serves both.
    Step();
    screen->Show();
    AwaitIdle();
    Step();
    EXPECT_EQ(board.Lists(), 1);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(RowObjects(screen), 6);
    // More loads of the same list, and then a shorter one.
    screen->OnInitLeaderboard();
    AwaitIdle();
    screen->OnInitLeaderboard();
    AwaitIdle();
    // Each direct load sends a request of its own, unlike a show served from the cache: 1 + 2 = 3.
    EXPECT_EQ(board.Lists(), 3);
    EXPECT_EQ(screen->RowCount(), 5);
    // Still five rows and the template after three loads, so the rows were reused.
    EXPECT_EQ(RowObjects(screen), 6);
    EXPECT_EQ(screen->data.size(), 5u);
    // Keeps Nova, Blaze and Comet. Ace at index 4 falls out, so the player's own row has to change
    // to the rank of an absent player.
    list.resize(3);
    board.SetList({200, ListJson(list)});
    screen->OnInitLeaderboard();
    AwaitIdle();
    EXPECT_EQ(screen->RowCount(), 3);
    EXPECT_FALSE(Active(Row(screen, 3))) << "rows beyond the list are put away";
    EXPECT_EQ(ShownRank(screen->myInfoItem.get()), "1001");
}

TEST_F(LeaderboardTest, ThePostCompletesBeforeTheListIsFetched) {
    board.SetList({200, ListJson(FiveOthers())});
    // The delay keeps the post open long enough for the checks right after the save to see the
    // fetch waiting behind it.
    board.SetPost(200, 400);
    PopupLeaderboard* screen = BuildScreen();
    EXPECT_EQ(board.Lists(), 0) << "no identity, no preload";
    // No identity: the name dialog first, then the screen opens by itself.
    screen->Show();
    PopupCreateInfo* create = screen->popupCreateInfo.get();
    ASSERT_TRUE(create->IsShow());
    create->fieldName.get()->SetText("Ace");
    create->OnClickSave();
    EXPECT_FALSE(create->IsShow());
    // No engine step lies between the save and these checks, so both counts have to be right as
    // soon as OnClickSave returns.
    EXPECT_EQ(LeaderboardController::PostsInFlight(), 1);
    EXPECT_EQ(LeaderboardController::FetchesWaiting(), 1) << "the list waits for the post";
    EXPECT_TRUE(Active(screen->popupLoadLeaderboard.get()->transform())) << "a visible load";
    AwaitIdle();
    Step();
    const std::vector<std::string> expected{"post", "post answered", "list"};
    EXPECT_EQ(board.Events(), expected);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_FALSE(Active(screen->popupLoadLeaderboard.get()->transform()));
    EXPECT_EQ(screen->myRank, PopupLeaderboard::kAbsentRank);
}

TEST_F(LeaderboardTest, AListWaitingForAPostIsDroppedWithItsScreen) {
    MakeIdentity("Ace", 4);
    board.SetPost(200, 300);
    Endless()->SetHighestWaveAllTime(9);
    Endless()->UpdateInfoUser();
    PopupLeaderboard* screen = PopupLeaderboard::Create(nullptr);
    Step();
    // The post is still delayed, so the preload from the screen's first frame is queued and not
    // yet sent.
    EXPECT_EQ(LeaderboardController::FetchesWaiting(), 1);
    sky::GameObject::Destroy(screen->gameObject());
    // Also shows that the queue empties: a fetch left waiting for the destroyed screen would keep
    // this from becoming idle.
    AwaitIdle();
    Step(3);
    EXPECT_EQ(board.Lists(), 0);
}

TEST_F(LeaderboardTest, OtherPlayersNamesShowAsPlainTextCutToTheLimit) {
    const std::string me = MakeIdentity("Ace", 1);
    const std::string longName(200, 'W');
    const std::string vietnamese = "Phi công Đại Bàng Xanh Lục Bảo";  // 30 characters, many of two bytes
    // The limit is 20 characters. The first and third names are exactly 20 long and stay whole,
    // while the second is cut after "Boss<", showing that markup counts as ordinary characters.
    struct Case {
        const char* what;
        std::string sent;
        std::string shown;
    } cases[] = {
        {"colour markup", "<color=red>E</color>", "<color=red>E</color>"},
        {"markup longer than the limit", "<color=#ff0000>Boss</color>", "<color=#ff0000>Boss<"},
        {"size and bold markup", "<size=400><b>BIG</b>", "<size=400><b>BIG</b>"},
        {"very long", longName, std::string(20, 'W')},
        {"long, cut on a character", vietnamese, "Phi công Đại Bàng Xa"},
        {"empty", "", "Unnamed pilot"},
        {"control characters", "A\nB\tC\r", "ABC"},
        {"invalid UTF-8", "Ace\xff\xfe!", "Ace!"},
        {"cut lead byte at the end", "Zed\xc3", "Zed"},
    };
    std::string body = R"({"data":[)";
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Raw bytes on the wire, as a broken server could send them.
        std::string escaped;
        // Quotes, backslashes and the three control characters are escaped to keep the JSON well
        // formed. Other bytes pass unchanged, so the stray 0xc3 lands right before the closing
        // quote, where a decoder expecting a second byte could swallow it.
        for (char c : cases[i].sent) {
            if (c == '"' || c == '\\') escaped += '\\';
            if (c == '\n') { escaped += "\\n"; continue; }
            if (c == '\t') { escaped += "\\t"; continue; }
            if (c == '\r') { escaped += "\\r"; continue; }
            escaped += c;
        }
        // The bests fall from 100 by one per case, which keeps the rows in the order of the table.
        // The player follows with 1 and so takes the last rank.
        body += (i ? "," : "") + std::string(R"({"PlayerName":")") + escaped + R"(","GUID":"g-)" + std::to_string(i) +
                R"(","HighestWaveAllTime":)" + std::to_string(100 - static_cast<int>(i)) + "}";
    }
    body += R"(,{"PlayerName":"Ace","GUID":")" + me + R"(","HighestWaveAllTime":1}]})";
    board.SetList({200, body});
    PopupLeaderboard* screen = BuildScreen();
    ShowAndWait(screen);
    ASSERT_TRUE(screen->IsShow()) << "one broken name does not cost the list";
    ASSERT_EQ(screen->RowCount(), static_cast<int>(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        sky::Text* name = Row(screen, i)->txtName.get();
        EXPECT_EQ(name->text(), cases[i].shown);
        EXPECT_FALSE(name->supportRichText());
        // Counts characters and not bytes, since the Vietnamese name takes more than 20 bytes at
        // 20 characters.
        EXPECT_LE(sky::Utf8::CodePointCount(name->text()), 20u);
    }
    EXPECT_EQ(ShownRank(screen->myInfoItem.get()), std::to_string(std::size(cases) + 1));
}

TEST_F(LeaderboardTest, AnswersThatAreNotAListLeaveTheScreenClosedAndTheNextShowTriesAgain) {
    MakeIdentity("Ace", 5);
    // The server error carries a perfectly good list, so the status has to decide there. The NUL
    // is added as a single char because a string built from a literal would end at it.
    struct Case {
        const char* what;
        LocalBoard::Answer answer;
    } cases[] = {
        {"not JSON", {200, "<html>busy</html>"}},
        {"cut short", {200, R"({"data":[{"PlayerName":"Nova","GUID":"g-0","High)"}},
        {"empty text", {200, ""}},
        {"not an object", {200, R"([{"PlayerName":"Nova"}])"}},
        {"no data", {200, R"({"code":200})"}},
        {"data not a list", {200, R"({"data":"Nova,60"})"}},
        {"empty list", {200, R"({"data":[]})"}},
        {"server error", {500, ListJson(FiveOthers())}},
        {"NUL byte", {200, std::string("{\"data\":[{\"PlayerName\":\"N") + '\0' + "va\"}]}"}},
    };
    PopupLeaderboard* screen = BuildScreen();
    // A baseline taken after the preload, which already made a request and got the board's default
    // empty list.
    int lists = board.Lists();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.SetList(c.answer);
        ShowAndWait(screen);
        // Exactly one more request per show means that a bad answer is neither cached nor retried
        // within the same show.
        EXPECT_EQ(board.Lists(), ++lists) << "each show tries again";
        EXPECT_FALSE(screen->IsShow());
        EXPECT_FALSE(Active(screen->popupLoadLeaderboard.get()->transform()));
        EXPECT_TRUE(screen->data.empty());
        EXPECT_EQ(screen->RowCount(), 0);
    }
    // Entries of the wrong shape are read field by field: what fits is shown, the rest defaults.
    board.SetList({200, R"({"data":[{"PlayerName":5,"GUID":"g-0","HighestWaveAllTime":"lots"},)"
                        R"({"PlayerName":"Neg","GUID":"g-1","HighestWaveAllTime":-40},{"Junk":true}]})"});
    ShowAndWait(screen);
    ASSERT_TRUE(screen->IsShow());
    // The entry with none of the known fields still takes a row, filled with defaults, so three
    // entries give three rows.
    ASSERT_EQ(screen->RowCount(), 3);
    EXPECT_EQ(TextOf(Row(screen, 0)->txtName), "Unnamed pilot");
    EXPECT_EQ(TextOf(Row(screen, 0)->txtPlanetWave), "Planet 1 Wave 1");
    EXPECT_EQ(TextOf(Row(screen, 1)->txtPlanetWave), "Planet 1 Wave 1") << "a negative best shows as none";
}

TEST_F(LeaderboardTest, WithoutInternetOrIdentityNothingIsFetched) {
    board.SetList({200, ListJson(FiveOthers())});
    PopupLeaderboard* screen = BuildScreen();
    EXPECT_EQ(board.Lists(), 0);
    // Made while the network is still reachable, so its post goes through and the missing internet
    // is all that holds back the next show.
    MakeIdentity("Ace", 5);
    sky::Network::SetReachable(false);
    ShowAndWait(screen);
    EXPECT_EQ(board.Lists(), 0);
    EXPECT_FALSE(screen->IsShow());
    sky::Network::SetReachable(true);
    ShowAndWait(screen);
    EXPECT_EQ(board.Lists(), 1);
    EXPECT_TRUE(screen->IsShow());
}

TEST_F(LeaderboardTest, TheNameDialogTakesOneToTenCharacters) {
    PopupCreateInfo* create = PopupCreateInfo::Create(nullptr);
    // Captured by reference, so it has to outlive each use of the callback. The save further down
    // is expected to run it once.
    int called = 0;
    create->Show([&called] { ++called; });
    Step();
    sky::InputField* field = create->fieldName.get();
    sky::Button* confirm = create->btnConfirm.get();
    EXPECT_FALSE(confirm->interactable());
    // The warning follows the confirm button: hidden for an empty field and shown as soon as there
    // is text.
    EXPECT_FALSE(Active(create->txtWarning.get()));
    EXPECT_TRUE(create->isNullField);
    field->SetText("A");
    EXPECT_TRUE(confirm->interactable());
    EXPECT_TRUE(Active(create->txtWarning.get()));
    field->SetText("");
    EXPECT_FALSE(confirm->interactable()) << "typing then deleting all disables it again";
    EXPECT_FALSE(Active(create->txtWarning.get()));
    field->SetText("ABCDEFGHIJK");
    EXPECT_EQ(field->text(), "ABCDEFGHIJ") << "an 11th character is refused";
    field->SetText("Đại Bàng Xanh");
    // Counted in characters: "Đại" is 3, "Bàng" 4, and with two spaces and the X that makes 10,
    // although the bytes are more.
    EXPECT_EQ(field->text(), "Đại Bàng X");
    create->OnClickSave();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Endless()->InfoUser().PlayerName, "Đại Bàng X");
    EXPECT_FALSE(Endless()->IsNullInfo());
    AwaitIdle();
    ASSERT_EQ(board.Posts().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(board.Posts()[0])["PlayerName"], "Đại Bàng X");
    // A second show starts empty again.
    create->Show(nullptr);
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(confirm->interactable());
}

TEST_F(LeaderboardTest, TheWaitingDialogShowsItsFailurePanelOnlyWhenAsked) {
    Game::UI::Popup::PopupLoadLeaderboard* wait = Game::UI::Popup::PopupLoadLeaderboard::Create(nullptr);
    // Switched on by hand so that the first frame has something to hide. If it began hidden, the
    // check would pass without any work done.
    wait->objFail.get()->SetActive(true);
    wait->Show();
    Step();
    EXPECT_FALSE(wait->objFail.get()->activeSelf()) << "hidden on its first frame";
    wait->ShowFail();
    EXPECT_TRUE(wait->objFail.get()->activeSelf());
    wait->_OnClick_Close();
    EXPECT_FALSE(wait->IsShow());
    // Closing also puts the failure panel away, so it does not linger into a later wait.
    EXPECT_FALSE(wait->objFail.get()->activeSelf());
}

}  // namespace
