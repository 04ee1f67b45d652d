/*
 * Installs a grabber that holds references to the host, the presenter and the drawer, so all three
 * must outlive this object, whose destructor takes the grabber out again.
 */
#include "app/SdlFrameCapture.h"

#include "app/FramePresenter.h"
#include "app/SdlRenderer.h"
#include "services/ScreenCapture.h"

namespace glumhop::app {

SdlFrameCapture::SdlFrameCapture(engine::Host& host, FramePresenter& presenter,
                                 SdlRenderer& drawer) {
    ScreenCapture::SetGrabber([&host, &presenter, &drawer](std::string& png, std::string& error) {
        if (!presenter.CurrentFrameDrawn()) drawer.Render(host);
        return drawer.EncodeFramePng(png, error);
    });
}

SdlFrameCapture::~SdlFrameCapture() {
    ScreenCapture::SetGrabber(nullptr);
}

}  // namespace glumhop::app
