/*
 * Keeps one process-wide grabber behind a mutex and runs it on request. Grab copies the grabber
 * under the lock, calls the copy, and passes its result and error text straight through.
 */
#include "services/ScreenCapture.h"

#include <mutex>

namespace glumhop {
namespace {
struct CaptureState {
    std::mutex mutex;
    ScreenCapture::Grabber grabber;
};

CaptureState& CaptureShared() {
    static CaptureState state;
    return state;
}
}  // namespace

void ScreenCapture::SetGrabber(Grabber grabber) {
    std::lock_guard lock(CaptureShared().mutex);
    CaptureShared().grabber = std::move(grabber);
}

bool ScreenCapture::HasGrabber() {
    std::lock_guard lock(CaptureShared().mutex);
    return static_cast<bool>(CaptureShared().grabber);
}

bool ScreenCapture::Grab(std::string& png, std::string& error) {
    Grabber grabber;
    {
        // The lock ends with this block: std::mutex is not recursive, so a grabber calling
        // SetGrabber under it could deadlock.
        std::lock_guard lock(CaptureShared().mutex);
        grabber = CaptureShared().grabber;
    }
    if (!grabber) {
        error = "nothing is drawn in this run";
        return false;
    }
    return grabber(png, error);
}

}  // namespace glumhop
