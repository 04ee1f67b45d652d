/*
 * Drives one run of the game frame by frame from a script, a bot, or both. Open reads the script
 * and opens the output files before it creates and starts the session, then attaches the bot. Each
 * StepFrame call advances the frame counter, queues the script actions that are due and only then
 * steps the host, so an action is seen by the frame it names. Trace lines come from the event
 * observer and from periodic digests, while recorded inputs go to a separate file. Finish, which
 * the destructor also calls, quits the session and detaches the observer.
 */
#include "app/ScriptedRun.h"

#include <map>
#include <ostream>

#include "app/AutoPlayer.h"
#include "app/StateDigest.h"
#include "app/StopSignal.h"
#include "core/EventTrace.h"
#include "app/GameBoot.h"
#include "core/GameEventSubject.h"

namespace glumhop::app {
namespace {

// The map is built once, on the first call. A name that is not in it makes at() throw
// std::out_of_range, and names are matched in lower case only.
engine::Key KeyFromName(const std::string& name) {
    static const std::map<std::string, engine::Key> keys = {
        {"escape", engine::Key::Escape}, {"left", engine::Key::Left},
        {"right", engine::Key::Right},   {"down", engine::Key::Down},
        {"up", engine::Key::Up},         {"space", engine::Key::Space},
        {"a", engine::Key::A},           {"s", engine::Key::S},
        {"d", engine::Key::D},           {"p", engine::Key::P},
        {"enter", engine::Key::Return},  {"tab", engine::Key::Tab},
        {"backtab", engine::Key::BackTab}, {"backspace", engine::Key::Backspace}};
    return keys.at(name);
}

}  // namespace

std::unique_ptr<ScriptedRun> ScriptedRun::Open(const HeadlessOptions& options, std::ostream& out,
                                               std::string& error, int& status) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<ScriptedRun> run(new ScriptedRun());
    if (options.script) {
        std::ifstream in(*options.script);
        if (!in) {
            error = "cannot read script " + options.script->string();
            status = 2;
            return nullptr;
        }
        // A script that cannot be read or parsed gives status 2; an output file or a session that
        // fails gives 1.
        try {
            run->script_ = ParseScript(in);
        } catch (const ScriptError& e) {
            error = options.script->string() + ": " + e.what();
            status = 2;
            return nullptr;
        }
    }
    if (options.trace) {
        if (*options.trace == "-") {
            // The run does not own this stream: it has to outlive the run, because Finish writes
            // to it and flushes it.
            run->trace_ = &out;
        } else {
            run->traceFile_.open(*options.trace, std::ios::trunc);
            if (!run->traceFile_) {
                error = "cannot write trace " + *options.trace;
                status = 1;
                return nullptr;
            }
            run->trace_ = &run->traceFile_;
        }
    }
    if (options.recordScript) {
        run->record_.open(*options.recordScript, std::ios::trunc);
        if (!run->record_) {
            error = "cannot write script " + options.recordScript->string();
            status = 1;
            return nullptr;
        }
        // The leading '#' makes this line a script comment, so the recorded file can be read back
        // as it is.
        run->record_ << "# Every input of a run with seed " << options.seed
                     << (options.autoplay ? ", the bot's taps included" : "")
                     << ": replays it without the bot.\n";
    }
    run->stopOnStartupFailure_ = options.stopOnStartupFailure;
    run->waitForNetwork_ = options.framesWaitForNetwork;
    // When this fails, the returned null destroys a run without a session, and Finish then does
    // nothing.
    run->session_ = GameSession::Create(GameSession::From(options), error);
    if (!run->session_) {
        status = 1;
        return nullptr;
    }
    // Raises outside a frame (a script's background or quit) count as the
    // frame they were scheduled for.
    if (run->trace_) {
        // A plain pointer is enough: the run stays at the same address when its unique_ptr is
        // moved, and Finish removes the observer before the run is gone. It is set before Start so
        // that events raised there are traced, as frame 0.
        ScriptedRun* self = run.get();
        GameEventSubject::SetRaiseObserver([self](const GameEvent& ge) {
            *self->trace_ << TraceRecord(self->frame_, ge).dump() << '\n';
        });
    }
    run->session_->Start();
    if (options.autoplay) {
        auto* bot =
            run->Host().PersistentScene()->CreateNode("AutoPlayer")->AddComponent<AutoPlayer>();
        if (run->record_.is_open()) {
            ScriptedRun* self = run.get();
            // The bot queues in its Update: the tap is read in the next frame.
            bot->onTap = [self](const char* lane) {
                // A tap queued while frame 41 is stepped is written as "42 tap ...". On replay it
                // is queued just before frame 42, where the bot's tap was read.
                self->Record(self->frame_ + 1, std::string("tap ") + lane);
            };
            // Its press of the lobby's start is a click, read in the next
            // frame like its taps.
            bot->onStart = [self](const char* path) {
                self->Record(self->frame_ + 1, std::string("click ") + path);
            };
            bot->onClick = [self](const std::string& path) {
                self->Record(self->frame_ + 1, "click " + path);
            };
        }
    }
    status = 0;
    return run;
}

ScriptedRun::~ScriptedRun() {
    Finish();
}

bool ScriptedRun::StepFrame() {
    // A stop signal ends the run as a scripted quit would.
    // So does the game asking to quit (the quit dialog).
    if (StopSignal::Requested() || Host().QuitRequested()) quit_ = true;
    if (quit_) return false;
    // Counting comes before the actions, so the first stepped frame is 1 and actions written for
    // frame 0 are applied with it.
    ++frame_;
    engine::Host& host = Host();
    // Since the script is sorted by frame, the loop can stop at the first action that lies ahead,
    // and next_ keeps the place for the next call. A quit ends it at once: later actions of the
    // same frame are neither applied nor recorded.
    for (; next_ < script_.size() && script_[next_].frame <= frame_ && !quit_; ++next_) {
        const ScriptAction& a = script_[next_];
        if (record_.is_open()) {
            // Indexed by the value of ScriptAction::Kind, so the order must match the enum; a new
            // kind needs its name at the same position.
            static const char* const kNames[] = {"tap",        "key",  "click", "background",
                                                 "foreground", "quit", "press", "drag",
                                                 "release",    "wheel"};
            const std::string name = kNames[static_cast<int>(a.kind)];
            Record(frame_, a.arg.empty() ? name : name + " " + a.arg);
        }
        switch (a.kind) {
            case ScriptAction::Kind::Tap: {
                float x, y;
                LaneTapPoint(a.arg, host.LayoutHeight(), x, y);
                host.GetInput().QueueTap({x, y});
                break;
            }
            case ScriptAction::Kind::Key:
                host.GetInput().QueueKey(KeyFromName(a.arg));
                break;
            case ScriptAction::Kind::Click:
                host.GetInput().QueueClick(a.arg);
                break;
            case ScriptAction::Kind::Background:
                host.NotifyApplication(engine::ApplicationEvent::Background);
                break;
            case ScriptAction::Kind::Foreground:
                host.NotifyApplication(engine::ApplicationEvent::Foreground);
                break;
            case ScriptAction::Kind::Quit:
                quit_ = true;
                break;
            case ScriptAction::Kind::Press:
                host.GetInput().QueuePress(a.x, a.y);
                break;
            case ScriptAction::Kind::Drag:
                host.GetInput().QueueDrag(a.x, a.y);
                break;
            case ScriptAction::Kind::Release:
                host.GetInput().QueueRelease(a.x, a.y);
                break;
            case ScriptAction::Kind::Wheel:
                host.GetInput().QueueWheel(a.steps, a.hasPoint ? a.x : host.LayoutWidth() * 0.5f,
                                           a.hasPoint ? a.y : host.LayoutHeight() * 0.5f);
                break;
        }
    }
    // A scripted quit leaves the frame counted but not stepped.
    if (quit_) return false;
    if (waitForNetwork_) WaitForNetwork(host);
    host.StepFrame();
    // Taken after the step, so the digest holds the state at the end of the frame.
    if (trace_ && frame_ % StateDigest::kInterval == 0)
        *trace_ << StateDigest::Record(frame_, host).dump() << '\n';
    // Only the first failure is kept. When the run is set to go on regardless, the check is not
    // repeated.
    if (failure_.empty())
        if (const std::string why = StartupFailure(host); !why.empty()) {
            failure_ = "the game cannot start: " + why;
            if (stopOnStartupFailure_) {
                quit_ = true;
                return false;
            }
        }
    return true;
}

void ScriptedRun::Record(std::uint64_t frame, const std::string& action) {
    record_ << frame << ' ' << action << '\n';
}

void ScriptedRun::Finish() {
    if (finished_ || !session_) return;
    finished_ = true;
    // Quit comes before the observer is removed, so events raised while quitting still reach the
    // trace.
    session_->Quit();
    GameEventSubject::SetRaiseObserver(nullptr);
    if (trace_) trace_->flush();
    if (record_.is_open()) record_.flush();
}

}  // namespace glumhop::app
