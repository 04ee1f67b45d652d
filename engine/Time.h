#pragma once

#include <cstdint>

namespace engine {

// The host's clock. Frames are fixed at 60 a second; "seconds" are simulated
// time, never the wall clock, so tests and replays step time exactly.
struct Time {
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    float deltaTime = 0.0f;          // scaled frame time
    float unscaledDeltaTime = 0.0f;  // frame time ignoring the scale
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;  // 1 during the first frame
    double time = 0.0;             // scaled time at the start of this frame
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
};

}  // namespace engine
