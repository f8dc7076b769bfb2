/*
 * Feeds literal XML strings to XmlDocument and checks what can be read back. After a successful
 * parse, nodes are selected by absolute path and their children, attributes and text are read.
 * After a failed one, the tests look for an error message, an empty document or both. The refused
 * inputs are broken markup, document type and entity declarations, and text over a size or depth
 * limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/XmlDocument.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

// The first icon holds a bare ampersand, which is legal there because of the CDATA section, while
// the second name needs its escaped one decoded. The app nested under other must stay out of a
// /moregames/app selection.
const char* kGames = R"(<?xml version="1.0" encoding="UTF-8"?>
<moregames>
  <app>
    <name>Star Miner</name>
    <link>https://store.example/starminer</link>
    <icon><![CDATA[https://cdn.example/icons/star.png?size=128&x=1]]></icon>
  </app>
  <app id="2">
    <name>Tiny &amp; Quick</name>
    <link>https://store.example/tiny</link>
    <icon>https://cdn.example/icons/tiny.png</icon>
  </app>
  <other><app><name>not a direct child</name></app></other>
</moregames>)";

class XmlTest : public skytest::EngineTest {};

TEST_F(XmlTest, ValidListSelectsAppsByPath) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kGames)) << doc.Error();
    auto apps = doc.SelectNodes("/moregames/app");
    // Two, not three: a path step matches direct children, so the nested app is found just by its
    // own longer path.
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].Child("link").InnerText(), "https://store.example/starminer");
    EXPECT_EQ(apps[0].Child("icon").InnerText(), "https://cdn.example/icons/star.png?size=128&x=1");
    EXPECT_EQ(apps[1].Child("name").InnerText(), "Tiny & Quick");
    EXPECT_EQ(apps[1].Attribute("id"), "2");
    EXPECT_TRUE(apps[1].Child("missing").IsEmpty());
    EXPECT_EQ(apps[1].Child("missing").InnerText(), "");
    EXPECT_TRUE(doc.SelectNodes("/games/app").empty());
    EXPECT_EQ(doc.SelectNodes("/moregames/other/app").size(), 1u);
}

TEST_F(XmlTest, MalformedTextGivesNoPartialResult) {
    const char* cases[] = {
        "<moregames><app><link>x</link></app>",    // unclosed root
        "<moregames><app></moregames>",            // mismatched tags
        "",                                        // nothing
        "just text",                               // no element
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        XmlDocument doc;
        // A good document is loaded first so that the checks below prove a failed parse clears old
        // content, not merely that a new object starts empty.
        ASSERT_TRUE(doc.Parse(kGames));
        EXPECT_FALSE(doc.Parse(text));
        EXPECT_FALSE(doc.IsLoaded());
        EXPECT_FALSE(doc.Error().empty());
        EXPECT_TRUE(doc.SelectNodes("/moregames/app").empty());  // the earlier document is gone too
        EXPECT_TRUE(doc.Root().IsEmpty());
    }
    // An undeclared entity reference stays literal text; nothing is looked up.
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse("<moregames><app>&bogus;</app></moregames>"));
    EXPECT_EQ(doc.SelectNodes("/moregames/app")[0].InnerText(), "&bogus;");
}

TEST_F(XmlTest, ExternalEntityAttemptsAreRefused) {
    const char* attacks[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE moregames [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>"
        "<moregames><app><name>&xxe;</name></app></moregames>",
        "<!doctype moregames SYSTEM \"http://attacker.example/evil.dtd\"><moregames/>",
        "<moregames><!ENTITY lol \"lol\"><app/></moregames>",
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]><a>&b;</a>",
    };
    for (const char* text : attacks) {
        SCOPED_TRACE(text);
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(text));
        EXPECT_TRUE(doc.SelectNodes("/moregames/app").empty());
        EXPECT_NE(doc.Error().find("not accepted"), std::string::npos) << doc.Error();
    }
}

TEST_F(XmlTest, SizeAndDepthLimits) {
    // With 11 and 12 characters of tags around 2000 spaces, the text is 2023 long and falls
    // between the two limits passed below.
    std::string big = "<moregames>" + std::string(2000, ' ') + "</moregames>";
    XmlDocument doc;
    EXPECT_FALSE(doc.Parse(big, 1000));
    EXPECT_TRUE(doc.Parse(big, 5000));

    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<a>";
    for (int i = 0; i < 1000; ++i) deep += "</a>";
    // The tags are balanced, so it is the nesting of 1000 levels that has to make Parse fail.
    EXPECT_FALSE(doc.Parse(deep));
    EXPECT_TRUE(doc.Root().IsEmpty());
}

}  // namespace
