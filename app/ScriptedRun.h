#pragma once

#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/Script.h"

namespace glumhop::app {

// One run of the game as the command line asks for it, shared by the headless
// driver and the window: the session, the script's actions applied before the
// frame they name, every bus raise traced, and the bot when asked for. The
// same options and seed give the same trace however the frames are shown.
// Every StateDigest::kInterval frames the trace also gets a digest of the
// field's state, and with a record file every input is written down as a
// script that replays the run without the bot.
class ScriptedRun {
public:
    // Null, with the reason in `error`, when the script, the trace file or
    // the data folder cannot be used; `status` is then the exit status.
    static std::unique_ptr<ScriptedRun> Open(const HeadlessOptions& options, std::ostream& out,
                                             std::string& error, int& status);
    ~ScriptedRun();

    engine::Host& Host() { return session_->Host(); }
    GameSession& Session() { return *session_; }

    // Applies the actions of the next frame and steps it. False once a
    // script's quit or a stop signal has come (the frame is then not
    // stepped), or when the game could not start (see Failure).
    bool StepFrame();
    // Why the game could not start, for one line on standard error; empty
    // when it did. The run's exit status is then non-zero.
    const std::string& Failure() const { return failure_; }
    std::uint64_t Frame() const { return frame_; }
    // Quits the game the normal way and flushes the trace.
    void Finish();

private:
    ScriptedRun() = default;
    void Record(std::uint64_t frame, const std::string& action);
    std::vector<ScriptAction> script_;
    std::size_t next_ = 0;
    std::uint64_t frame_ = 0;
    bool quit_ = false;
    bool finished_ = false;
    bool stopOnStartupFailure_ = true;
    bool waitForNetwork_ = true;  // HeadlessOptions::framesWaitForNetwork
    std::string failure_;
    std::ofstream traceFile_;
    std::ostream* trace_ = nullptr;
    std::ofstream record_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace glumhop::app
