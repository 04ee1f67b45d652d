/*
 * Steps a scripted run up to the requested number of frames, finishes it, and turns the outcome
 * into an exit status with at most one error message.
 */
#include "app/HeadlessDriver.h"

#include <iostream>

#include "app/ScriptedRun.h"
#include "core/CommonInfo.h"
#include "app/StopSignal.h"
#include "engine/SceneDump.h"
#include "platform/AtomicFile.h"

namespace glumhop::app {

void LaneTapPoint(const std::string& lane, float layoutHeight, float& x, float& y) {
    const float third = CommonInfo::LAYOUT_WIDTH / 3.0f;
    // Any name other than left or center counts as the right lane.
    const int index = lane == "left" ? 0 : lane == "center" ? 1 : 2;
    // The half moves from the third's edge to its middle: center gives 1.5 thirds, half the layout
    // width.
    x = third * (static_cast<float>(index) + 0.5f);
    y = layoutHeight * 0.5f;
}

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    StopSignal::Install();
    std::string error;
    int status = 0;
    auto run = ScriptedRun::Open(options, out, error, status);
    if (!run) {
        err << "glumhop: " << error << "\n";
        return status;
    }
    // A false from StepFrame ends the run early; Finish is still called.
    for (std::uint64_t f = 1; f <= options.frames; ++f)
        if (!run->StepFrame()) break;
    run->Finish();
    // Tested before the dump, so a failed run writes no scene file.
    if (!run->Failure().empty()) {
        err << "glumhop: " << run->Failure() << "\n";
        return 1;
    }

    if (options.dumpScene) {
        std::string dumpError;
        if (!platform::WriteFileAtomically(
                *options.dumpScene, engine::DumpScene(run->Host()).dump(2) + "\n", &dumpError)) {
            err << "glumhop: cannot write scene dump: " << dumpError << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace glumhop::app
