// The headless frame cost of a run played by the bot: every manager, the
// 69 laid footholds and their contacts, with a dead zone rising behind the
// character so that rows keep sinking and being laid again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "core/GameEventHandler.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/ui/Anchor.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Character.h"

namespace {

using glumhop::GameEvent;
using glumhop::GameEventType;

// Stands in for the dead zone: a collider tagged "DeadZone" with its edge
// kept a fixed distance below the character, so that play never runs out.
class RisingDeadZone : public engine::Component {
public:
    void Update() override {
        auto* controller = GetHost()->FindObjectOfType<glumhop::FootholdController>();
        auto* character = GetHost()->FindObjectOfType<glumhop::Item_Character>();
        if (!controller || !character) return;
        const float y = character->GetNode()->LocalPosition().y - kBelow;
        if (!zone) {
            zone = controller->createItemParent->AddChild("DeadZone");
            zone->SetTag("DeadZone");
            zone->AddComponent<engine::Collider>(engine::Vec3{2000.0f, 400.0f, 0.0f});
            zone->AddComponent<engine::Body>();
            zone->AddChild("Edge")->AddComponent<engine::Anchor>();
            edgeY = y;
        }
        edgeY = std::max(edgeY, y);
        zone->SetLocalPosition({0.0f, edgeY, 0.0f});
    }

private:
    static constexpr float kBelow = 500.0f;
    engine::Node* zone = nullptr;
    float edgeY = 0.0f;
};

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

void BM_FramePlayedByBot(benchmark::State& state) {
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
    bot->AddComponent<glumhop::app::AutoPlayer>();
    bot->AddComponent<RisingDeadZone>();
    auto* log = bot->AddComponent<PlayLog>();
    // Past the lobby, the start and the opening zoom-out.
    host.StepFrames(180);

    using Clock = std::chrono::steady_clock;
    Clock::time_point physicsStart{};
    Clock::duration contacts{};
    host.SetPhaseObserver([&](engine::Host::Phase phase) {
        if (phase == engine::Host::Phase::Physics) physicsStart = Clock::now();
        if (phase == engine::Host::Phase::Input) contacts += Clock::now() - physicsStart;
    });
    const long long landingsBefore = log->landings;
    long long frames = 0;
    const Clock::time_point begin = Clock::now();
    for (auto _ : state) {
        host.StepFrame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    host.SetPhaseObserver(nullptr);

    state.counters["fps"] = static_cast<double>(frames) / seconds;
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["contact_share"] = std::chrono::duration<double>(contacts).count() / seconds;
    state.counters["landings"] = static_cast<double>(log->landings - landingsBefore);
    state.counters["deaths"] = static_cast<double>(log->deaths);

    session.reset();
    glumhop::DataManager::Reset();
    glumhop::AssetBundleManager::SetPackagedDataFolder({});
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
// A fixed number of frames: about five minutes of play at 60 Hz.
BENCHMARK(BM_FramePlayedByBot)->Iterations(18000)->Unit(benchmark::kMicrosecond);

}  // namespace
