/*
 * Gives tests a component that counts the events it receives and passes each to a per-test
 * callback.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "engine/Host.h"

namespace glumhop::test {

// A listener whose reaction is set per test.
class ProbeListener : public GameEventHandler {
public:
    std::function<void(GameEvent&)> onEvent;
    int calls = 0;
    void HandleGameEvent(GameEvent& ge) override {
        // Counted first, so a callback that throws still counts as a call.
        ++calls;
        if (onEvent) onEvent(ge);
    }
};

inline ProbeListener* AddProbe(engine::Host& host, const std::string& name) {
    return host.CreateNode(name)->AddComponent<ProbeListener>();
}

}  // namespace glumhop::test
