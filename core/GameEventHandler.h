#pragma once

#include <optional>
#include <vector>

#include "core/GameEvent.h"
#include "engine/Component.h"

namespace glumhop {

// Base of every bus listener: a scene component that registers for the kinds
// it wants and handles them in HandleGameEvent, a switch on the kind.
class GameEventHandler : public engine::Component {
public:
    GameEventHandler();
    ~GameEventHandler() override;

    // A null or destroyed handler means this listener itself.
    void RegisterGameEvent(GameEventType event_type, GameEventHandler* handler = nullptr);
    void UnregisterGameEvent(GameEventHandler* handler = nullptr);
    void UnregisterGameEvent(GameEventType event_type, GameEventHandler* handler = nullptr);

    virtual void HandleGameEvent(GameEvent& ge) = 0;

    // Leaves every kind and stops listening for good. Subclasses that
    // override OnDestroy call this base version.
    void OnDestroy() override;

    const std::optional<std::vector<GameEventType>>& HandlingEventTypes() const {
        return handling_event_type_list;
    }

protected:
    std::optional<std::vector<GameEventType>> handling_event_type_list;

private:
    GameEventHandler* Target(GameEventHandler* handler);
    void CleanUp();
};

}  // namespace glumhop
