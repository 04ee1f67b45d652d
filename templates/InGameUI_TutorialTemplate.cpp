#include "templates/InGameUI_TutorialTemplate.h"

#include "core/CommonInfo.h"
#include "core/QXUtil.h"
#include "gameplay/PlayField.h"
#include "templates/HudWidgets.h"
#include "ui/InGameUI_Tutorial.h"

namespace glumhop {

using hud::AddLabel;
using hud::AddSprite;
using hud::Child;

namespace {

// One step: the lane lit from top to bottom and clickable as a whole, the
// hint in a bubble above the character and a hand tapping the lane.
engine::Node* Step(engine::Node& root, const char* name, float laneX, float bubbleX,
                   const char* buttonName, engine::Label*& label, std::function<void()> click) {
    const float height = QXUtil::GetLayoutHeight();
    constexpr float kLane = CommonInfo::LAYOUT_WIDTH / 3.0f;
    engine::Node* step = Child(root, name, 0.0f, 0.0f);
    engine::Node* lane = Child(*step, buttonName, laneX, 0.0f);
    AddSprite(*lane, "hint_lane", kLane, height, 0);
    hud::AddButton(*lane, std::move(click));
    engine::Node* bubble = Child(*step, "Hint", bubbleX, 120.0f);
    AddSprite(*bubble, "hint_bubble", 500.0f, 150.0f, 2);
    label = AddLabel(*Child(*bubble, "Label", 0.0f, 8.0f), 36, 440.0f, 104.0f, 3, hud::kInk);
    label->effect = engine::Label::Effect::None;
    AddSprite(*Child(*step, "Arrow", laneX, -70.0f), "hint_arrow", 80.0f, 100.0f, 2);
    // The hand taps low in the lane, where a thumb does, clear of the footholds.
    engine::Node* hand = Child(*step, "Hand", 0.0f, 0.0f);
    hand->AddComponent<engine::Anchor>(engine::Anchor::Side::Bottom, laneX + 20.0f, 140.0f);
    AddSprite(*hand, "hint_hand", 120.0f, 140.0f, 2);
    return step;
}

}  // namespace

void InGameUI_TutorialTemplate::Build(engine::Node& root) {
    auto* tutorial = root.AddComponent<InGameUI_Tutorial>();
    tutorial->step1Obj = Step(root, "Step1", 0.0f, 0.0f, "CenterButton", tutorial->label1,
                              [tutorial] { tutorial->OnClick_Center(); });
    tutorial->step2Obj = Step(root, "Step2", CommonInfo::RIGHT_POSITION, 90.0f, "RightButton",
                              tutorial->label2, [tutorial] { tutorial->OnClick_Right(); });
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
