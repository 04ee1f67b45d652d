/*
 * Passes the host's render call on to another renderer unless drawing is off, and remembers which
 * frame was drawn last.
 */
#include "app/FramePresenter.h"

#include "engine/Host.h"

namespace glumhop::app {

FramePresenter::FramePresenter(engine::Host& host, engine::Renderer& drawer)
    : host_(host), drawer_(drawer) {
    host_.SetRenderer(this);
}

FramePresenter::~FramePresenter() {
    host_.SetRenderer(nullptr);
}

void FramePresenter::Render(engine::Host& host) {
    if (!draw_) return;
    drawer_.Render(host);
    ++drawn_;
    lastDrawnFrame_ = host.GetTime().frameCount;
    anyDrawn_ = true;
}

bool FramePresenter::CurrentFrameDrawn() const {
    // The stored count starts at 0, so the flag keeps an undrawn frame 0 from matching.
    return anyDrawn_ && lastDrawnFrame_ == host_.GetTime().frameCount;
}

}  // namespace glumhop::app
