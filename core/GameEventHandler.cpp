#include "core/GameEventHandler.h"

#include <algorithm>

#include "core/GameEventSubject.h"

namespace glumhop {

GameEventHandler::GameEventHandler() : handling_event_type_list(std::vector<GameEventType>{}) {}

GameEventHandler::~GameEventHandler() {
    // Covers listeners freed without OnDestroy (never woken, or torn down).
    UnregisterGameEvent(nullptr);
    CleanUp();
    GameEventSubject::HandlerDestroyed(this);
}

GameEventHandler* GameEventHandler::Target(GameEventHandler* handler) {
    return handler && !handler->IsDestroyed() ? handler : this;
}

void GameEventHandler::RegisterGameEvent(GameEventType event_type, GameEventHandler* handler) {
    if (!handling_event_type_list) return;
    handling_event_type_list->push_back(event_type);
    GameEventSubject::RegisterHandler(event_type, Target(handler));
}

void GameEventHandler::UnregisterGameEvent(GameEventHandler* handler) {
    if (!handling_event_type_list) return;
    GameEventHandler* target = Target(handler);
    for (GameEventType t : *handling_event_type_list)
        GameEventSubject::UnregisterHandler(t, target);
    // Left every kind: the bookkeeping starts over, so a listener that
    // registers on every enable keeps a list of the same length.
    if (target == this) handling_event_type_list->clear();
}

void GameEventHandler::UnregisterGameEvent(GameEventType event_type, GameEventHandler* handler) {
    if (!handling_event_type_list) return;
    auto& list = *handling_event_type_list;
    if (auto it = std::find(list.begin(), list.end(), event_type); it != list.end()) list.erase(it);
    GameEventSubject::UnregisterHandler(event_type, Target(handler));
}

void GameEventHandler::OnDestroy() {
    UnregisterGameEvent(nullptr);
    CleanUp();
}

void GameEventHandler::CleanUp() {
    handling_event_type_list.reset();
}

}  // namespace glumhop
