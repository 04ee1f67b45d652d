// A headless session's start: the folder, log, preferences, tables and
// scenes made, then the first frame drawn and, further, the lobby on screen.
// The program's own start (loading its libraries) is not in here: time
// `build/app/glumhop --headless --frames 1` for that.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "engine/Host.h"
#include "engine/Node.h"

namespace {

// Each iteration starts a new session in a new folder. The clock stops while the folder is made
// and removed, and runs from the session's options to the first frame or, with toLobby, to the
// lobby.
void StartUp(benchmark::State& state, bool toLobby) {
    namespace fs = std::filesystem;
    glumhop::AssetBundleManager::SetPackagedDataFolder(fs::path(GLUMHOP_SOURCE_DIR) / "content" /
                                                       "tables");
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // mkdtemp writes the unique name over the X's in place, so it needs a buffer it may
        // change.
        std::string pattern = (fs::temp_directory_path() / "glumhop-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("cannot make a temporary folder");
            return;
        }
        glumhop::DataManager::Reset();
        state.ResumeTiming();
        {
            glumhop::app::GameSession::Options options;
            options.seed = 1;
            options.dataDir = pattern;
            options.quietLog = true;
            options.skipIntro = true;
            std::string error;
            auto session = glumhop::app::GameSession::Create(options, error);
            if (!session) {
                state.SkipWithError(error.c_str());
                return;
            }
            session->Start();
            engine::Host& host = session->Host();
            host.StepFrame();
            ++frames;
            if (toLobby) {
                // The lobby's start button shows once its screen has opened.
                auto lobbyShown = [&] {
                    // Being found is not enough: the node may exist while it or a parent is
                    // inactive.
                    const engine::Node* start = host.FindNode("UI_Main/StartButton");
                    return start && start->ActiveInHierarchy();
                };
                // Takes at most 600 frames beyond the first. If the button shows after 7 of them,
                // this start adds 8 to the frame count.
                for (int i = 0; i < 600 && !lobbyShown(); ++i, ++frames) host.StepFrame();
                // The loop also ends when its frames run out, so the test is repeated to tell the
                // two cases apart.
                if (!lobbyShown()) {
                    state.SkipWithError("the lobby did not open");
                    return;
                }
            }
            // Paused before the closing brace, so that destroying the session is not timed; the
            // folder is removed only after the session is gone.
            state.PauseTiming();
        }
        std::error_code ec;
        fs::remove_all(pattern, ec);
        state.ResumeTiming();
    }
    // kAvgIterations divides the total by the iterations: 3 starts of 8 frames each give 24 / 3 =
    // 8 frames.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    glumhop::DataManager::Reset();
    glumhop::AssetBundleManager::SetPackagedDataFolder({});
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    StartUp(state, false);
}
void BM_StartUpToLobby(benchmark::State& state) {
    StartUp(state, true);
}

}  // namespace

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToLobby)->Unit(benchmark::kMillisecond);
