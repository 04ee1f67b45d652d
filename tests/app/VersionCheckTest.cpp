// The version check at launch against glumhop-server over https, verified
// with a test authority added to the system's store: a document read at
// the first request and stored, and the built-in one about ten seconds after
// launch when the service cannot be had.
#include <gtest/gtest.h>

#include <string>

#include "app/Settings.h"
#include "core/GameManager.h"
#include "core/QXUtil.h"
#include "data/UserDataContext.h"
#include "support/BundleServer.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace glumhop::test {
namespace {
namespace fs = std::filesystem;

// Runs the launch check against a real local server and follows the result into
// GameManager::version(), the stored preferences and the server's own request count. SetUp makes
// the certificate and the served folder, Serve writes the document and starts the server, and
// Checking builds the harness setup that points a game at it. Every game in a test uses the same
// data folder, so each case removes it first; otherwise a document stored by the case before would
// still be there.
class VersionCheckStart : public ::testing::Test {
protected:
    void SetUp() override {
        // A certificate for 127.0.0.1 of its own authority, made for the test.
        const RunResult r =
            RunProgram("openssl",
                       "req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                       "subjectAltName=IP:127.0.0.1 -keyout " +
                           Key().string() + " -out " + Cert().string(),
                       dir.Path());
        // A fatal failure in SetUp makes the test framework skip the test body, so no case runs
        // without a certificate.
        ASSERT_EQ(r.status, 0) << r.err;
        fs::create_directories(dir.Path() / "srv");
    }
    fs::path Cert() const { return dir.Path() / "cert.pem"; }
    fs::path Key() const { return dir.Path() / "key.pem"; }
    // The file name has to equal the request path, /qx_chksvc, whose count the tests read from the
    // server.
    fs::path Document() const { return dir.Path() / "srv" / "qx_chksvc"; }

    // Writes the document before the server starts, replacing that of an earlier case. The caller
    // owns the server and must keep it alive for as long as the game may ask it.
    std::unique_ptr<BundleServer> Serve(const std::string& document) {
        std::ofstream(Document()) << document;
        return std::make_unique<BundleServer>(
            dir.Path() / "srv", dir.Path() / "server",
            std::vector<std::string>{"--tls-cert", Cert().string(), "--tls-key", Key().string()});
    }

    // With trustTestAuthority false the CA file setting keeps its default, so the test's own
    // certificate has nothing to vouch for it.
    GameHarness::Setup Checking(const std::string& host, bool trustTestAuthority = true) const {
        GameHarness::Setup setup;
        setup.settings.build.checkServiceHost = host;
        if (trustTestAuthority) setup.settings.build.checkServiceCaFile = Cert().string();
        setup.dataDir = dir.Path() / "data";
        return setup;
    }

    static const GameManager& Manager(GameHarness& game) {
        return *game.Host().FindObjectOfType<GameManager>();
    }

    TempDir dir;
};

TEST_F(VersionCheckStart, TheServicesDocumentIsReadAtTheFirstRequestAndStored) {
    struct Case {
        const char* document;
        int shopAdTime;
        const char* targetUrl;
    };
    // The second case gives the number as a string, "300", and expects 300; it also has no
    // Target_Url, which then reads as empty.
    const Case cases[] = {
        {R"({"Ad_Frequency": "[[10,2]]", "Target_Url": "https://example.org/x", "Shop_Ad_Time": 120})",
         120, "https://example.org/x"},
        {R"({"Shop_Ad_Time": "300"})", 300, ""},
        // Without Shop_Ad_Time it stays 0.
        {R"({"Target_Url": "https://example.org/y"})", 0, "https://example.org/y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Declared before the game, so it is destroyed after it and stays up for the game's whole
        // life.
        auto server = Serve(c.document);
        fs::remove_all(dir.Path() / "data");
        GameHarness game(Checking(server->HostPort()));
        // A single frame is enough: the request has been sent and its answer read by the time this
        // returns, with maxCall at 1.
        game.StepFrames(1);
        const auto& version = GameManager::version();
        ASSERT_TRUE(version.has_value());
        EXPECT_EQ(version->Shop_Ad_Time, c.shopAdTime);
        EXPECT_EQ(version->Target_Url, c.targetUrl);
        EXPECT_EQ(Manager(game).maxCall, 1);
        EXPECT_EQ(UserDataContext::shopAdTimeSeconds(), c.shopAdTime);
        // The stored text is the document exactly as served, not a rewritten form of the parsed
        // values.
        EXPECT_EQ(QXUtil::Prefs_Get(std::string("VersionCheck"), std::string()), c.document);
        EXPECT_EQ(server->Requests("/qx_chksvc"), 1);
    }
}

// Both cases fail on every request, and after the fifth the game waits for the built-in document
// instead of asking again.
TEST_F(VersionCheckStart, WithoutTheServiceTheBuiltInDocumentComesAboutTenSecondsAfterLaunch) {
    // The served value 5 differs from the built-in 600, so a document wrongly accepted from this
    // server would show in Shop_Ad_Time.
    auto server = Serve(R"({"Shop_Ad_Time": 5})");
    struct Case {
        const char* what;
        std::string host;
        bool trusted;
    };
    const Case cases[] = {
        {"refused", "127.0.0.1:" + std::to_string(FreePort()), true},
        // Served, but by a certificate the system's store does not trust.
        {"untrusted certificate", server->HostPort(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.Path() / "data");
        {
            GameHarness game(Checking(c.host, c.trusted));
            // Stops just short of ten seconds, with all five requests used and still no version.
            // The 0.4 seconds stepped below bring the total to 10.2, so the document must arrive
            // between those two points.
            game.StepSeconds(9.8);
            EXPECT_FALSE(GameManager::version().has_value());
            EXPECT_EQ(Manager(game).maxCall, 5);
            game.StepSeconds(0.4);
            const auto& version = GameManager::version();
            ASSERT_TRUE(version.has_value());
            EXPECT_EQ(version->Shop_Ad_Time, 600);
            EXPECT_EQ(version->Target_Url, app::Settings{}.links.linkCharacterFallback);
            EXPECT_EQ(Manager(game).maxCall, 5) << "no sixth request";
            // Stored for the next launch, like any document read.
            EXPECT_EQ(QXUtil::Prefs_Get(std::string("VersionCheck"), std::string()),
                      GameManager::FallbackDocument());
        }
    }
    // Checked after both cases: the first one never addresses this server, and in the second the
    // certificate is refused before any request is sent.
    EXPECT_EQ(server->Requests("/qx_chksvc"), 0) << "the untrusted server never answered";
}

}  // namespace
}  // namespace glumhop::test
