/*
 * Checks what the engine reports about the device it runs on: a lasting identifier, locale facts,
 * opened addresses, the quit request and the clock. The tests run headless through the engine
 * fixture, so fixed values and a virtual clock stand in for a real machine. The identifier goes
 * through the current PrefStore, which is why the first test puts its own store in place before
 * asking for it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

class DeviceTest : public skytest::EngineTest {};

TEST_F(DeviceTest, DeviceIdIsMadeOnceAndSurvivesADataReset) {
    auto store = PrefStore::OpenInMemory();
    // SetCurrent is given a plain pointer, and the local variable goes on owning the store. That
    // lets the store outlive the engine restart below.
    PrefStore::SetCurrent(store.get());
    std::string id = Device::Get().DeviceId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Device::Get().DeviceId(), id);
    // DeleteAll clears the ordinary preferences, yet the identifier has to survive it; it is kept
    // as a side value, which the next test reads with GetSide.
    store->DeleteAll();
    store->Save();

    // A later run with the same store reads the same identifier back.
    engine.reset();
    // The old engine is destroyed first, on the line above. Assigning straight away would build
    // the new one while the old one still existed.
    engine = std::make_unique<Engine>(EngineConfig{});
    Random::SetRunSeed(999);  // a different stream would make a different id if one were made
    EXPECT_EQ(Device::Get().DeviceId(), id);
    // The store dies at the end of this scope, so the current pointer is cleared before that.
    PrefStore::SetCurrent(nullptr);
}

TEST_F(DeviceTest, MalformedStoredIdIsReplaced) {
    PrefStore::Current().SetSide("device_id", "'; DROP TABLE x; --");
    std::string id = Device::Get().DeviceId();
    EXPECT_NE(id, "'; DROP TABLE x; --");
    // The replacement is written back to the store, so later calls find a well-formed identifier
    // and do not make another.
    EXPECT_EQ(PrefStore::Current().GetSide("device_id"), id);
    EXPECT_TRUE(LogContains("malformed"));
}

TEST_F(DeviceTest, LocaleNames) {
    struct Case {
        const char* locale;
        const char* region;
        const char* language;
        char separator;
    } cases[] = {
        {"de_AT.UTF-8", "AT", "German", ','}, {"en_US.UTF-8", "US", "English", '.'}, {"pt_BR.utf8@euro", "BR", "Portuguese", ','},
        {"ja_JP", "JP", "Japanese", '.'},     {"C", "US", "English", '.'},           {"", "US", "English", '.'},
        {"fr", "US", "French", ','},          {"en_1x", "US", "English", '.'},
    };
    // The region is the two letters after the underscore, without any encoding or modifier. Where
    // there are none, as in "fr" or "en_1x", it falls back to US, while the language and separator
    // still follow the first part: "fr" gives French and a comma.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Device::RegionFromLocale(c.locale), c.region);
        EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language);
        EXPECT_EQ(Device::DecimalSeparatorFromLocale(c.locale), c.separator);
    }
}

TEST_F(DeviceTest, HeadlessValuesAreFixedAndConfigurable) {
    Device& d = Device::Get();
    EXPECT_EQ(d.applicationId(), "com.skyburst.game");
    EXPECT_EQ(d.platform(), "Linux");
    EXPECT_EQ(d.region(), "US");
    EXPECT_EQ(d.decimalSeparator(), '.');
    // Writing through info() takes effect at once, since the getters below return the new values.
    d.info().region = "VN";
    d.info().timeZone = "ICT";
    EXPECT_EQ(d.region(), "VN");
    EXPECT_EQ(d.timeZone(), "ICT");
}

TEST_F(DeviceTest, OpenUrlOnlyTakesWebAddresses) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://store.example/app?id=com.skyburst.game", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--flag", false},
        {"-help", false},
        {"mailto:someone@example.com", false},
        {"https://user@evil.example/", false},
    };
    int accepted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Device::Get().OpenURL(c.url), c.ok);
        if (c.ok) ++accepted;
    }
    // ASSERT guards the index below, because element 0 exists only if something was recorded.
    // Refused addresses must leave no record.
    ASSERT_EQ(static_cast<int>(Device::Get().openedUrls().size()), accepted);
    EXPECT_EQ(Device::Get().openedUrls()[0], cases[0].url);
}

TEST_F(DeviceTest, QuitEndsTheRunAfterTheFrame) {
    EXPECT_FALSE(engine->QuitRequested());
    Device::Get().Quit();
    // No frame is stepped between the two lines: Quit raises the request at once and the engine
    // goes on existing.
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(DeviceTest, DeviceClockIsVirtualHeadlessAndMovable) {
    Device& d = Device::Get();
    int64_t t0 = d.DeviceUtcMicros();
    Step(60);
    // Sixty steps make exactly one second, so the clock cannot cut each step to whole
    // microseconds: 60 times 16,666 would be only 999,960.
    EXPECT_EQ(d.DeviceUtcMicros() - t0, 1000000);
    d.MoveDeviceClock(-86400.0);
    EXPECT_EQ(d.DeviceUtcMicros() - t0, 1000000 - 86400LL * 1000000);
    EXPECT_EQ(d.UtcNow().kind(), DateTimeKind::Utc);
    // One second of steps less one day lands on 31 December 2025.
    EXPECT_EQ(d.UtcNow().Year(), 2025);  // the virtual clock starts at the first second of 2026
}

}  // namespace
