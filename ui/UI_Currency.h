#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "ui/UIMaster.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace glumhop {

struct Currency_Node;

// The coins screen: one row per rewarded-break offer of the coins table,
// each paying its coins for a watched break and then cooling down, its
// button counting the wait down in minutes and seconds. The waits are kept
// in the player's record, so they run on while the screen is closed.
class UI_Currency : public UIMaster {
public:
    // The rows of the screen: the coins table must have exactly this many.
    static constexpr int kSlotCount = 3;

    UI_Currency() : UIMaster("UI_Currency") {}

    engine::Label* titleLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    // One entry per row slot, in table order.
    std::array<engine::Node*, kSlotCount> buttonObjs{};
    std::array<engine::Label*, kSlotCount> coinValueLabel{};
    // The video badge of each offer; its Label shows the count-down.
    std::array<engine::Node*, kSlotCount> purchaseTypeAds{};
    // The offers' rows, and the frame around the row the keys act on.
    std::array<engine::Node*, kSlotCount> rowObjs{};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandleGameEvent(GameEvent& ge) override;

    void SetUI();
    void OnClickButton_Purchased(engine::Node* button);
    void OnClickButton_Close();

    // A wait as "{minutes}:{seconds}", neither padded, the minutes not
    // wrapped at an hour: 605 s is "10:5", 3,700 s "61:40".
    static std::string FormatRemain(int seconds);

private:
    engine::Routine CheckAdsWatchState(int idx, engine::Label* label, engine::Node* button);
    void StopCountDowns();
    bool watching_ = false;
};

}  // namespace glumhop
