#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/PrefStore.h"
#include "engine/platform/SecureClock.h"
#include "game/collection/RVDebug.h"
#include "game/save/DailySave.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveObjects.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedTimeZone.h"

namespace savetest {

// A headless engine with its own empty preference store, the game clock pinned to a known local
// day (UTC zone) and helpers to start and restart the game's saves object on the same store.
class SaveTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The saves log through the game's switchable log; tests read those lines.
        RVDebug::Show();
        SetClock(2026, 3, 7, 10);
    }

    static void SetClock(int year, int month, int day, int hour = 10) {
        const sky::DateTime when = sky::DateTime::FromParts(year, month, day, hour, 0, 0, sky::DateTimeKind::Utc);
        const int64_t micros = (when.ticks() - sky::DateTime::kUnixEpochTicks) / 10;
        sky::SecureClock::Get().SetUtcMicros(micros);
    }
    static void AdvanceDays(double days) { sky::SecureClock::Get().Advance(days * 86400.0); }

    static sky::PrefStore& Prefs() { return sky::PrefStore::Current(); }

    // The begin scene's saves object, as a launch builds it.
    sky::GameObject* Launch() {
        m_saves = Game::Save::CreateSaveObject();
        return m_saves;
    }
    // Ends the running saves object (as a quit does) and launches again on the same store.
    sky::GameObject* Relaunch() {
        if (m_saves != nullptr) sky::GameObject::Destroy(m_saves);
        Step(1);
        return Launch();
    }

    static Game::Save::PlayerSave* Player() { return Game::Save::PlayerSave::Instance(); }
    static Game::Save::DailySave* Daily() { return Player()->DAILY(); }
    static Game::Save::EndlessSave* Endless() { return Player()->ENDLESS(); }

    static std::string Stored(const char* key) { return Prefs().GetString(key); }
    // The record stored under the key, read back as the game would.
    template <class T>
    static T StoredRecord(const char* key) {
        T record;
        EXPECT_TRUE(sky::Json::Read(Prefs().GetString(key), record)) << key;
        return record;
    }

    // Writes a player record as an older build would have left it.
    static void StorePlayerRecord(const Game::Save::PlayerDataSave& record) {
        Prefs().SetString(Game::Save::PlayerSave::SAVE_KEY, sky::Json::Write(record));
        Prefs().Save();
    }

    // The day rules are checked on a UTC clock, whatever the machine's zone.
    skytest::ScopedTimeZone m_zone{"UTC"};
    sky::GameObject* m_saves = nullptr;
};

}  // namespace savetest
