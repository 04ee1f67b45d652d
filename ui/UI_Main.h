#pragma once

#include <array>
#include <string>

#include "ui/UIMaster.h"

namespace engine {
class Animation;
class Button;
class CenterOnChild;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

namespace glumhop {

// The lobby between runs: coins, best score, the current character, the
// boost chosen for the next run from a five-slot carousel, and the buttons
// that start a run or open the other lobby screens (through View_UI; the
// screen manager opens them). Its content is rebuilt each time it is shown.
class UI_Main : public UIMaster {
public:
    static constexpr int kSlotCount = 5;
    // Slot scale: the centred one, the others.
    static constexpr float kCentredScale = 1.0f;
    static constexpr float kSideScale = 0.5f;

    UI_Main() : UIMaster("UI_Main") {}

    engine::Label* highScoreTitleLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* highScoreLabel = nullptr;
    engine::Sprite* face1Sprite = nullptr;
    engine::Sprite* face2Sprite = nullptr;
    engine::Sprite* footSprite = nullptr;
    engine::Sprite* currentItemSprite = nullptr;
    // Slot nodes named "1" to "5": the name is the boost index they stand for.
    std::array<engine::Node*, kSlotCount> itemSlotObj{};
    std::array<engine::Sprite*, kSlotCount> itemSlotSprite{};
    std::array<engine::Label*, kSlotCount> itemSlotLabel{};
    engine::Node* itemButtonObj = nullptr;
    engine::Node* itemScrollObj = nullptr;
    engine::ScrollView* mScrollView = nullptr;
    engine::CenterOnChild* mCenter = nullptr;
    engine::Animation* questAnim = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandleGameEvent(GameEvent& ge) override;

    // Fills the screen from the record and the tables.
    void SetUI();
    // The carousel centred `slot`.
    void OnCenteredItem(engine::Node* slot);

    void OnClickButton_Start();
    void OnClickButton_Config();
    void OnClickButton_Currency();
    void OnClickButton_Shop();
    void OnClickButton_Quest();
    void OnClickButton_LeaderBoard();
    void OnClickButton_CurrentItem();
    void OnClickButton_LeftItem();
    void OnClickButton_RightItem();
    // A slot is chosen by centring it; a click on one does nothing.
    void OnClickButton_ItemSlot1() {}
    void OnClickButton_ItemSlot2() {}
    void OnClickButton_ItemSlot3() {}
    void OnClickButton_ItemSlot4() {}
    void OnClickButton_ItemSlot5() {}

    // "1234567" as "1,234,567".
    static std::string WithThousands(long long value);

private:
    // The boost index a slot's name stands for; 0 when it is no number.
    static int SlotIndex(const engine::Node* slot);
    int CentredIndex() const;
    void ScaleSlots(const engine::Node* centred);
    void ActiveMovingCamera(bool enable) const;
};

}  // namespace glumhop
