#pragma once

#include <cstdint>

#include "engine/Renderer.h"

namespace engine {
class Host;
}

namespace glumhop::app {

// The window's renderer installed as the host's own, so a frame is drawn in
// its render phase and routines waiting for the end of the frame find it
// drawn. A loop catching up on several frames draws only the last: the
// others skip the draw and run otherwise the same.
class FramePresenter : public engine::Renderer {
public:
    FramePresenter(engine::Host& host, engine::Renderer& drawer);
    ~FramePresenter() override;
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Whether the frames stepped from now on are drawn.
    void DrawFrames(bool draw) { draw_ = draw; }
    // Frames drawn so far.
    std::uint64_t DrawnCount() const { return drawn_; }
    // Whether the host's current frame has been drawn.
    bool CurrentFrameDrawn() const;

    void Render(engine::Host& host) override;

private:
    engine::Host& host_;
    engine::Renderer& drawer_;
    bool draw_ = true;
    std::uint64_t drawn_ = 0;
    // The host's frame count at the last draw; none drawn yet when unset.
    std::uint64_t lastDrawnFrame_ = 0;
    bool anyDrawn_ = false;
};

}  // namespace glumhop::app
