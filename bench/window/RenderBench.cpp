// The software renderer drawing a busy play-field frame at 720 x 1280: the
// three background layers, a screen of footholds with their pickups and
// hazards, the character, the dead-zone band and the touch panel; once with
// the first stage's art, once with the twelfth's (the last before the cycle
// repeats, with the most scenery). Needs an X display (the test command runs
// it under Xvfb); without one it reports an error instead of a time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ArtLoader.h"
#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/SdlRenderer.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "engine/Host.h"
#include "gameplay/BackGroundManager.h"

namespace {

// Draws the field after the bot has played 600 frames; `stage`, when above
// one, is then shown as if the climb had reached it, its art faded in.
void RenderField(benchmark::State& state, int stage) {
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
        if (stage > 1) {
            auto* bg = host.FindObjectOfType<glumhop::BackGroundManager>();
            if (bg) bg->currentStage = stage;
            if (bg && static_cast<int>(bg->bgAList.size()) >= stage &&
                glumhop::QXUtil::Send<glumhop::GameEventType::ChangeBackGround>()) {
                host.StepFrames(90);  // the cross-fade takes a second
            } else {
                // The loop below then runs no iteration; the clean-up still runs.
                state.SkipWithError("the field has no art for that stage");
            }
        }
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
void BM_RenderBusyPlayField(benchmark::State& state) {
    RenderField(state, 1);
}
BENCHMARK(BM_RenderBusyPlayField)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RenderLateStagePlayField(benchmark::State& state) {
    RenderField(state, 12);
}
BENCHMARK(BM_RenderLateStagePlayField)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
