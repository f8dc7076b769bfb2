/*
 * Checks term lookup, parameter filling, language switching and upper-casing against the shipped
 * tables and a few small tables added by the tests. The fixture tests work on the shared
 * Localization::Get() object and count on starting in English. For bound texts, LocalizedText
 * looks up a term and hands the result to FakeText through LocalizeTarget, so a test can read what
 * would be on screen. FillParameters and ToUpper are static and are tested without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/loc/LocalizeTarget.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

// Stands in for the UI text component.
class FakeText : public Behaviour, public LocalizeTarget {
public:
    // Counting the calls lets a test tell that no refresh happened, which the text alone could not
    // show if the same string were written again.
    void SetText(std::string text) override {
        shown = std::move(text);
        ++writes;
    }
    std::string shown;
    int writes = 0;
};

class LocalizationTest : public skytest::EngineTest {
protected:
    // Counts matching log lines, for rules about how often something is logged. A line that holds
    // the needle twice still counts once.
    int CountLog(const std::string& needle) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(),
                                              [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
    }
};

// Each term must be in the table of every listed language, with a translation that differs from
// the term itself. Adding a name here without the table entries fails the test below.
const char* const kSharedTerms[] = {"_loading", "_wave",   "_planet", "test_fighter", "come_back_tomorrow",
                                    "_not_enough_coins", "_not_enough_gems", "_hard", "_normal", "_hell"};

TEST_F(LocalizationTest, TheShippedLanguagesAreListedWithDisplayNames) {
    Localization& loc = Localization::Get();
    EXPECT_EQ(loc.language(), "en");
    std::vector<std::string> codes;
    for (const LanguageInfo& l : loc.Languages()) codes.push_back(l.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "vi"}));
    EXPECT_EQ(loc.DisplayName("vi"), "Tiếng Việt");
}

TEST_F(LocalizationTest, EveryLanguageTranslatesTheSharedTermsOfTheCode) {
    Localization& loc = Localization::Get();
    for (const LanguageInfo& lang : loc.Languages()) {
        ASSERT_TRUE(loc.SetLanguage(lang.code));
        for (const char* term : kSharedTerms) {
            SCOPED_TRACE(lang.code + " " + term);
            EXPECT_TRUE(loc.HasTerm(term));
            // A term without a translation comes back as itself, so getting the term back means
            // that the entry is absent.
            EXPECT_NE(loc.Translate(term), term);
        }
    }
    EXPECT_FALSE(LogContains("missing term"));
}

TEST_F(LocalizationTest, TheSecondLanguageReallyDiffers) {
    Localization& loc = Localization::Get();
    std::string english = loc.Translate("_wave");
    loc.SetLanguage("vi");
    EXPECT_NE(loc.Translate("_wave"), english);
    EXPECT_EQ(loc.Translate("_hell"), "Địa ngục");
}

struct ParamCase {
    const char* name;
    const char* text;
    LocalizationParams params;
    const char* expected;
};

// Filling is a single pass over the text. A placeholder is replaced only if its name was given and
// is not a number: {0} stays even though a value for "0" is passed. Inserted text is not looked at
// again, so a value of {VALUE_1} is shown literally.
const ParamCase kParamCases[] = {
    {"one value", "{VALUE} coins", {{"VALUE", "12"}}, "12 coins"},
    {"two values", "{VALUE_1}/{VALUE_2}", {{"VALUE_1", "3"}, {"VALUE_2", "6"}}, "3/6"},
    {"the same value twice", "{VALUE} and {VALUE}", {{"VALUE", "x"}}, "x and x"},
    {"numbered placeholders stay for the caller", "{0} of {VALUE}", {{"VALUE", "9"}, {"0", "no"}}, "{0} of 9"},
    {"unknown names stay", "{NAME} has {VALUE}", {{"VALUE", "1"}}, "{NAME} has 1"},
    {"a stray brace does not hide a placeholder", "{ {VALUE}", {{"VALUE", "7"}}, "{ 7"},
    {"an unclosed brace is kept", "Wave {VALUE", {{"VALUE", "7"}}, "Wave {VALUE"},
    {"replacements are not scanned again", "{VALUE}", {{"VALUE", "{VALUE_1}"}, {"VALUE_1", "no"}}, "{VALUE_1}"},
    {"utf-8 around placeholders", "Đợt {VALUE}!", {{"VALUE", "5"}}, "Đợt 5!"},
};

TEST(LocalizationParams, NamedParametersFillTheirPlaceholders) {
    for (const ParamCase& c : kParamCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Localization::FillParameters(c.text, c.params), c.expected);
    }
}

TEST_F(LocalizationTest, TranslateFillsParametersInsideTheTranslation) {
    Localization& loc = Localization::Get();
    ASSERT_TRUE(loc.AddTable("en", R"({"_wave_of": "Wave {VALUE_1} of {VALUE_2}"})", "test"));
    EXPECT_EQ(loc.Translate("_wave_of", {{"VALUE_1", "2"}, {"VALUE_2", "6"}}), "Wave 2 of 6");
}

TEST_F(LocalizationTest, AMissingTermShowsItselfAndIsLoggedOncePerLanguage) {
    Localization& loc = Localization::Get();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loc.Translate("no_such_term"), "no_such_term");
    // The log is not cleared between the two checks, so 1 becomes 2: three lookups in English give
    // one line and two in Vietnamese add one more.
    EXPECT_EQ(CountLog("missing term \"no_such_term\""), 1);
    loc.SetLanguage("vi");
    loc.Translate("no_such_term");
    loc.Translate("no_such_term");
    EXPECT_EQ(CountLog("missing term \"no_such_term\""), 2);
}

TEST_F(LocalizationTest, AnUnknownLanguageIsRefused) {
    Localization& loc = Localization::Get();
    EXPECT_FALSE(loc.SetLanguage("xx"));
    EXPECT_EQ(loc.language(), "en");
    EXPECT_TRUE(LogContains("unknown language"));
}

TEST_F(LocalizationTest, AMalformedTableIsRejectedWhole) {
    Localization& loc = Localization::Get();
    // The text breaks off after a complete first pair. "_wave" must keep its old translation,
    // which proves that entries read before the error are not applied. The last argument names the
    // table in the log.
    EXPECT_FALSE(loc.AddTable("en", R"({"_wave": "Broken", )", "bad"));
    EXPECT_EQ(loc.Translate("_wave"), "Wave");
    EXPECT_TRUE(LogContains("bad"));
}

TEST_F(LocalizationTest, ALanguageSwitchRefreshesEveryBoundText) {
    GameObject* a = GameObject::Create("title");
    auto* textA = a->AddComponent<FakeText>();
    auto* bindA = a->AddComponent<LocalizedText>("_wave");
    GameObject* b = GameObject::Create("price");
    auto* textB = b->AddComponent<FakeText>();
    b->AddComponent<LocalizedText>("_not_enough_coins");
    // No Step comes before this check: adding the binding to an active object fills the text at
    // once.
    EXPECT_EQ(textA->shown, "Wave");
    EXPECT_EQ(textB->shown, "Not enough coins");

    // The switch reaches both texts before SetLanguage returns, and SetTerm below likewise writes
    // at once in the language now in use.
    Localization::Get().SetLanguage("vi");
    EXPECT_EQ(textA->shown, "Đợt");
    EXPECT_EQ(textB->shown, "Không đủ vàng");

    bindA->SetTerm("_planet");
    EXPECT_EQ(textA->shown, "Hành tinh");
}

TEST_F(LocalizationTest, ADisabledBindingCatchesUpWhenEnabled) {
    GameObject* g = GameObject::Create("label");
    auto* text = g->AddComponent<FakeText>();
    g->AddComponent<LocalizedText>("_hard");
    g->SetActive(false);
    // Taken after the deactivation, so the comparison covers the language switch alone.
    int writes = text->writes;
    Localization::Get().SetLanguage("vi");
    EXPECT_EQ(text->writes, writes) << "an inactive text is not refreshed";
    g->SetActive(true);
    EXPECT_EQ(text->shown, "Khó");
}

TEST_F(LocalizationTest, ADestroyedBindingNoLongerListens) {
    GameObject* g = GameObject::Create("label");
    g->AddComponent<FakeText>();
    g->AddComponent<LocalizedText>("_hard");
    GameObject::Destroy(g);
    // Destroy takes effect only at the end of a frame, so without this step the binding would
    // still be alive at the switch. A binding that stayed registered would then be called after
    // its destruction.
    Step();
    EXPECT_TRUE(Localization::Get().SetLanguage("vi"));
}

TEST_F(LocalizationTest, ParametersAndUpperCaseOnABinding) {
    Localization::Get().AddTable("vi", R"({"_planet_n": "hành tinh {VALUE}"})", "test");
    Localization::Get().SetLanguage("vi");
    GameObject* g = GameObject::Create("label");
    auto* text = g->AddComponent<FakeText>();
    auto* bind = g->AddComponent<LocalizedText>("_planet_n");
    bind->SetParameter("VALUE", "3");
    // The setters act on the shown text immediately. The letter à takes two bytes in UTF-8, so
    // upper-casing byte by byte would leave it small.
    bind->SetUpperCase(true);
    EXPECT_EQ(text->shown, "HÀNH TINH 3");
}

struct UpperCase {
    const char* lower;
    const char* upper;
};

// No single offset covers these letters: é and É are 32 code points apart, đ and Đ only one, and ÿ
// (U+00FF) maps up to Ÿ (U+0178). The byte 0xFF cannot occur in UTF-8; it must be kept, and the
// letter after it must still be converted.
const UpperCase kUpperCases[] = {
    {"wave", "WAVE"},
    {"địa ngục", "ĐỊA NGỤC"},
    {"đợt", "ĐỢT"},
    {"không đủ kim cương", "KHÔNG ĐỦ KIM CƯƠNG"},
    {"hãy quay lại vào ngày mai!", "HÃY QUAY LẠI VÀO NGÀY MAI!"},
    {"niño está", "NIÑO ESTÁ"},
    {"ÿ", "Ÿ"},
    {"αβγ", "ΑΒΓ"},
    {"привет", "ПРИВЕТ"},
    {"x\xff" "y", "X\xff" "Y"},  // an invalid byte passes through
};

TEST(LocalizationCase, UpperCasingCoversTheShippedLetters) {
    for (const UpperCase& c : kUpperCases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(Localization::ToUpper(c.lower), c.upper);
    }
}

}  // namespace
