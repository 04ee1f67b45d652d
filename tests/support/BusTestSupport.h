#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameEventSubject.h"
#include "engine/Host.h"

namespace glumhop::test {

// A listener whose reaction is set per test.
class ProbeListener : public GameEventHandler {
public:
    std::function<void(GameEvent&)> onEvent;
    int calls = 0;
    void HandleGameEvent(GameEvent& ge) override {
        ++calls;
        if (onEvent) onEvent(ge);
    }
};

// A raise written by hand, past the declarations: what the bus itself does
// with any bytes (a raise of fewer arguments than declared, say).
inline bool RaiseRaw(GameEventType kind, std::initializer_list<EventArg> args) {
    GameEvent ge(kind, true);
    ge.Write(args);
    return GameEventSubject::Subject(&ge, false);
}

// A raise without an argument buffer at all.
inline bool RaiseBare(GameEventType kind) {
    GameEvent ge(kind, false);
    return GameEventSubject::Subject(&ge, false);
}

inline ProbeListener* AddProbe(engine::Host& host, const std::string& name) {
    return host.CreateNode(name)->AddComponent<ProbeListener>();
}

}  // namespace glumhop::test
