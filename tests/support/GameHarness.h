#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/GameEventType.h"
#include "core/SharedEnums.h"
#include "engine/Input.h"

namespace glumhop::test {

// The real game on a headless host in a fresh data folder: the packaged
// tables, a seeded random source, fixed 60 Hz frames, and every bus raise
// recorded as its trace line. The start goes straight to the lobby, as for a
// player who has seen the intro, unless `showIntro` asks for a true first
// start.
class GameHarness {
public:
    explicit GameHarness(std::uint64_t seed = 1, int screenWidth = 720, int screenHeight = 1280,
                         bool showIntro = false);
    // A start with the build's settings given (bundle servers, the check
    // service), in a data folder of the test's own when one is named (kept
    // afterwards, so a second start finds what the first left).
    struct Setup {
        std::uint64_t seed = 1;
        int screenWidth = 720;
        int screenHeight = 1280;
        app::Settings settings;
        std::filesystem::path dataDir;
        // Frames wait for the network, as headless runs do; off, they go on
        // as in the window, and the title's progress can be seen.
        bool framesWaitForNetwork = true;
        // Step through the title before the constructor returns.
        bool throughTitle = true;
        // A true first start, the intro shown.
        bool showIntro = false;
    };
    explicit GameHarness(const Setup& setup);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Host& Host() { return session_->Host(); }
    app::GameSession& Session() { return *session_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    void StepFrames(int n);
    // Hides the lobby the start sequence opened, as a run does, for tests
    // that draw what a run shows.
    void HideLobby();
    // Whole frames covering at least this much game time at time scale 1.
    void StepSeconds(double seconds);
    // Input for the next frame, as a finger or a key gives it.
    void Tap(TouchPosition lane);
    void Click(const std::string& nodePath);
    void Key(engine::Key key);

    // Every raise so far as {"frame","event","args"}.
    const std::vector<nlohmann::ordered_json>& Events() const { return events_; }
    std::vector<nlohmann::ordered_json> EventsOf(GameEventType type) const;
    void ClearEvents() { events_.clear(); }

private:
    void Open(const Setup& setup);
    std::filesystem::path dataDir_;
    bool ownDataDir_ = true;
    bool waitForNetwork_ = true;
    std::unique_ptr<app::GameSession> session_;
    std::vector<nlohmann::ordered_json> events_;
};

}  // namespace glumhop::test
