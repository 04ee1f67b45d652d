#pragma once

#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameState.h"
#include "data/TableEnums.h"
#include "engine/Routine.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

namespace glumhop {

class Item_Foothold;

// One hazard child of a foothold: thorn, broken plank, fire or sign. Arms
// itself only when the laid foothold is of its own kind.
//
// Sprites (atlas "Foothold"): the thorn uses the foothold image; the broken
// plank shows "plate_brokenwood" whole and "plate_brokenwood_broken";
// the fire's flames are "plate_fire_flame"; the sign's hazard node is
// "plate_sign_down".
class FootholdSpecialTrigger : public GameEventHandler {
public:
    // Shared by every hazard: open while the character stands idle. Kept in
    // the game session.
    static bool& isChecking();

    Property specialType = Property::Invalid;
    engine::Node* valueObj = nullptr;
    std::vector<engine::Node*> valueObjs;
    Item_Foothold* parentItem = nullptr;
    GameState currentState = GameState::Init;
    bool isCheckStart = false;
    bool isPlayerGrounded = false;
    float brokenwoodStackTime = 0.0f;
    float reverseTime = 0.3f;
    float maxBrokenwoodTime = 0.5f;
    float fireSizeChangeTime = 0.05f;
    bool isFireOn = false;

    void SetOn(Property fhProperty);
    void SetOff() { StopAllRoutines(); }
    void SetPlayerGrounded(bool grounded) { isPlayerGrounded = grounded; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(engine::Collider& other) override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    engine::Routine BrokenWoodTimeChecker();
    engine::Routine FireTimeChecker();
    engine::Routine SignTimeChecker();
    engine::Routine FireSizeChange(engine::Node* node, bool isOn);
    void StartFlames(bool isOn);
    float FrameTime() const;
};

}  // namespace glumhop
