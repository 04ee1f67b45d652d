#pragma once

namespace engine {
class Host;
}

namespace glumhop::app {

class FramePresenter;
class SdlRenderer;

// Serves the game's screen capture (services/ScreenCapture.h) from the
// window while it lives: the frame drawn this frame, read back from the
// renderer's target and encoded as PNG. A frame a catch-up did not draw is
// drawn first, so the picture always shows the frame asked about.
class SdlFrameCapture {
public:
    SdlFrameCapture(engine::Host& host, FramePresenter& presenter, SdlRenderer& drawer);
    ~SdlFrameCapture();
    SdlFrameCapture(const SdlFrameCapture&) = delete;
    SdlFrameCapture& operator=(const SdlFrameCapture&) = delete;
};

}  // namespace glumhop::app
