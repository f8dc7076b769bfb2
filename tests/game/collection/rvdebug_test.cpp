/*
 * Runs the call forms of RVDebug and checks what reaches the log, with the stored switch absent,
 * on and off. The fixture adds a sink that records level and text of each delivered line, and a
 * table pairs each printing form with the severity and text it must give. The same table serves
 * twice: with no switch stored it must leave the sink empty, and after Show() each row must give
 * exactly one line. Assertion calls stay out of the table because they print nothing even then.
 */
#include "game/collection/RVDebug.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "game/save/CustomPrefs.h"
#include "tests/support/EngineFixture.h"

namespace {

// An enum argument is formatted as its number, so Seven has to appear as 7 in the text.
enum class Sample { Zero = 0, Seven = 7 };

class RVDebugTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The Info rows need this level; with the minimum at Warning, as TearDown() sets it, they
        // would not be printed.
        sky::Log::SetMinLevel(sky::LogLevel::Info);
        // The sink captures the fixture, so it has to be removed before the fixture goes. The line
        // arrives as a view and is copied, since the view need not stay valid after the call.
        levelSink = sky::Log::AddSink([this](sky::LogLevel level, std::string_view line) {
            levels.push_back(level);
            lines.emplace_back(line);
        });
        context = sky::GameObject::Create("HUD");
    }
    void TearDown() override {
        sky::Log::RemoveSink(levelSink);
        sky::Log::SetMinLevel(sky::LogLevel::Warning);
        EngineTest::TearDown();
    }
    int levelSink = 0;
    // Both vectors grow by one in each sink call, so the same index in levels and lines belongs to
    // the same message.
    std::vector<sky::LogLevel> levels;
    std::vector<std::string> lines;
    sky::GameObject* context = nullptr;
};

// One way to call RVDebug and the output expected from it. The run function is handed the context
// in every case, and the forms without one ignore it. The text needs only to occur in the line,
// which leaves room for a prefix or the context's name.
struct Call {
    const char* name;
    std::function<void(const sky::Object*)> run;
    sky::LogLevel level;
    const char* text;
    bool withContext;
};

const Call kCalls[] = {
    {"Log", [](const sky::Object*) { RVDebug::Log("plain info"); }, sky::LogLevel::Info, "plain info", false},
    {"Log+context", [](const sky::Object* c) { RVDebug::Log("info here", c); }, sky::LogLevel::Info, "info here", true},
    {"Log number", [](const sky::Object*) { RVDebug::Log(42); }, sky::LogLevel::Info, "42", false},
    {"Log null text",
     [](const sky::Object*) {
         // A typed variable makes this a call with a const char* that is null, which a bare
         // nullptr would not state.
         const char* missing = nullptr;
         RVDebug::Log(missing);
     },
     sky::LogLevel::Info, "Null", false},
    {"LogFormat", [](const sky::Object*) { RVDebug::LogFormat("wave {0} of {1}", 3, 6); }, sky::LogLevel::Info,
     "wave 3 of 6", false},
    {"LogFormat+context", [](const sky::Object* c) { RVDebug::LogFormat(c, "{0}:{1}", "hp", 2.5f); },
     sky::LogLevel::Info, "hp:2.5", true},
    {"LogWarning", [](const sky::Object*) { RVDebug::LogWarning("careful"); }, sky::LogLevel::Warning, "careful",
     false},
    {"LogWarning+context", [](const sky::Object* c) { RVDebug::LogWarning("careful here", c); }, sky::LogLevel::Warning,
     "careful here", true},
    {"LogWarningFormat", [](const sky::Object*) { RVDebug::LogWarningFormat("flag {0}", true); },
     sky::LogLevel::Warning, "flag True", false},
    {"LogWarningFormat+context", [](const sky::Object* c) { RVDebug::LogWarningFormat(c, "kind {0}", Sample::Seven); },
     sky::LogLevel::Warning, "kind 7", true},
    {"LogError", [](const sky::Object*) { RVDebug::LogError("broken"); }, sky::LogLevel::Error, "broken", false},
    {"LogError+context", [](const sky::Object* c) { RVDebug::LogError("broken here", c); }, sky::LogLevel::Error,
     "broken here", true},
    {"LogErrorFormat", [](const sky::Object*) { RVDebug::LogErrorFormat("code {0}", -1); }, sky::LogLevel::Error,
     "code -1", false},
    {"LogErrorFormat+context", [](const sky::Object* c) { RVDebug::LogErrorFormat(c, "{1}{0}", "b", "a"); },
     sky::LogLevel::Error, "ab", true},
    {"LogException", [](const sky::Object*) { RVDebug::LogException(std::runtime_error("boom")); },
     sky::LogLevel::Exception, "boom", false},
    {"LogException+context", [](const sky::Object* c) { RVDebug::LogException(std::runtime_error("boom here"), c); },
     sky::LogLevel::Exception, "boom here", true},
};

TEST_F(RVDebugTest, WithTheSwitchAbsentNothingIsPrinted) {
    // The test is about a key that was never stored, so one left by an earlier test would make the
    // result meaningless.
    ASSERT_FALSE(CustomPrefs::HasKey("Velmora.Debug.Show"));
    EXPECT_FALSE(RVDebug::IsShow());
    for (const Call& call : kCalls) call.run(context);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(RVDebugTest, AfterShowEveryCallFormPrintsAtItsSeverity) {
    RVDebug::Show();
    for (const Call& call : kCalls) {
        levels.clear();
        lines.clear();
        call.run(context);
        // This has to be an ASSERT: the checks below read index 0, which does not exist when
        // nothing was printed.
        ASSERT_EQ(lines.size(), 1u) << call.name;
        EXPECT_EQ(levels[0], call.level) << call.name;
        EXPECT_NE(lines[0].find(call.text), std::string::npos) << call.name << ": " << lines[0];
        if (call.withContext) {
            EXPECT_NE(lines[0].find("HUD"), std::string::npos) << call.name << ": " << lines[0];
        }
    }
}

TEST_F(RVDebugTest, HideSilencesTheNextCallAndTheSwitchIsAStoredBoolWithoutFlush) {
    RVDebug::Show();
    // The fallback of -1 tells a missing key from a stored false; true is stored as 1.
    EXPECT_EQ(sky::PrefStore::Current().GetInt("Velmora.Debug.Show", -1), 1);
    EXPECT_TRUE(sky::PrefStore::Current().HasUnsavedChanges()) << "the switch waits for the next save by anyone";
    RVDebug::Hide();
    RVDebug::Log("hidden");
    EXPECT_TRUE(lines.empty());
}

TEST_F(RVDebugTest, AssertionCallsPrintNothingEvenWithTheSwitchOn) {
    RVDebug::Show();
    RVDebug::LogAssertion("a");
    RVDebug::LogAssertion("a", context);
    RVDebug::LogAssertionFormat("{0}", 1);
    RVDebug::LogAssertionFormat(context, "{0}", 1);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
