// The software renderer drawing a busy play-field frame at 720 x 1280: the
// three background layers, a screen of footholds with their pickups and
// hazards, the character, the dead-zone band and the touch panel. Needs an X
// display (the test command runs it under Xvfb); without one it reports an
// error instead of a time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ArtLoader.h"
#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/SdlRenderer.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "engine/Host.h"

namespace {

void BM_RenderBusyPlayField(benchmark::State& state) {
    namespace fs = std::filesystem;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no X display");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Glumhop bench", 0, 0, 720, 1280, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RenderSetLogicalSize(renderer, 720, 1280);

    std::string pattern = (fs::temp_directory_path() / "glumhop-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    glumhop::AssetBundleManager::SetPackagedDataFolder(fs::path(GLUMHOP_SOURCE_DIR) / "content" /
                                                       "tables");
    glumhop::DataManager::Reset();
    {
        glumhop::app::GameSession::Options options;
        options.seed = 2;
        options.dataDir = pattern;
        options.quietLog = true;
        std::string error;
        auto session = glumhop::app::GameSession::Create(options, error);
        if (!session) {
            state.SkipWithError(error.c_str());
            return;
        }
        session->Start();
        engine::Host& host = session->Host();
        host.PersistentScene()->CreateNode("Bot")->AddComponent<glumhop::app::AutoPlayer>();
        // Well into the climb: a full screen of rows and the stage art.
        host.StepFrames(600);
        glumhop::app::SdlRenderer drawer(renderer, glumhop::app::PackagedArtFolder(),
                                         session->Atlases());
        drawer.Render(host);  // textures load once, outside the timing
        SDL_RenderFlush(renderer);
        // SDL queues draw commands until a flush: without one each frame
        // would only be queued, not drawn.
        for (auto _ : state) {
            drawer.Render(host);
            SDL_RenderFlush(renderer);
        }
        state.counters["widgets"] = static_cast<double>(drawer.GetStats().widgets);
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        session.reset();
    }
    glumhop::DataManager::Reset();
    glumhop::AssetBundleManager::SetPackagedDataFolder({});
    std::error_code ec;
    fs::remove_all(pattern, ec);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RenderBusyPlayField)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
