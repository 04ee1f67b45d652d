// The headless frame cost of runs played by the bot: every manager, the
// cameras and backgrounds, the 69 laid footholds and their contacts, the
// dead zone climbing with the camera so that rows keep sinking and being laid
// again, and a new run after each death.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "core/GameEventHandler.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Physics.h"

namespace {

using glumhop::GameEvent;
using glumhop::GameEventType;

// Counts landings and deaths, to show the frames timed are frames of play.
class PlayLog : public glumhop::GameEventHandler {
public:
    long long landings = 0;
    long long deaths = 0;
    void Awake() override {
        RegisterGameEvent(GameEventType::OnGroundedCharacter);
        RegisterGameEvent(GameEventType::Dead_Character);
    }
    void HandleGameEvent(GameEvent& ge) override {
        (ge.event_type == GameEventType::Dead_Character ? deaths : landings) += 1;
    }
};

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 3600;

// The bot, timed and its allocations counted apart from the game it plays.
class TimedAutoPlayer : public glumhop::app::AutoPlayer {
public:
    Clock::duration spent{};
    long long allocations = 0;
    void Update() override {
        const long long allocationsBefore = bench::Allocations();
        const Clock::time_point start = Clock::now();
        AutoPlayer::Update();
        spent += Clock::now() - start;
        allocations += bench::Allocations() - allocationsBefore;
    }
};

// With `hud`, the run's HUD is laid over the field as the screens show it
// during play: its listeners, its anchors and its labels follow every frame.
void FramesPlayedByBot(benchmark::State& state, bool hud) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "glumhop-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const fs::path dataDir = pattern;
    glumhop::AssetBundleManager::SetPackagedDataFolder(fs::path(GLUMHOP_SOURCE_DIR) / "content" /
                                                       "tables");
    glumhop::DataManager::Reset();
    glumhop::app::GameSession::Options options;
    options.seed = 1;
    options.dataDir = dataDir;
    options.quietLog = true;
    std::string error;
    auto session = glumhop::app::GameSession::Create(options, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    session->Start();
    engine::Host& host = session->Host();
    engine::Node* bot = host.PersistentScene()->CreateNode("Bot");
    // Runs end at the dead zone or a hazard; the bot starts the next one.
    auto* player = bot->AddComponent<TimedAutoPlayer>();
    auto* log = bot->AddComponent<PlayLog>();
    // Past the lobby, the start and the opening zoom-out.
    host.StepFrames(180);
    if (hud) {
        engine::Node* field = host.FindNode("UIRoot");
        engine::Node* anchor = field ? field->AddChild("InGameUI_Main") : nullptr;
        const auto tmpl = glumhop::AssetBundleManager::Instance()->Load_Template(
            glumhop::TemplateName::InGameUI_Main);
        if (!anchor || !tmpl || !tmpl->Instantiate(anchor)) {
            state.SkipWithError("no HUD template");
            return;
        }
    }

    // A minute of play before the count: the field turns over, and the pools
    // and kept lists of the game and the bot reach their steady size.
    host.StepFrames(kWarmUpFrames);

    Clock::time_point physicsStart{};
    Clock::duration contacts{};
    host.SetPhaseObserver([&](engine::Host::Phase phase) {
        if (phase == engine::Host::Phase::Physics) physicsStart = Clock::now();
        if (phase == engine::Host::Phase::Input) contacts += Clock::now() - physicsStart;
    });
    const long long landingsBefore = log->landings;
    long long frames = 0;
    player->spent = {};
    player->allocations = 0;
    const long long allocationsBefore = bench::Allocations();
    const Clock::time_point begin = Clock::now();
    for (auto _ : state) {
        host.StepFrame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    const long long allocations = bench::Allocations() - allocationsBefore;
    const double botSeconds = std::chrono::duration<double>(player->spent).count();
    host.SetPhaseObserver(nullptr);

    state.counters["fps"] = static_cast<double>(frames) / seconds;
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    // The game's own work, and the bot's on top of it.
    state.counters["game_us"] = (seconds - botSeconds) * 1e6 / static_cast<double>(frames);
    state.counters["bot_us"] = botSeconds * 1e6 / static_cast<double>(frames);
    // Heap allocations of the steady frames after the warm-up, the bot's
    // included, and the bot's alone. The goal is none: the label says
    // plainly whether the frames met it.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["bot_allocs_per_frame"] =
        static_cast<double>(player->allocations) / static_cast<double>(frames);
    state.counters["allocs"] = static_cast<double>(allocations);
    state.SetLabel(allocations == 0 ? "steady frames allocate nothing"
                                    : "steady frames ALLOCATE: " + std::to_string(allocations) +
                                          " in " + std::to_string(frames) + " frames");
    state.counters["contact_share"] = std::chrono::duration<double>(contacts).count() / seconds;
    state.counters["colliders"] = static_cast<double>(host.GetPhysics().ColliderCount());
    state.counters["landings"] = static_cast<double>(log->landings - landingsBefore);
    state.counters["deaths"] = static_cast<double>(log->deaths);

    session.reset();
    glumhop::DataManager::Reset();
    glumhop::AssetBundleManager::SetPackagedDataFolder({});
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
void BM_FramePlayedByBot(benchmark::State& state) {
    FramesPlayedByBot(state, false);
}
void BM_FramePlayedByBotWithHud(benchmark::State& state) {
    FramesPlayedByBot(state, true);
}
// A fixed number of frames: about five minutes of play at 60 Hz.
BENCHMARK(BM_FramePlayedByBot)->Iterations(18000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePlayedByBotWithHud)->Iterations(18000)->Unit(benchmark::kMicrosecond);

}  // namespace
