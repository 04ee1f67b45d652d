#include "support/GameHarness.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "app/GameBoot.h"
#include "app/HeadlessDriver.h"
#include "core/EventTrace.h"
#include "core/GameEventSubject.h"
#include "core/GameManager.h"
#include "data/DataManager.h"
#include "engine/Scene.h"

namespace glumhop::test {

GameHarness::GameHarness(std::uint64_t seed, int screenWidth, int screenHeight, bool showIntro) {
    Setup setup;
    setup.showIntro = showIntro;
    setup.seed = seed;
    setup.screenWidth = screenWidth;
    setup.screenHeight = screenHeight;
    Open(setup);
}

GameHarness::GameHarness(const Setup& setup) {
    Open(setup);
}

void GameHarness::Open(const Setup& setup) {
    if (setup.dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glumhop-harness-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dataDir_ = pattern;
    } else {
        dataDir_ = setup.dataDir;
        ownDataDir_ = false;
        std::filesystem::create_directories(dataDir_);
    }
    waitForNetwork_ = setup.framesWaitForNetwork;

    // The record store is process-wide: every harness starts from nothing.
    DataManager::Reset();
    app::GameSession::Options options;
    options.seed = setup.seed;
    options.dataDir = dataDir_;
    options.screenWidth = setup.screenWidth;
    options.screenHeight = setup.screenHeight;
    options.settings = setup.settings;
    options.quietLog = true;
    options.skipIntro = !setup.showIntro;
    std::string error;
    session_ = app::GameSession::Create(options, error);
    if (!session_) throw std::runtime_error(error);
    GameEventSubject::SetRaiseObserver([this](const GameEvent& ge) {
        events_.push_back(TraceRecord(Host().GetTime().frameCount, ge));
    });
    session_->Start();
    if (!setup.throughTitle) return;
    // Through the title to the frame before "Main" takes over, so a test's
    // first frame is the play scene's first, as on a start straight there.
    // A download takes real time; a start that fails stays on the title.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        const GameManager* game = Host().FindObjectOfType<GameManager>();
        if (game && (game->IsMainSceneReady() || !game->StartupFailure().empty())) break;
        if (Host().ActiveScene() && Host().ActiveScene()->Name() == "Main") break;
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the game did not get past its title in time");
        StepFrames(1);
        if (!waitForNetwork_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

GameHarness::~GameHarness() {
    // The observer reads the session's clock: it goes first, so raises of
    // the teardown (a screen switched off) find no half-gone session.
    GameEventSubject::SetRaiseObserver(nullptr);
    session_.reset();
    DataManager::Reset();
    std::error_code ec;
    if (ownDataDir_) std::filesystem::remove_all(dataDir_, ec);
}

void GameHarness::StepFrames(int n) {
    // As the headless driver: a frame waits for the network.
    for (int i = 0; i < n; ++i) {
        if (waitForNetwork_) WaitForNetwork(Host());
        Host().StepFrame();
    }
}

void GameHarness::StepSeconds(double seconds) {
    StepFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9)));
}

void GameHarness::Tap(TouchPosition lane) {
    const char* names[] = {"left", "center", "right"};
    float x = 0, y = 0;
    app::LaneTapPoint(names[static_cast<int>(lane)], Host().LayoutHeight(), x, y);
    Host().GetInput().QueueTap({x, y});
}

void GameHarness::Click(const std::string& nodePath) {
    Host().GetInput().QueueClick(nodePath);
}

void GameHarness::Key(engine::Key key) {
    Host().GetInput().QueueKey(key);
}

std::vector<nlohmann::ordered_json> GameHarness::EventsOf(GameEventType type) const {
    std::vector<nlohmann::ordered_json> out;
    const std::string name(EnumName(type));
    for (const auto& e : events_)
        if (e.at("event").get<std::string>() == name) out.push_back(e);
    return out;
}

void GameHarness::HideLobby() {
    if (engine::Node* lobby = Host().FindNode("UIRoot/UI/UI_BaseParent/UI_Main"))
        lobby->SetActive(false);
}

}  // namespace glumhop::test
