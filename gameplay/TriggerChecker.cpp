/*
 * Opens and closes the pickups of a foothold by game events, and passes a contact to the foothold
 * while its pickup is open. Each checker listens only while enabled; ChangeState and
 * Dead_Character set isCheck, and the trigger callbacks read it before calling parentItem.
 */
#include "gameplay/TriggerChecker.h"

#include <optional>

#include "core/EnumNames.h"
#include "core/GameEventLayout.h"
#include "core/GameState.h"
#include "core/SharedEnums.h"
#include "engine/Collider.h"
#include "gameplay/Item_Foothold.h"

namespace glumhop {

namespace {

// Must stay matched with StopListening: a kind added to one belongs in the other, since the pair
// runs each time a checker is enabled and disabled.
void Listen(GameEventHandler& handler) {
    handler.RegisterGameEvent(GameEventType::ChangeState);
    handler.RegisterGameEvent(GameEventType::Dead_Character);
}

// By kind, so the handler's list does not grow with every recycling of the
// foothold.
void StopListening(GameEventHandler& handler) {
    handler.UnregisterGameEvent(GameEventType::ChangeState);
    handler.UnregisterGameEvent(GameEventType::Dead_Character);
}

// Call it for ChangeState events only, as the arguments are read by that event's layout.
std::optional<GameState> NewState(GameEvent& ge) {
    const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
    return info.currentState;
}

bool IsIdleOrInit(GameState s) {
    return s == GameState::Init || s == GameState::InPlay_Idle;
}

bool IsCharacter(const engine::Collider& other) {
    return other.CompareTag(EnumName(TagNames::Character));
}

}  // namespace

// --- coin ------------------------------------------------------------------

void TriggerChecker_Coin::OnEnable() {
    Listen(*this);
}

void TriggerChecker_Coin::OnDisable() {
    StopListening(*this);
}

void TriggerChecker_Coin::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState:
            // Other states leave isCheck alone, so an open coin stays open through them until a
            // death.
            if (const auto s = NewState(ge);
                s && (IsIdleOrInit(*s) || *s == GameState::InPlay_Jumping))
                isCheck = true;
            break;
        case GameEventType::Dead_Character:
            isCheck = false;
            break;
        default:
            break;
    }
}

void TriggerChecker_Coin::OnTriggerEnter(engine::Collider& other) {
    if (!isCheck || !parentItem) return;
    // The foothold is told which collider made the contact, so it can tell a coin drawn by the
    // magnet from one touched by the character.
    const bool isMagnet = other.CompareTag(EnumName(TagNames::Magnet_Collider));
    if (!isMagnet && !IsCharacter(other)) return;
    // Stays open: the foothold switches the coin off, and a revive lays it
    // out again to be taken again.
    parentItem->GetCoin(isMagnet);
}

// --- jetpack ---------------------------------------------------------------

void TriggerChecker_Jetpack::OnEnable() {
    Listen(*this);
}

void TriggerChecker_Jetpack::OnDisable() {
    StopListening(*this);
}

void TriggerChecker_Jetpack::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState:
            // Assigned and not just set: any state but Init and InPlay_Idle closes the jetpack
            // again. Idle, jumping, idle gives open, closed, open.
            if (const auto s = NewState(ge)) isCheck = IsIdleOrInit(*s);
            break;
        case GameEventType::Dead_Character:
            isCheck = false;
            break;
        default:
            break;
    }
}

// Watches the stay and not the entry, because a character who jumps in is already inside when the
// state turns idle and opens the pickup.
void TriggerChecker_Jetpack::OnTriggerStay(engine::Collider& other) {
    if (!isCheck || !parentItem || !IsCharacter(other)) return;
    parentItem->GetJetpack();
    // Contact goes on while the character stands there, so closing keeps the next call from taking
    // the jetpack again.
    isCheck = false;
}

// --- magnet ----------------------------------------------------------------

void TriggerChecker_Magnet::OnEnable() {
    Listen(*this);
}

void TriggerChecker_Magnet::OnDisable() {
    StopListening(*this);
}

void TriggerChecker_Magnet::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState:
            // Only opens, unlike the jetpack: a change to InPlay_Jumping leaves it open, and what
            // closes it is a death or the taking.
            if (const auto s = NewState(ge); s && IsIdleOrInit(*s)) isCheck = true;
            break;
        case GameEventType::Dead_Character:
            isCheck = false;
            break;
        default:
            break;
    }
}

// A stay also catches a character who was already in contact when the idle state opened the
// magnet.
void TriggerChecker_Magnet::OnTriggerStay(engine::Collider& other) {
    if (!isCheck || !parentItem || !IsCharacter(other)) return;
    // Closed first: taking the magnet raises events that may come back here.
    isCheck = false;
    parentItem->GetMagnet();
}

}  // namespace glumhop
