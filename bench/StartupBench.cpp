// Launch to the lobby, headless: the program's session, the title's two
// frames and the play scene up to the lobby's first frame. Once on the
// packaged tables, once on a bundle already in the cache (the asset list
// still asked of a bundle server on 127.0.0.1, run in this process).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "app/GameBoot.h"
#include "app/GameSession.h"
#include "data/AssetBundleManager.h"
#include "data/AssetFileListContext.h"
#include "data/DataManager.h"
#include "data/TableReader.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "platform/BundleArchive.h"
#include "platform/BundleCache.h"

namespace {
namespace fs = std::filesystem;

fs::path TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "glumhop-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Binary mode keeps the bytes unchanged for the archive; a file that cannot be opened gives an
// empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Frames from a new session to the lobby on screen; false if it never came.
bool LaunchToLobby(const glumhop::app::Settings& settings, const fs::path& dataDir,
                   std::string& error) {
    glumhop::DataManager::Reset();
    glumhop::app::GameSession::Options options;
    options.dataDir = dataDir;
    options.quietLog = true;
    options.settings = settings;
    // A returning player: the first start's intro would stand before the lobby.
    options.skipIntro = true;
    auto session = glumhop::app::GameSession::Create(options, error);
    if (!session) return false;
    session->Start();
    engine::Host& host = session->Host();
    // The lobby is looked for after each step, and the first frame that shows it ends the launch.
    // Coming out of the loop means that 600 frames passed without it.
    for (int frame = 0; frame < 600; ++frame) {
        glumhop::WaitForNetwork(host);
        host.StepFrame();
        // The session is local to this function, so its destruction on return falls within the
        // time the caller measures.
        if (const engine::Node* lobby = host.FindNode("UIRoot/UI/UI_BaseParent/UI_Main");
            lobby && lobby->ActiveInHierarchy())
            return true;
    }
    error = "the lobby never showed";
    return false;
}

// The server and the archive are made once, before the loop; each iteration then launches from a
// data folder of its own, so nothing kept by one launch helps the next.
void Launch(benchmark::State& state, bool cachedBundle) {
    glumhop::AssetBundleManager::SetPackagedDataFolder(fs::path(GLUMHOP_SOURCE_DIR) / "content" /
                                                       "tables");
    glumhop::app::Settings settings;
    // Declared outside the branch because the serving thread holds a reference to it and runs
    // until the join at the end. Without cachedBundle it never listens.
    httplib::Server server;
    std::thread serving;
    std::string bundle;
    if (cachedBundle) {
        std::vector<platform::BundleEntry> files;
        for (const char* t :
             {"DT_QF_Datas.xlsx.json", "DT_QF_Sound.xlsx.json", "DT_QF_Caption.xlsx.json"})
            files.push_back({t, Read(fs::path(GLUMHOP_SOURCE_DIR) / "content/tables" / t)});
        std::string error;
        bundle = platform::BundleArchive::Write(files, error);
        glumhop::AssetFileListContext list;
        // The version 1 and the name "datatables" are the ones given to Store below; the listed
        // bundle and the cached one must agree, so change them together.
        list.datatable.push_back(std::make_shared<glumhop::AssetFileInfo>(
            glumhop::AssetFileInfo{1, "datatables", "datatables-1.zip"}));
        const std::string listText = glumhop::TableReader::ToJson(list);
        // Only the asset list is served. A request for the bundle itself gets a 404, so the tables
        // cannot come from this server and must already be in the cache.
        server.Get(R"(/.*)", [listText](const httplib::Request& req, httplib::Response& res) {
            if (req.path.find("AssetFileList.json") != std::string::npos)
                res.set_content(listText, "application/json");
            else
                res.status = 404;
        });
        // Binding before the thread starts makes the port known in time for the settings, and
        // letting the system choose it avoids a clash with a port in use.
        const int port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([&server] { server.listen_after_bind(); });
        settings.build.isAssetBundle = true;
        settings.build.bundleServerDev = "127.0.0.1:" + std::to_string(port);
    }
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dataDir = TempFolder();
        if (cachedBundle) {
            std::string error;
            // The cache is filled while the clock is paused, so storing the bundle is not part of
            // the launch time.
            platform::BundleCache(dataDir / "bundles").Store("datatables", 1, bundle, error);
        }
        state.ResumeTiming();
        std::string error;
        if (!LaunchToLobby(settings, dataDir, error)) {
            state.SkipWithError(error.c_str());
            // Leaves the loop rather than the function: the serving thread must still be joined
            // below, as destroying a joinable std::thread ends the program.
            break;
        }
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
        state.ResumeTiming();
    }
    // True only when the server was started. The stop must come first, since the thread stays in
    // listen_after_bind until then and the join would wait forever.
    if (serving.joinable()) {
        server.stop();
        serving.join();
    }
    glumhop::AssetBundleManager::SetPackagedDataFolder({});
}

void BM_LaunchToLobbyPackagedTables(benchmark::State& state) {
    Launch(state, false);
}
void BM_LaunchToLobbyCachedBundle(benchmark::State& state) {
    Launch(state, true);
}

}  // namespace

// A fixed count makes both variants average over the same 30 launches.
BENCHMARK(BM_LaunchToLobbyPackagedTables)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToLobbyCachedBundle)->Iterations(30)->Unit(benchmark::kMillisecond);
