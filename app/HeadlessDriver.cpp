#include "app/HeadlessDriver.h"

#include <fstream>
#include <iostream>
#include <map>

#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "core/EventTrace.h"
#include "core/GameEventSubject.h"
#include "engine/SceneDump.h"
#include "platform/AtomicFile.h"

namespace glumhop::app {
namespace {

engine::Key KeyFromName(const std::string& name) {
    static const std::map<std::string, engine::Key> keys = {
        {"escape", engine::Key::Escape}, {"left", engine::Key::Left},
        {"right", engine::Key::Right},   {"down", engine::Key::Down},
        {"up", engine::Key::Up},         {"space", engine::Key::Space},
        {"a", engine::Key::A},           {"s", engine::Key::S},
        {"d", engine::Key::D},           {"p", engine::Key::P}};
    return keys.at(name);
}

// Clears the bus observer however the run ends.
struct ObserverGuard {
    ~ObserverGuard() { GameEventSubject::SetRaiseObserver(nullptr); }
};

}  // namespace

void LaneTapPoint(const std::string& lane, float layoutHeight, float& x, float& y) {
    const float third = engine::Host::kLayoutWidth / 3.0f;
    const int index = lane == "left" ? 0 : lane == "center" ? 1 : 2;
    x = third * (static_cast<float>(index) + 0.5f);
    y = layoutHeight * 0.5f;
}

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<ScriptAction> script;
    if (options.script) {
        std::ifstream in(*options.script);
        if (!in) {
            err << "glumhop: cannot read script " << options.script->string() << "\n";
            return 2;
        }
        try {
            script = ParseScript(in);
        } catch (const ScriptError& e) {
            err << "glumhop: " << options.script->string() << ": " << e.what() << "\n";
            return 2;
        }
    }

    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options.trace) {
        if (*options.trace == "-") {
            trace = &out;
        } else {
            traceFile.open(*options.trace, std::ios::trunc);
            if (!traceFile) {
                err << "glumhop: cannot write trace " << *options.trace << "\n";
                return 1;
            }
            trace = &traceFile;
        }
    }

    std::string error;
    auto session = GameSession::Create(GameSession::From(options), error);
    if (!session) {
        err << "glumhop: " << error << "\n";
        return 1;
    }
    engine::Host& host = session->Host();

    // Raises outside a frame (a script's background or quit) count as the
    // frame they were scheduled for.
    std::uint64_t frame = 0;
    ObserverGuard guard;
    if (trace) {
        GameEventSubject::SetRaiseObserver([&frame, trace](const GameEvent& ge) {
            *trace << TraceRecord(frame, ge).dump() << '\n';
        });
    }

    session->Start();
    if (options.autoplay) {
        // With no death screen in the game yet, the bot closes each run.
        auto* bot = host.PersistentScene()->CreateNode("AutoPlayer")->AddComponent<AutoPlayer>();
        bot->gameOverAfterDeath = 1.5;
    }
    std::size_t next = 0;
    bool quit = false;
    for (std::uint64_t f = 1; f <= options.frames && !quit; ++f) {
        frame = f;
        for (; next < script.size() && script[next].frame <= frame && !quit; ++next) {
            const ScriptAction& a = script[next];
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
                    quit = true;
                    break;
            }
        }
        if (!quit) host.StepFrame();
    }
    session->Quit();

    if (options.dumpScene) {
        std::string dumpError;
        if (!platform::WriteFileAtomically(*options.dumpScene,
                                           engine::DumpScene(host).dump(2) + "\n", &dumpError)) {
            err << "glumhop: cannot write scene dump: " << dumpError << "\n";
            return 1;
        }
    }
    if (trace) trace->flush();
    return 0;
}

}  // namespace glumhop::app
