// Start-ups against a real glumhop-server on 127.0.0.1: the tables come as a
// bundle, are kept in the data folder by name and version, and every fault
// of the server or of the bundle ends in a documented result — the game
// plays (on a cached or fresh bundle) or stays on the title with its line —
// never a crash, a hang or a half-written cache entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "core/GameManager.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "support/BundleServer.h"
#include "support/GameHarness.h"
#include "support/LogWatch.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "ui/TitleLoadingView.h"

namespace glumhop::test {
namespace {
namespace fs = std::filesystem;

// The bytes come back unchanged because the file is opened as binary. A file that can't be opened
// gives an empty string and no error, so a wrong path shows up only in what the caller does with
// the text.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces a file that is already there and makes the folders leading to it. The stream is a
// temporary, closed at the end of its statement, so the whole text is on disk before a server or
// the packer reads it.
void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The order matters: TableFiles() keeps it, and the fault cases pick entries by index, 0 for
// Datas, 1 for Sound and 2 for Caption. Leaving out index 2 is what makes the "a table missing"
// case name the Caption table.
const char* const kTables[] = {"DT_QF_Datas.xlsx.json", "DT_QF_Sound.xlsx.json",
                               "DT_QF_Caption.xlsx.json"};

// The helpers are public because a FaultCase's mangle function gets a BundleStart& from outside
// the class and calls Zip() and Folder() on it.
class BundleStart : public ::testing::Test {
public:
    fs::path Root() const { return dir.Path() / "srv"; }
    fs::path Data() const { return dir.Path() / "data"; }
    // Where Pack's output for this build's version lands under Root(): the asset list and the zips
    // lie side by side here, so a case can overwrite either one after packing.
    fs::path Folder() const { return Root() / "quillfox" / GLUMHOP_VERSION / "android"; }
    fs::path Zip(int version) const {
        return Folder() / ("datatables-" + std::to_string(version) + ".zip");
    }

    // A packaged table with one constant changed, so the downloaded tables
    // can be told apart from the packaged ones.
    static std::string Table(const char* file) {
        std::string text = ReadText(fs::path(GLUMHOP_SOURCE_DIR) / "content/tables" / file);
        // Matched as exact text, spacing included. The tables without this constant pass through
        // unchanged; if the constant's layout in the shipped table changes, nothing is replaced
        // and every check for 777 fails.
        const std::string from = R"("gacha_price", "value_type": "TYPE_INT", "const_value": "100")";
        if (const auto at = text.find(from); at != std::string::npos)
            text.replace(at, from.size(),
                         R"("gacha_price", "value_type": "TYPE_INT", "const_value": "777")");
        return text;
    }

    // Those tables packed by glumhop-bundle as `version`.
    void Pack(int version) {
        const fs::path tables = dir.Path() / "tables";
        // Rewritten on each call, so the packer reads the altered tables even when an earlier case
        // has already packed.
        for (const char* t : kTables) WriteText(tables / t, Table(t));
        const RunResult r = RunProgram(GLUMHOP_BUNDLE_PATH,
                                       "pack " + tables.string() + " --version " +
                                           std::to_string(version) + " --out " + Root().string(),
                                       dir.Path());
        // A failed ASSERT returns from Pack only. The calling test is marked as failed but goes
        // on, with whatever was left in the served folder.
        ASSERT_EQ(r.status, 0) << r.err;
    }

    // The packed tables' files, for bundles made by hand.
    std::vector<std::pair<std::string, std::string>> TableFiles() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const char* t : kTables) files.emplace_back(t, Table(t));
        return files;
    }

    static app::Settings Downloading(const std::string& server, double timeout = 5.0) {
        app::Settings s;
        s.build.isAssetBundle = true;
        s.build.bundleServerDev = server;
        // One value serves both limits, so a case that shortens it to 0.4 seconds also gives the
        // connection only that long.
        s.build.connectTimeoutSeconds = timeout;
        s.build.requestTimeoutSeconds = timeout;
        return s;
    }

    // Each call makes a new game on the same Data() folder, which is how a second start in one
    // test finds the bundle that the first one kept. Let the earlier game go before starting the
    // next, as the tests do with their inner blocks.
    std::unique_ptr<GameHarness> Start(const app::Settings& settings) {
        GameHarness::Setup setup;
        setup.settings = settings;
        setup.dataDir = Data();
        return std::make_unique<GameHarness>(setup);
    }

    // Not a pure query: it steps the game one frame before looking at the active scene. Call it
    // once per check and keep the result, as Run does.
    static bool InMain(GameHarness& game) {
        game.StepFrames(1);
        return game.Host().ActiveScene()->Name() == "Main";
    }

    static int GachaPrice() {
        // -1 is both the starting value and the fallback, so a missing constant can't pass for the
        // packaged 100 or the altered 777.
        int price = -1;
        TableManager::Instance()->GetConstraints("gacha_price", price, -1);
        return price;
    }

    // Every file under the bundle cache, relative to it.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> files;
        // With the error code, a cache folder that was never made gives an empty list instead of
        // an exception; the title outcomes rely on that when they expect no files.
        std::error_code ec;
        for (fs::recursive_directory_iterator it(Data() / "bundles", ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file())
                files.push_back(fs::relative(it->path(), Data() / "bundles"));
        // Directory iteration has no fixed order, so the list is sorted before it is compared with
        // an expected one. Because every regular file is listed, a leftover partial download would
        // also break the comparison.
        std::sort(files.begin(), files.end());
        return files;
    }

protected:
    TempDir dir;
};

TEST_F(BundleStart, DownloadsTheBundlePlaysOnItAndTheNextStartUsesTheCache) {
    Pack(3);
    // One server spans both starts, so its request counts add up: two for the list, one for the
    // zip.
    BundleServer server(Root(), dir.Path() / "server");
    {
        auto game = Start(Downloading(server.HostPort()));
        ASSERT_TRUE(InMain(*game));
        EXPECT_EQ(GachaPrice(), 777) << "the downloaded tables, not the packaged ones";
        EXPECT_FALSE(AssetBundleManager::Instance()->LoadedFromCache());
        // And it plays on them: the lobby's start begins a run.
        game->StepSeconds(1.0);
        game->Click("UI_Main/StartButton");
        game->StepSeconds(1.0);
        EXPECT_FALSE(game->EventsOf(GameEventType::OnClickButton_GameStart).empty());
    }
    EXPECT_EQ(server.Requests("datatables-3.zip"), 1);
    // The entry's path is made of the bundle's name and version, then a fixed file name. The
    // version here is the 3 given to Pack.
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{"datatables/3/bundle.zip"});
    {
        auto game = Start(Downloading(server.HostPort()));
        ASSERT_TRUE(InMain(*game));
        EXPECT_EQ(GachaPrice(), 777);
        EXPECT_TRUE(AssetBundleManager::Instance()->LoadedFromCache());
    }
    // The second start asked for the list only.
    EXPECT_EQ(server.Requests("AssetFileList.json"), 2);
    EXPECT_EQ(server.Requests(".zip"), 1);
}

TEST_F(BundleStart, TheTitleShowsTheDownloadsProgressAndNoBarForACachedBundle) {
    Pack(3);
    // The bundle comes in pieces over a second, long enough to be seen on
    // the title.
    BundleServer server(Root(), dir.Path() / "server",
                        {"--fault", "trickle:1000", "--fault-path", ".zip"});
    // The order is part of the test: the first pass downloads and fills the cache in Data(), and
    // the second finds it there. Swapped, the "cached" pass would be the one to download.
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached" : "downloading");
        GameHarness::Setup setup;
        setup.settings = Downloading(server.HostPort());
        setup.dataDir = Data();
        setup.framesWaitForNetwork = false;  // frames go on, as in the window
        setup.throughTitle = false;
        GameHarness game(setup);
        bool barSeen = false;
        bool partSeen = false;  // a bar part filled, the bytes so far of the whole
        std::string bytes;
        // Ends as soon as Main is active. The limit of 3000 frames, with 2 ms of sleep in each,
        // allows at least six seconds of real time, well over the second the bundle takes; a start
        // that hangs then fails the scene check below.
        for (int frame = 0; frame < 3000 && game.Host().ActiveScene()->Name() != "Main"; ++frame) {
            game.StepFrames(1);
            if (engine::Node* bar = game.Host().FindNode("UIRoot/UI/TitleLoading/Progress");
                bar && bar->ActiveSelf()) {
                barSeen = true;
                bytes = bar->Find("Bytes")->GetComponent<engine::Label>()->text;
                const float value = bar->GetComponent<engine::ProgressBar>()->Value();
                // Both ends are excluded, so a bar that jumps from empty to full doesn't count as
                // progress seen.
                if (value > 0.0f && value < 1.0f && bytes.find(" / ") != std::string::npos)
                    partSeen = true;
            }
            // The download runs on real time while frames are stepped as fast as they can be.
            // Without the pause all 3000 could be spent before the bundle has arrived.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(game.Host().ActiveScene()->Name(), "Main");
        EXPECT_EQ(barSeen, !cached);
        EXPECT_EQ(partSeen, !cached) << bytes;
        if (!cached) {
            EXPECT_NE(bytes.find(" KB"), std::string::npos) << bytes;
        }
        EXPECT_FALSE(game.Host().FindNode("UIRoot/UI/TitleLoading/Progress"))
            << "the title has gone with its bar";
    }
    // Counted over both passes: the cached start asked for no bundle.
    EXPECT_EQ(server.Requests(".zip"), 1);
}

// Plays means the Main scene is reached with the altered tables loaded, whether fresh or cached.
// Title means the start-up failed, the title stays with its failure line and no DataManager
// exists.
enum class Outcome { Plays, Title };

// The cases fill this by position, so a field added or moved in the middle shifts the values after
// it. A new field belongs at the end, with a default.
struct FaultCase {
    const char* what;
    std::vector<std::string> serverArgs;
    // Changes the served folder after packing (a bad bundle, a list).
    std::function<void(BundleStart&)> mangle;
    bool refused = false;       // nothing listens
    bool cachedBefore = false;  // a good start of the same version came first
    double timeout = 5.0;
    Outcome outcome = Outcome::Title;
    // Looked for as a part of StartupFailure(), and only when the outcome is Title; cases that
    // play leave it empty.
    const char* reason = "";  // in the start-up's error line
    // Cache files afterwards (none for a title outcome).
    std::vector<std::string> cache;
    int zipRequests = -1;  // bundle downloads from the faulty server; -1: not checked
};

class BundleFaults : public BundleStart {
public:
    // Runs one case: pack version 3, spoil the served folder, optionally fill the cache from a
    // good server, then start against the faulty one and check scene, message, cache and
    // downloads. Spoiling comes before the good start, so a case that set both would feed the
    // spoiled bundle to that start too; none does.
    void Run(const FaultCase& c) {
        Pack(3);
        if (c.mangle) c.mangle(*this);
        if (c.cachedBefore) {
            // This server and its game are gone at the end of the block. Its download is therefore
            // not in the faulty server's count, which is why the cached case can expect 0.
            BundleServer good(Root(), dir.Path() / "good");
            auto game = Start(Downloading(good.HostPort()));
            ASSERT_TRUE(InMain(*game));
        }
        std::optional<BundleServer> server;
        // Used as it stands only by the refused case, where no server is started on the port;
        // otherwise the running server's address replaces it.
        std::string host = "127.0.0.1:" + std::to_string(FreePort());
        if (!c.refused) {
            server.emplace(Root(), dir.Path() / "faulty", c.serverArgs);
            host = server->HostPort();
        }
        {
            // Set up before the game starts, so that the start-up's error is already expected when
            // it is logged, and declared before the game so that it outlives it.
            std::optional<ExpectErrorLog> expected;
            if (c.outcome == Outcome::Title) expected.emplace("start-up:", 1);
            auto game = Start(Downloading(host, c.timeout));
            const bool inMain = InMain(*game);
            if (c.outcome == Outcome::Plays) {
                EXPECT_TRUE(inMain);
                EXPECT_EQ(GachaPrice(), 777);
            } else {
                EXPECT_FALSE(inMain);
                const auto* manager = game->Host().FindObjectOfType<GameManager>();
                ASSERT_NE(manager, nullptr);
                EXPECT_FALSE(manager->IsAssetBundleInit());
                EXPECT_NE(manager->StartupFailure().find(c.reason), std::string::npos)
                    << manager->StartupFailure();
                // The title stays, with its one line; frames go on.
                game->StepSeconds(1.0);
                EXPECT_EQ(game->Host().ActiveScene()->Name(), "Title");
                engine::Node* line = game->Host().FindNode("UIRoot/UI/TitleLoading/Failure");
                ASSERT_NE(line, nullptr);
                EXPECT_TRUE(line->ActiveSelf());
                EXPECT_EQ(line->GetComponent<engine::Label>()->text,
                          TitleLoadingView::FailureText(QXUtil::GetCaptionLanguage()));
                EXPECT_TRUE(DataManager::IsNull()) << "no record is opened or saved";
            }
        }
        // Read after the game has been destroyed. In the new version case the good start leaves
        // version 3 and the next start must leave only version 4, so the older entry has to be
        // gone as well.
        EXPECT_EQ(CacheFiles(), c.cache);
        if (server && c.zipRequests >= 0) {
            EXPECT_EQ(server->Requests(".zip"), c.zipRequests);
        }
    }
};

TEST_F(BundleFaults, EveryFaultEndsInItsDocumentedResult) {
    const std::vector<std::string> none;
    const std::vector<std::string> v3{"datatables/3/bundle.zip"};
    // The files are captured by value because the returned function runs later, inside Run, after
    // the parameter is gone. It overwrites the zip that Pack made and leaves the asset list as it
    // was.
    const auto zipOf = [](std::vector<std::pair<std::string, std::string>> files) {
        return [files](BundleStart& t) { WriteRawZip(t.Zip(3), files); };
    };
    auto tables = TableFiles();
    auto renamed = [&](std::size_t i, const std::string& name) {
        auto f = tables;
        f[i].first = name;
        return f;
    };
    auto lower = tables;
    // Only the names change, and the case still expects to play, so tables are found whatever the
    // case of their names. The cast to unsigned char is needed because std::tolower is undefined
    // for negative values.
    for (auto& [name, data] : lower)
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto oversized = tables;
    // 17 * 1024 * 1024 is 17825792 bytes, past the limit of 16777216. The three tables beside it
    // are intact, so the padding alone must cause the refusal.
    oversized.emplace_back("padding.bin", std::string(17u * 1024u * 1024u, '\0'));
    // An empty mangle leaves the served folder as packed, and a case that stops before zipRequests
    // gets -1, so its downloads aren't counted.
    const FaultCase cases[] = {
        {"refused connection", {}, {}, true, false, 5.0, Outcome::Title, "Couldn't connect", none},
        {"list 404",
         {"--fault", "404", "--fault-path", "AssetFileList"},
         {},
         false,
         false,
         5.0,
         Outcome::Title,
         "(HTTP 404)",
         none,
         0},
        {"list 500 with an HTML body",
         {"--fault", "500", "--fault-path", "AssetFileList"},
         {},
         false,
         false,
         5.0,
         Outcome::Title,
         "(HTTP 500)",
         none,
         0},
        {"truncated list",
         {"--fault", "truncated", "--fault-path", "AssetFileList"},
         {},
         false,
         false,
         5.0,
         Outcome::Title,
         "asset list",
         none,
         0},
        {"truncated bundle",
         {"--fault", "truncated", "--fault-path", ".zip"},
         {},
         false,
         false,
         5.0,
         Outcome::Title,
         "datatables-3.zip",
         none,
         1},
        {"slow bundle past the timeout",
         {"--fault", "slow:3000", "--fault-path", ".zip"},
         {},
         false,
         false,
         0.4,
         Outcome::Title,
         "Timeout",
         none},
        {"bundle 500, same version cached",
         {"--fault", "500", "--fault-path", ".zip"},
         {},
         false,
         true,
         5.0,
         Outcome::Plays,
         "",
         v3,
         0},
        {"a new version: downloaded again",
         {"--fault", "wrong-version"},
         {},
         false,
         true,
         5.0,
         Outcome::Plays,
         "",
         {"datatables/4/bundle.zip"},
         1},
        {"not a zip",
         {},
         [](BundleStart& t) { WriteText(t.Zip(3), "this is not a zip"); },
         false,
         false,
         5.0,
         Outcome::Title,
         "not a consistent zip",
         none},
        {"a table missing",
         {},
         zipOf({tables[0], tables[1]}),
         false,
         false,
         5.0,
         Outcome::Title,
         "no file for DT_QF_Caption.xlsx",
         none},
        {"a name leading up",
         {},
         zipOf(renamed(0, "../DT_QF_Datas.xlsx.json")),
         false,
         false,
         5.0,
         Outcome::Title,
         "not a plain file name",
         none},
        {"an absolute name",
         {},
         zipOf(renamed(0, "/DT_QF_Datas.xlsx.json")),
         false,
         false,
         5.0,
         Outcome::Title,
         "not a plain file name",
         none},
        {"a name in a folder",
         {},
         zipOf(renamed(1, "tables/DT_QF_Sound.xlsx.json")),
         false,
         false,
         5.0,
         Outcome::Title,
         "not a plain file name",
         none},
        {"an entry over 16 MiB",
         {},
         zipOf(oversized),
         false,
         false,
         5.0,
         Outcome::Title,
         "over the 16777216 byte limit",
         none},
        {"lower-case names", {}, zipOf(lower), false, false, 5.0, Outcome::Plays, "", v3, 1},
        {"a list naming a file outside the bundle folder",
         {},
         [](BundleStart& t) {
             // Replaces the whole list with one entry whose path climbs out of the folder. The
             // expected count of 0 shows that the path is refused before any bundle is requested.
             WriteText(
                 t.Folder() / "AssetFileList.json",
                 R"({"datatable": [{"version": 3, "assetname": "datatables", "uri": "../../x.zip"}]})");
         },
         false,
         false,
         5.0,
         Outcome::Title,
         "is not a plain file path",
         none,
         0},
        {"two bundles listed: the first only",
         {},
         [](BundleStart& t) {
             std::string list = ReadText(t.Folder() / "AssetFileList.json");
             const std::string entry =
                 R"({"version": 9, "assetname": "other", "uri": "other-9.zip"})";
             // Goes in just before the last closing bracket, so [A] becomes [A, B]. No other-9.zip
             // is ever packed; the single zip request and the version 3 cache entry show that only
             // A was used.
             list.insert(list.rfind(']'), ", " + entry);
             WriteText(t.Folder() / "AssetFileList.json", list);
         },
         false,
         false,
         5.0,
         Outcome::Plays,
         "",
         v3,
         1},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Each case needs an empty cache and a newly packed folder: a version 3 bundle left in
        // "data" would let a later case play where a failure is expected. "tables" can stay, since
        // Pack rewrites it.
        for (const char* sub : {"data", "srv", "good", "faulty"})
            fs::remove_all(dir.Path() / sub, ec);
        // A failed ASSERT inside Run leaves only Run, so the remaining cases are still tried, and
        // the trace above names the one that failed.
        Run(c);
    }
}

}  // namespace
}  // namespace glumhop::test
