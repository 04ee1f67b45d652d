/*
 * Finds the session in the host's untyped state slot, which must hold nothing but a GameSession,
 * or falls back to one process-wide session off any host.
 */
#include "core/GameSession.h"

#include "engine/Host.h"

namespace glumhop {

GameSession& GameSession::Of(engine::Host& host) {
    std::shared_ptr<void>& state = host.GameState();
    if (!state) state = std::make_shared<GameSession>();
    return *static_cast<GameSession*>(state.get());
}

GameSession& GameSession::Current() {
    if (engine::Host* host = engine::Host::Current()) return Of(*host);
    static GameSession* detached = new GameSession;  // lives as long as the process
    return *detached;
}

}  // namespace glumhop
