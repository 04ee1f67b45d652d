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
}

}  // namespace glumhop::app
