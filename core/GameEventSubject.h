#pragma once

#include <functional>
#include <vector>

#include "core/GameEvent.h"

namespace glumhop {

class GameEventHandler;

// The bus: a registry of listeners per kind, dispatching synchronously in
// registration order. Process-wide; main thread only.
class GameEventSubject {
public:
    static void RegisterHandler(GameEventType event_type, GameEventHandler* handler);
    static void UnregisterHandler(GameEventType event_type, GameEventHandler* handler);
    // True when at least one listener was called.
    static bool Subject(GameEvent* in_ge, bool in_bLoad = false);
    static void Callback_GameEventSubject() { ++nCountLoad; }

    // Listeners of a kind, in order (a copy, for inspection).
    static std::vector<GameEventHandler*> Handlers(GameEventType event_type);
    // Called for every raise before dispatch (the headless trace uses it).
    static void SetRaiseObserver(std::function<void(const GameEvent&)> observer);
    // A listener being destroyed: it is skipped by dispatches in progress.
    static void HandlerDestroyed(GameEventHandler* handler);

    static inline int nCountLoad = 0;
    static inline int nMaxLoad = 0;

private:
    GameEventSubject() = delete;
    [[gnu::always_inline]] static inline bool Dispatch(void* registry, GameEvent& ge,
                                                GameEventHandler* const* snapshot, std::size_t n,
                                                bool in_bLoad);
};

}  // namespace glumhop
