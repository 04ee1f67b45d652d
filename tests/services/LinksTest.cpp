// Links: only web addresses reach the browser, and every one is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/Links.h"

namespace glumhop {
namespace {

// Checks which addresses Links accepts, what Open returns and what LastOpened remembers, without
// starting a browser. Before each test the fixture resets the static state of Links and installs
// an opener that records the address it is handed and answers with a flag the test can change.
// That opener holds a pointer to the fixture, so Links is reset again before the fixture goes
// away.
class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Links::ResetForTests();
        Links::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerSucceeds;
        });
    }
    void TearDown() override { Links::ResetForTests(); }
    std::vector<std::string> opened;
    bool openerSucceeds = true;
};

TEST_F(LinksTest, OnlyWebAddressesWithAHostAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://glumhop.game/store", true},
        {"http://127.0.0.1:8080/page?x=1", true},
        {"HTTPS://glumhop.game", false},  // schemes are taken as written
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://glumhop.game", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://glumhop.game/a b", false},
        {"https://glumhop.game/\n--flag", false},
        {"https://glumhop.game/\"x", false},
        {"", false},
        {"glumhop.game", false},
    };
    // All rows share this one check, so the address is streamed to tell which row failed.
    for (const auto& c : cases) EXPECT_EQ(Links::IsAllowed(c.url), c.allowed) << c.url;
}

TEST_F(LinksTest, OpensAllowedAddressesAndRefusesTheRest) {
    EXPECT_TRUE(Links::Open("https://glumhop.game/store", "store page"));
    EXPECT_FALSE(Links::Open("file:///x", "privacy page"));
    // A single entry shows that the refused address never got as far as the opener.
    EXPECT_EQ(opened, std::vector<std::string>{"https://glumhop.game/store"});
    EXPECT_EQ(Links::LastOpened(), "https://glumhop.game/store");
}

TEST_F(LinksTest, AFailingBrowserIsReportedAsAFailure) {
    // The opener reads this flag when it is called, so a change made after SetUp still takes
    // effect.
    openerSucceeds = false;
    EXPECT_FALSE(Links::Open("https://glumhop.game/store", "store page"));
}

TEST_F(LinksTest, WithoutABrowserALinkIsLoggedAndCountsAsOpened) {
    Links::SetOpener(nullptr);
    EXPECT_TRUE(Links::Open("https://glumhop.game/community", "community page"));
    EXPECT_EQ(Links::LastOpened(), "https://glumhop.game/community");
}

TEST_F(LinksTest, DefaultAddressesAreAllAllowed) {
    const auto& a = Links::Addresses();
    for (const auto* url : {&a.community, &a.privacy, &a.store, &a.linkCharacterFallback}) {
        EXPECT_TRUE(Links::IsAllowed(*url)) << *url;
    }
}

}  // namespace
}  // namespace glumhop
