#pragma once

#include "core/GameEventHandler.h"

namespace engine {
class Collider;
}  // namespace engine

namespace glumhop {

class Item_Foothold;

// The pickup triggers of a foothold: each notices the character taking its
// pickup and hands it to the foothold, which switches the pickup off. They
// differ in the states that open them, the contact they watch and who may
// take the pickup. isCheck survives the foothold being switched off and on:
// only state changes and deaths move it.

// A coin opens in every playing state, so it is taken in flight, standing,
// and from a distance by the magnet collider.
class TriggerChecker_Coin : public GameEventHandler {
public:
    Item_Foothold* parentItem = nullptr;
    bool isCheck = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void HandleGameEvent(GameEvent& ge) override;
};

// A jetpack is open only while the character stands idle, so passing
// through one in mid-jump leaves it.
class TriggerChecker_Jetpack : public GameEventHandler {
public:
    Item_Foothold* parentItem = nullptr;
    bool isCheck = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(engine::Collider& other) override;
    void HandleGameEvent(GameEvent& ge) override;
};

// A magnet opens when the character stands idle and stays open through the
// jumps that follow, so it is also taken in flight.
class TriggerChecker_Magnet : public GameEventHandler {
public:
    Item_Foothold* parentItem = nullptr;
    bool isCheck = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(engine::Collider& other) override;
    void HandleGameEvent(GameEvent& ge) override;
};

}  // namespace glumhop
