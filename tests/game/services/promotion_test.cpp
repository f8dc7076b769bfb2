/*
 * Tests the promotion of other games from the list download to the tap on a button, over real
 * HTTP. An in-process server on the loopback address hands out an XML list and PNG icons built
 * here. The loader fetches the list and fills the shared QZ_Interface, from which GeneralIcon and
 * the buttons pick a game at random, download its icon and open its link. Tests script the random
 * picks before anything draws one, then step the engine until no request is in flight. Opened
 * links are read back from the simulated device and platform bridge.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/NetSettings.h"
#include "engine/platform/Device.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/SdkEventLog.h"
#include "engine/sdk/SimInAppReview.h"
#include "engine/sdk/SimPlatformBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/services/QZ_Control.h"
#include "game/services/QZ_Pelvane.h"
#include "game/ui/ButtonMoreGame.h"
#include "tests/game/save/save_fixture.h"

namespace {

using VMSDK::QZ_Interface;
using VMSDK::QZ_Pelvane;

// ---- a solid-colour PNG, stored (uncompressed) deflate, for the icon server ----

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    // The inversions here and at the end cancel out between calls, so passing an earlier result as
    // crc continues the checksum over further data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first, as PNG fields and the zlib trailer require: 64 becomes 00 00 00 40.
void Put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type and the data. That is why
// the two are joined in body before the CRC is taken.
void Chunk(std::string& png, const char* type, const std::string& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Put32(png, Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

// Builds the picture without a compression library. A row is one filter byte plus 4 bytes per
// pixel, so 64x64 gives 64 * 257 = 16,448 raw bytes, which fit in one stored block. 1500x20 gives
// 20 * 6001 = 120,020 bytes and needs two, of 65,535 and 54,485.
std::string SolidPng(int width, int height, std::array<uint8_t, 4> rgba) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < width; ++x) raw.append(reinterpret_cast<const char*>(rgba.data()), 4);
    }
    std::string z = "\x78\x01";
    // A stored block holds at most 65,535 bytes because its length field has 16 bits. The pos == 0
    // test lets an empty picture through once, as the stream still needs a final block.
    for (size_t pos = 0; pos < raw.size() || pos == 0; pos += 65535) {
        const size_t len = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + len >= raw.size();
        z.push_back(last ? '\x01' : '\x00');
        // The length goes in low byte first, followed by its complement, which a decoder compares
        // with it. For 16,448 (0x4040) the four bytes are 40 40 BF BF.
        z.push_back(static_cast<char>(len & 0xFF));
        z.push_back(static_cast<char>(len >> 8));
        z.push_back(static_cast<char>(~len & 0xFF));
        z.push_back(static_cast<char>((~len >> 8) & 0xFF));
        z.append(raw, pos, len);
        if (last) break;
    }
    // Adler-32 over the uncompressed bytes, not over the blocks. It closes the zlib stream, and a
    // decoder that verifies it would reject the picture if it were wrong.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Put32(ihdr, static_cast<uint32_t>(width));
    Put32(ihdr, static_cast<uint32_t>(height));
    // The explicit length is needed because the literal contains zero bytes, at which a plain
    // string conversion would stop.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

// ---- the studio's file server on 127.0.0.1: the list of games and their icons ----

class LocalFiles {
public:
    // Registers both routes before the server starts to listen. The handlers run on the server's
    // threads while the test changes the data, so they take the mutex for the whole answer.
    LocalFiles() {
        m_server.Get(QZ_Pelvane::kListPath, [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Counted before the answer is chosen, so error answers count as hits too.
            ++m_hits[req.path];
            res.status = m_listStatus;
            res.set_content(m_list, "text/xml");
        });
        m_server.Get(R"(/icons/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_hits[req.path];
            // The first capture is the bare name without folder or extension, the same key that
            // SetIcon stores.
            auto it = m_icons.find(req.matches[1]);
            if (it == m_icons.end()) {
                res.status = 404;
                res.set_content("Page not found", "text/plain");
                return;
            }
            res.set_content(it->second, "image/png");
        });
        // The system chooses a free port, so parallel runs do not collide. Binding happens here
        // rather than in the thread so that Host() is valid as soon as the constructor returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits at most 400 * 5 ms = 2 s for the listening loop, so that a destructor running soon
        // afterwards finds a running server to stop.
        for (int i = 0; i < 400 && !m_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LocalFiles() {
        // Stopping makes listen_after_bind return; without it the join would wait forever. The
        // join must come before the members go, since destroying a joinable std::thread ends the
        // process.
        m_server.stop();
        m_thread.join();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string Icon(const std::string& name) const { return Host() + "/icons/" + name + ".png"; }

    // Replaces body and status under one lock, so a request sees both from the same call. It
    // applies to requests that arrive afterwards.
    void SetList(std::string body, int status = 200) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_list = std::move(body);
        m_listStatus = status;
    }
    void SetIcon(const std::string& name, std::string png) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_icons[name] = std::move(png);
    }
    // Takes the path as requested, with its leading slash, and gives 0 for one that was never
    // asked for.
    int Hits(const std::string& path) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_hits.find(path);
        return it == m_hits.end() ? 0 : it->second;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    // Mutable so that the const Hits can lock it. It guards the list, its status, the icons and
    // the hit counts.
    mutable std::mutex m_mutex;
    std::string m_list;
    int m_listStatus = 200;
    std::map<std::string, std::string> m_icons;
    std::map<std::string, int> m_hits;
    int m_port = 0;
};

constexpr const char* kSelf = "com.skyburst.game";
constexpr int kMaxFrames = 3000;  // 5 ms socket wait per step: at most 15 s

// The text is inserted without XML escaping, so an ampersand or angle bracket in an argument would
// become markup.
std::string App(const std::string& link, const std::string& icon) {
    return "<app><link>" + link + "</link><icon>" + icon + "</icon></app>";
}
std::string Store(const std::string& id) { return "https://play.google.com/store/apps/details?id=" + id; }

// Runs each test against its own server and list. Load replaces the list and waits for the loader,
// and the tests then read the shared service through Qz().
class PromotionTest : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        sky::Http::Get().UseCurl();
        sky::Http::Get().SetPollWaitMs(5);
        // The host must be set before a loader is created, or its request would not go to this
        // server. The application id decides which entry counts as this game itself.
        sky::NetSettings::Get().Set(QZ_Pelvane::kHostKey, files.Host());
        sky::NetSettings::Get().Set(sky::NetSettings::kApplicationId, kSelf);
        files.SetIcon("red", SolidPng(64, 64, {230, 57, 70, 255}));
        files.SetIcon("gold", SolidPng(64, 64, {255, 201, 60, 255}));
        files.SetIcon("blue", SolidPng(48, 48, {76, 201, 240, 255}));
        // Valid PNG data whose width alone makes it unusable, unlike "broken", which is not an
        // image at all.
        files.SetIcon("huge", SolidPng(1500, 20, {76, 201, 240, 255}));
        files.SetIcon("broken", "not a picture at all");
        canvas = sky::UiBuilder::CreateCanvas("Canvas");
    }

    static QZ_Interface& Qz() { return QZ_Interface::Current(); }

    // Succeeds at once if nothing has been requested yet, so the code under test needs the chance
    // to send its request first. Running out of frames fails the test but does not stop it.
    void AwaitIdle() { EXPECT_TRUE(engine->StepUntil([] { return sky::Http::Get().InFlight() == 0; }, kMaxFrames)); }

    // A fresh list loader on its first frame, stepped until its answer is in.
    QZ_Pelvane* Load(const std::string& body, int status = 200) {
        files.SetList(body, status);
        auto* loader = sky::GameObject::Create("QZ_Pelvane")->AddComponent<QZ_Pelvane>();
        // These steps let the loader start and send its request. Without them InFlight would still
        // be 0 and the wait would end before the download began.
        Step(2);
        AwaitIdle();
        // One more frame after the last request ends, so that the loader has dealt with the answer
        // before the caller looks at the lists.
        Step(1);
        return loader;
    }
    // The order of the pairs matters: it becomes the order of the promoted lists, and so the
    // indexes given to ScriptPicks, less any entries left out.
    void LoadGames(const std::vector<std::pair<std::string, std::string>>& games) {
        std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><moregames>";
        for (const auto& [link, icon] : games) body += App(link, icon);
        Load(body + "</moregames>");
    }

    sky::Image* NewImage() { return sky::UiBuilder::CreateImage("Icon", canvas->transform(), sky::Color::White(), {128.0f, 128.0f}); }

    // The next random picks of the service stream fall on these indexes of a list of `count`.
    static void ScriptPicks(std::vector<int> indexes, int count) {
        // Aims at the middle of each index's share of 0 to 1, so rounding cannot push a pick to
        // its neighbour. Index 1 of 2 becomes 0.75, and 0.75 * 2 = 1.5 truncates to 1. The count
        // must equal the list's length at the time of the pick.
        std::vector<float> values;
        for (int i : indexes) values.push_back((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        sky::Random::Service().ScriptValues(values);
    }

    // Collects the links handed to the platform bridge, oldest first. The log grows through a
    // test, so callers compare sizes before and after, or look at the last entry.
    static std::vector<std::string> BridgeArguments() {
        std::vector<std::string> out;
        for (const sky::SdkEvent& e : sky::SdkEventLog::Get().Find("bridge", "call")) {
            if (e.args.value("class", "") == "com.skyburst.platform.Links") out.push_back(e.args.value("argument", ""));
        }
        return out;
    }

    // As a fixture member the server is up before SetUp asks for its address and is destroyed
    // after TearDown.
    LocalFiles files;
    sky::Canvas* canvas = nullptr;
};

// The second entry is this game and is dropped. Its icon must go with it: blue then sits at index
// 1 beside the game2 link, whereas an icon list that kept gold there would pair links with the
// wrong pictures.
TEST_F(PromotionTest, AValidListFillsAlignedListsAndSkipsOnlyThisGameByItsWholeId) {
    LoadGames({{Store("com.studio.rockets"), files.Icon("red")},
               {Store(kSelf), files.Icon("gold")},
               {Store(std::string(kSelf) + "2"), files.Icon("blue")},
               {"market://details?id=com.studio.puzzle", files.Icon("gold")}});
    EXPECT_EQ(files.Hits(QZ_Pelvane::kListPath), 1);
    EXPECT_EQ(Qz().linkApp, (std::vector<std::string>{Store("com.studio.rockets"), Store("com.skyburst.game2"),
                                                      "market://details?id=com.studio.puzzle"}))
        << "the game with a longer id that merely starts like ours is still promoted";
    EXPECT_EQ(Qz().linkIcon, (std::vector<std::string>{files.Icon("red"), files.Icon("blue"), files.Icon("gold")}));
    EXPECT_EQ(Qz().iconList.size(), 3u);
}

// Of the ten entries only the first and last are complete and acceptable. A bad half must remove
// its good half as well, or the links and icons after it would shift against each other. The kept
// icons come from a plain http address, which is refused for a link.
TEST_F(PromotionTest, EntriesWithoutAUsableLinkOrIconAreLeftOutWhole) {
    Load("<moregames>" + App(Store("com.studio.a"), files.Icon("red")) +      // kept
         "<app><link>" + Store("com.studio.b") + "</link></app>" +            // no icon
         "<app><icon>" + files.Icon("gold") + "</icon></app>" +               // no link
         App("", files.Icon("gold")) +                                        // empty link
         App("javascript:alert(1)", files.Icon("gold")) +                     // not a page
         App("http://studio.example/game", files.Icon("gold")) +              // plain http
         App("file:///etc/passwd", files.Icon("gold")) +                      // a local file
         App("market://details?id=com.x;rm", files.Icon("gold")) +            // not a package id
         App(Store("com.studio.c"), "ftp://icons.example/c.png") +            // icon not on the web
         App(Store("com.studio.d"), files.Icon("blue")) +                     // kept
         "</moregames>");
    EXPECT_EQ(Qz().linkApp, (std::vector<std::string>{Store("com.studio.a"), Store("com.studio.d")}));
    EXPECT_EQ(Qz().linkIcon, (std::vector<std::string>{files.Icon("red"), files.Icon("blue")}));
    EXPECT_EQ(Qz().iconList.size(), 2u);
}

TEST_F(PromotionTest, NoUsableAnswerLeavesThePromotionEmpty) {
    const std::string good = "<moregames>" + App(Store("com.studio.a"), files.Icon("red")) + "</moregames>";
    // Well-formed and full of valid entries, so its size is the one reason to refuse it. The loop
    // ends at the first length above the limit.
    std::string huge = "<moregames>";
    while (huge.size() <= QZ_Pelvane::kMaxListBytes) huge += App(Store("com.studio.a"), files.Icon("red"));
    huge += "</moregames>";
    // Nine levels of entities, each naming the one below ten times, so lol9 would expand to 10^9
    // copies of "lol", about 3 GB of text. The list has to be refused without expanding it.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
        laughs += "\">";
    }
    laughs += "]><moregames><app><link>&lol9;</link><icon>" + files.Icon("red") + "</icon></app></moregames>";
    // 300 matching levels of the expected root element: correct XML, refused for its depth.
    std::string nested;
    for (int i = 0; i < 300; ++i) nested += "<moregames>";
    for (int i = 0; i < 300; ++i) nested += "</moregames>";
    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* log;
    };
    // The expected log text tells the stages apart: an unusable download, a document that cannot
    // be parsed, and a readable one without promoted games. "server error" carries a good body, so
    // the status alone decides. "cut short" loses 20 characters and ends inside the icon's closing
    // tag.
    const Case cases[] = {
        {"empty", "", 200, "don't load!"},
        {"page not found", "Page not found", 200, "don't load!"},
        {"server error", good, 500, "don't load!"},
        {"no app nodes", "<moregames><game/></moregames>", 200, " something else!"},
        {"another root", "<games>" + App(Store("com.studio.a"), files.Icon("red")) + "</games>", 200, " something else!"},
        {"cut short", good.substr(0, good.size() - 20), 200, "the list could not be read"},
        {"entity expansion", laughs, 200, "the list could not be read"},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><moregames>"
                            "<app><link>&x;</link><icon>" + files.Icon("red") + "</icon></app></moregames>", 200,
         "the list could not be read"},
        {"a DTD alone", "<!DOCTYPE moregames SYSTEM \"" + files.Host() + "/evil.dtd\">" + good, 200,
         "the list could not be read"},
        {"huge", huge, 200, "don't load!"},
        {"deeply nested", nested, 200, "the list could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        // Starts from empty lists, so what is checked below cannot come from an earlier case.
        Qz().SetPromotedGames({}, {});
        Load(c.body, c.status);
        EXPECT_TRUE(Qz().linkApp.empty());
        EXPECT_TRUE(Qz().linkIcon.empty());
        EXPECT_TRUE(LogContains(c.log));
        // The buttons keep their art and a tap opens nothing.
        sky::Image* image = NewImage();
        const auto art = image->sprite();
        Qz().GeneralIcon(image);
        AwaitIdle();
        EXPECT_EQ(image->sprite(), art);
        EXPECT_TRUE(Qz().UrlMoreGame.empty());
    }
    EXPECT_FALSE(LogContains("/etc/passwd"));
}

// Follows one icon through its life: downloaded at the first pick, shared at the second, kept
// while no image shows it, and freed when a new list arrives.
TEST_F(PromotionTest, IconsAreBuiltOncePerGameReusedAndFreedWithTheirList) {
    LoadGames({{Store("com.studio.a"), files.Icon("red")}, {Store("com.studio.b"), files.Icon("gold")}});
    sky::Image* first = NewImage();
    sky::Image* second = NewImage();
    // Both picks fall on index 1, the gold game, so the second has to find the sprite already
    // built.
    ScriptPicks({1, 1}, 2);
    Qz().GeneralIcon(first);
    AwaitIdle();
    ASSERT_NE(first->sprite(), nullptr);
    EXPECT_EQ(first->sprite()->texture()->width(), 64);
    EXPECT_EQ(Qz().UrlMoreGame, Store("com.studio.b"));
    EXPECT_EQ(Qz().UrlIconMoreGame, files.Icon("gold"));
    Qz().GeneralIcon(second);
    AwaitIdle();
    EXPECT_EQ(second->sprite(), first->sprite()) << "the cached sprite";
    EXPECT_EQ(files.Hits("/icons/gold.png"), 1) << "a built icon is not downloaded again";

    // A weak pointer observes the texture without keeping it alive. Once both images are
    // destroyed, whatever still holds it is the service's own icon list.
    std::weak_ptr<sky::Texture> texture = first->sprite()->texture();
    sky::GameObject::Destroy(first->gameObject());
    sky::GameObject::Destroy(second->gameObject());
    Step(1);
    EXPECT_FALSE(texture.expired()) << "kept for the next pick";
    LoadGames({{Store("com.studio.c"), files.Icon("blue")}});
    EXPECT_TRUE(texture.expired()) << "a new list frees the icons of the old one";
    EXPECT_EQ(Qz().iconList.size(), 1u);
}

// Covers three ways to fail: data that is not an image, a name the server answers with 404, and a
// picture that is too large. In each case the sprite stays null, the callback does not run and the
// slot in iconList stays empty.
TEST_F(PromotionTest, FailedOrOversizedIconsLeaveTheImageAsItWas) {
    LoadGames({{Store("com.studio.a"), files.Icon("broken")},
               {Store("com.studio.b"), files.Icon("missing")},
               {Store("com.studio.c"), files.Icon("huge")}});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        sky::Image* image = NewImage();
        bool shown = false;
        ScriptPicks({i}, 3);
        Qz().GeneralIcon(image, [&shown](const std::string&) { shown = true; });
        // The callback refers to a local of this loop pass, so the download has to be over before
        // the pass ends.
        AwaitIdle();
        EXPECT_EQ(image->sprite(), nullptr);
        EXPECT_FALSE(shown);
        EXPECT_EQ(Qz().iconList[static_cast<size_t>(i)], nullptr);
    }
}

TEST_F(PromotionTest, EachButtonOpensTheGameItShows) {
    // The scripted "ok" lets a store address count as opened by the bridge. Web pages go through
    // Device instead, so the two kinds are read back from different places.
    sky::SimPlatformBridge::Get().SetAnswer("com.skyburst.platform.Links", "openUrl", "ok");
    LoadGames({{Store("com.studio.a"), files.Icon("red")},
               {"market://details?id=com.studio.b", files.Icon("gold")},
               {Store("com.studio.c"), files.Icon("broken")}});
    // Scripted before the buttons exist because they draw their first picks on their own, in order
    // of creation: the left takes index 0 and the right index 1.
    ScriptPicks({0, 1}, 3);
    auto* left = Game::Ads::Auto::ButtonMoreGame::Create(canvas->transform(), {160.0f, 160.0f}, {-200.0f, 0.0f});
    auto* right = Game::Ads::Auto::ButtonMoreGame::Create(canvas->transform(), {160.0f, 160.0f}, {200.0f, 0.0f});
    AwaitIdle();
    ASSERT_EQ(left->ShownLink(), Store("com.studio.a"));
    ASSERT_EQ(right->ShownLink(), "market://details?id=com.studio.b");
    EXPECT_EQ(Qz().UrlMoreGame, "market://details?id=com.studio.b") << "the last pick of any button";

    left->_OnClick();
    EXPECT_EQ(sky::Device::Get().openedUrls(), (std::vector<std::string>{Store("com.studio.a")}))
        << "the left button opens its own game, not the right one's";
    right->_OnClick();
    EXPECT_EQ(BridgeArguments(), (std::vector<std::string>{"market://details?id=com.studio.b"}));

    // The left button's next pick has no icon to show: it keeps its game and its link.
    const auto shownSprite = left->imgIcon.get()->sprite();
    // Two values because both buttons pick again when the switch time is up. Index 2 is the game
    // whose icon is not a picture.
    ScriptPicks({2, 2}, 3);
    // Converts the switch time to frames at 60 per second, with two more so that the change has
    // surely happened.
    Step(static_cast<int>(Game::Ads::Auto::ButtonMoreGame::kSwitchSeconds * 60.0f) + 2);
    AwaitIdle();
    // The shared UrlMoreGame moves on to the failed pick, while the button's own link does not. A
    // button must therefore open ShownLink, or a tap would lead to a game other than the pictured
    // one.
    EXPECT_EQ(Qz().UrlMoreGame, Store("com.studio.c"));
    EXPECT_EQ(left->imgIcon.get()->sprite(), shownSprite);
    left->_OnClick();
    EXPECT_EQ(sky::Device::Get().openedUrls().back(), Store("com.studio.a"));
    EXPECT_EQ(right->ShownLink(), "market://details?id=com.studio.b");

    // A button that shows no game yet opens nothing.
    Qz().SetPromotedGames({}, {});
    auto* empty = Game::Ads::Auto::ButtonMoreGame::Create(canvas->transform(), {160.0f, 160.0f}, {0.0f, 300.0f});
    const size_t opened = sky::Device::Get().openedUrls().size();
    empty->_OnClick();
    EXPECT_EQ(sky::Device::Get().openedUrls().size(), opened);
}

// Runs addresses straight through OpenLink. An https page is accepted whatever the case of its
// scheme, but not with a user part or a space. A market address must name a package on the details
// page; further parameters such as a referrer may follow.
TEST_F(PromotionTest, OnlyHttpsPagesAndStoreAddressesAreOpened) {
    sky::SimPlatformBridge::Get().SetAnswer("com.skyburst.platform.Links", "openUrl", "ok");
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.studio.a", true},
        {"HTTPS://studio.example/games", true},
        {"market://details?id=com.studio.a", true},
        {"market://details?id=com.studio.a&referrer=skyburst", true},
        {"http://studio.example/games", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://details?id=com.studio.a#Intent;end", false},
        {"market://details?id=", false},
        {"market://details?id=com.a\"; rm -rf", false},
        {"market://search?q=games", false},
        {"https://user@studio.example/", false},
        {"https://studio.example/a b", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const size_t pages = sky::Device::Get().openedUrls().size();
        const size_t stores = BridgeArguments().size();
        EXPECT_EQ(QZ_Interface::OpenLink(c.url), c.opens);
        // Adds the growth of both logs since the start of the case, so a link opened through
        // either way counts. A refused address must leave both unchanged, not merely return false.
        const size_t opened = sky::Device::Get().openedUrls().size() - pages + BridgeArguments().size() - stores;
        EXPECT_EQ(opened, c.opens ? 1u : 0u);
    }
}

// With no review information the hand-off opens this game's store page and sets isRateProgress for
// 5 s. With it, the store's own review flow is launched and no page opens.
TEST_F(PromotionTest, TheRatingHandOffOpensTheStorePageAndTheAdBlockAlwaysClears) {
    sky::SimPlatformBridge::Get().SetAnswer("com.skyburst.platform.Links", "openUrl", "ok");
    struct Case {
        const char* name;
        float timeScale;
    };
    // The block ends on real time: a paused game (time scale 0) does not keep app-open ads off.
    for (const Case& c : {Case{"playing", 1.0f}, Case{"paused", 0.0f}}) {
        SCOPED_TRACE(c.name);
        sky::Time::SetTimeScale(c.timeScale);
        const size_t before = BridgeArguments().size();
        Qz().RateInApp();
        EXPECT_TRUE(Qz().isRateProgress);
        ASSERT_EQ(BridgeArguments().size(), before + 1);
        EXPECT_EQ(BridgeArguments().back(), "market://details?id=com.skyburst.game");
        Step(60 * 4);
        EXPECT_TRUE(Qz().isRateProgress) << "still blocked after 4 s";
        // Brings the total to 240 + 65 = 305 frames, just past the 5 s mark at 60 frames per
        // second.
        Step(60 * 1 + 5);
        EXPECT_FALSE(Qz().isRateProgress) << "cleared after 5 s";
    }
    // The loop ended with the paused case, so normal speed is restored for the steps below.
    sky::Time::SetTimeScale(1.0f);

    // A second hand-off restarts the 5 s.
    Qz().RateInApp();
    Step(60 * 3);
    Qz().RateInApp();
    // Now 6 s after the first hand-off but 3 s after the second. The flag would already be clear
    // if the first timer were still the one that counted.
    Step(60 * 3);
    EXPECT_TRUE(Qz().isRateProgress);
    Step(60 * 2 + 5);
    EXPECT_FALSE(Qz().isRateProgress);

    // With review information from the store's own flow, the flow is launched instead of the page.
    Qz().InitReviewAndroid();
    // Gives the request for review information time to be answered before it is needed.
    Step(30);
    const size_t pages = BridgeArguments().size();
    Qz().RateInApp();
    Step(30);
    EXPECT_EQ(sky::SimInAppReview::Get().launches(), 1);
    EXPECT_EQ(BridgeArguments().size(), pages);
    // The launch above used up the information, so this call falls back to the store page and the
    // bridge sees one more link.
    Qz().RateInApp();
    EXPECT_EQ(BridgeArguments().size(), pages + 1) << "the information is used once";
}

}  // namespace
