// The settings file: the shipped one reads, a missing key keeps its
// default, and every bad one is refused naming the file, the key and why.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Settings.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace glumhop::app {
namespace {

// Exercises Settings::Load and Settings::Parse directly, then runs the built program on bad input
// of the same kind. Both functions give back a result that tests false on failure and leave the
// reason in the caller's error string, so a caller checks the result before reading any field.
// Parse takes the text itself plus a file name for its messages, so the parsing cases need no file
// on disk. The last test works from outside instead, through exit status, error output and what is
// left in the data folder.
TEST(Settings, TheShippedFileReadsAndRunsOfflineOnThePackagedTables) {
    std::string error;
    const auto s = Settings::Load(
        std::filesystem::path(GLUMHOP_SOURCE_DIR) / "content/glumhop-settings.json", error);
    // Has to be an ASSERT: the lines below dereference s, which holds nothing when loading failed.
    ASSERT_TRUE(s) << error;
    EXPECT_FALSE(s->build.isAssetBundle);
    EXPECT_EQ(s->build.checkServiceHost, "");
    EXPECT_EQ(s->build.projectType, ProjectType::Dev);
    EXPECT_EQ(s->build.connectTimeoutSeconds, 5.0);
    EXPECT_EQ(s->build.requestTimeoutSeconds, 30.0);
    // The build installs it beside the program.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GLUMHOP_APP_PATH).parent_path() /
                                        "glumhop-settings.json"));
}

TEST(Settings, KeysGivenReplaceTheDefaults) {
    std::string error;
    // Leaves out connectTimeoutSeconds and links.privacy while giving a neighbour of each, so the
    // checks below can tell a section merged key by key from one replaced whole.
    const auto s = Settings::Parse(R"({"checkService": {"host": "check.example.org:8443"},
        "bundleServers": {"Real": "bundles.example.org"}, "projectType": "Real",
        "isAssetBundle": true, "network": {"requestTimeoutSeconds": 0.5},
        "links": {"store": "http://store.example.org/glumhop"},
        "adverts": {"unitIds": {"GameOver": "x"}, "breakSeconds": 2, "fill": "3",
                    "offline": true},
        "playGames": {"cloudFolder": "/home/mira/Sync/glumhop"}})",
                                   "s.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->build.checkServiceHost, "check.example.org:8443");
    // BundleServer() takes no argument: with projectType "Real" it yields the address listed under
    // "Real" in bundleServers.
    EXPECT_EQ(s->build.BundleServer(), "bundles.example.org");
    EXPECT_TRUE(s->build.isAssetBundle);
    EXPECT_EQ(s->build.requestTimeoutSeconds, 0.5);
    EXPECT_EQ(s->build.connectTimeoutSeconds, 5.0);
    EXPECT_EQ(s->links.store, "http://store.example.org/glumhop");
    // Compared with a default-constructed LinkAddresses rather than a literal, so a changed
    // default address needs no edit here.
    EXPECT_EQ(s->links.privacy, LinkAddresses{}.privacy);
    // The adverts section is reachable by key as given, while its breakSeconds, fill and offline
    // values also arrive as fields of desktop.
    EXPECT_EQ(s->adverts.at("unitIds").at("GameOver"), "x");
    EXPECT_EQ(s->desktop.breakSeconds, 2.0);
    EXPECT_EQ(s->desktop.adFill, "3");
    EXPECT_TRUE(s->desktop.adOffline);
    EXPECT_EQ(s->desktop.cloudFolder, "/home/mira/Sync/glumhop");
}

TEST(Settings, BadSettingsNameTheFileTheKeyAndTheReason) {
    // message is the start of the expected error, not all of it. Entries that stop after the key
    // leave the wording of the reason open.
    struct Case {
        const char* text;
        const char* message;
    };
    // The j delimiter on the community entry is needed because its text contains a parenthesis
    // followed by a quote, which would end a plain raw string. Port 99999 is past 65535, the
    // highest there is. "checkservice" differs from the real key in case alone, so keys are
    // case-sensitive, and a timeout of 0 shows that the lower bound itself is excluded.
    const Case cases[] = {
        {"[1]", "s.json: (document): is not an object"},
        {"{nope", "s.json: is not a JSON document"},
        {R"({"links": {"store": "file:///etc/passwd"}})",
         "s.json: links.store: 'file:///etc/passwd' is not an http(s) address with a host"},
        {R"j({"links": {"community": "javascript:alert(1)"}})j", "s.json: links.community: "},
        {R"({"links": {"linkCharacterFallback": 3}})",
         "s.json: links.linkCharacterFallback: is not a string"},
        {R"({"checkService": {"host": "https://check.example.org"}})",
         "s.json: checkService.host: 'https://check.example.org' is not a host or host:port"},
        {R"({"bundleServers": {"Dev": "a.example.org/../x"}})", "s.json: bundleServers.Dev: "},
        {R"({"bundleServers": {"Dev": "a.example.org:99999"}})", "s.json: bundleServers.Dev: "},
        {R"({"projectType": "Staging"})", "s.json: projectType: is neither \"Dev\" nor \"Real\""},
        {R"({"isAssetBundle": "yes"})", "s.json: isAssetBundle: is not true or false"},
        {R"({"isAssetBundle": true, "bundleServers": {"Dev": ""}})",
         "s.json: bundleServers.Dev: is empty but isAssetBundle is on"},
        {R"({"network": {"connectTimeoutSeconds": 0}})",
         "s.json: network.connectTimeoutSeconds: 0 is not between 0 and 600 seconds"},
        {R"({"checkservice": {}})", "s.json: checkservice: is not a setting"},
        {R"({"links": {"shop": "https://a.example.org"}})", "s.json: links.shop: is not a setting"},
        {R"({"adverts": []})", "s.json: adverts: is not an object"},
        {R"({"adverts": {"fill": "sometimes"}})",
         "s.json: adverts.fill: 'sometimes' is not always, never or a number"},
        {R"({"adverts": {"breakSeconds": -1}})", "s.json: adverts.breakSeconds: "},
        {R"({"playGames": {"cloudFolder": 7}})", "s.json: playGames.cloudFolder: is not a string"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(Settings::Parse(c.text, "s.json", error)) << c.text;
        // rfind with position 0 can match at the very start or not at all, which makes this a
        // "starts with" test.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(Settings, TheGameDoesNotStartOnBadSettings) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "bad.json") << R"({"links": {"privacy": "ftp://x.example.org"}})";
    // Begins with a space because it is appended directly to each case's arguments. The frame
    // limit ends the run soon even if the program wrongly starts.
    const std::string data = " --headless --frames 5 --data-dir " + (dir.Path() / "data").string();
    std::filesystem::create_directories(dir.Path() / "data");
    struct Case {
        std::string args;
        const char* message;
    };
    // The single quotes keep the shell from reading the question mark as a file pattern. These
    // messages are searched for anywhere in the error output, since the scratch folder's path can
    // come before them.
    const Case cases[] = {
        {"--settings " + (dir.Path() / "bad.json").string(),
         "links.privacy: 'ftp://x.example.org' is not an http(s) address"},
        {"--settings " + (dir.Path() / "missing.json").string(), "missing.json: cannot be read"},
        {"--bundle-server 'h.example.org/x?y'", "--bundle-server wants HOST:PORT"},
    };
    for (const Case& c : cases) {
        const test::RunResult r = test::RunProgram(GLUMHOP_APP_PATH, c.args + data, dir.Path());
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The data folder was created beforehand, so a missing log cannot be put down to a missing
        // folder.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "glumhop.log"))
            << "the game did not start";
    }
}

}  // namespace
}  // namespace glumhop::app
