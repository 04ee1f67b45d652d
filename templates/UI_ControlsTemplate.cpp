// The controls page: under the root, "Content" (pinned to the centre, so it
// shrinks on 3:4) holds the card, the title ribbon with "TitleLabel", the
// close button, "MessageLabel" (the hint, the key awaited or the conflict),
// one "Row<n>" per action with its "ActionLabel", its key caps "Key0".."Key2"
// (each with a "Label") and "PadLabel", and "ResetButton".
#include "templates/UI_ControlsTemplate.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "templates/ConfigWidgets.h"
#include "ui/UI_Controls.h"

namespace glumhop {


namespace {
constexpr const char* kControlsAtlas = "Controls";
constexpr float kBindingRowTop = 250.0f;
constexpr float kBindingRowStep = 138.0f;
constexpr float kCapX[UI_Controls::kSlots] = {-20.0f, 100.0f, 220.0f};
}  // namespace

void UI_ControlsTemplate::Build(engine::Node& root) {
    using namespace config_widgets;
    auto* screen = root.AddComponent<UI_Controls>();
    engine::Node* content = root.AddChild("Content");
    content->AddComponent<engine::Anchor>(engine::Anchor::Side::Center);
    AddSprite(*Child(*content, "Card", 0.0f, 20.0f), "card", 640.0f, 1000.0f, 0);
    AddSprite(*Child(*content, "Ribbon", 0.0f, 470.0f), "ribbon", 440.0f, 100.0f, 1);
    screen->titleLabel = AddLabel(*content, "TitleLabel", 0.0f, 476.0f, 320.0f, 60.0f, 44, 2);
    screen->messageLabel =
        AddLabel(*content, "MessageLabel", 0.0f, 370.0f, 560.0f, 90.0f, 28, 2, true);

    for (int a = 0; a < UI_Controls::kActions; ++a) {
        const InputAction action = KeyBindings::kAllActions[a];
        const std::string rowName = "Row" + std::to_string(a);
        engine::Node* row = Child(*content, rowName.c_str(), 0.0f, kBindingRowTop - kBindingRowStep * static_cast<float>(a));
        AddSprite(*row, "row", 600.0f, 124.0f, 1)->atlasName = kControlsAtlas;
        AddCaption(*row, "ActionLabel", ActionCaptionKey(action), -188.0f, 20.0f, 196.0f, 50.0f,
                   30, 2, true)
            ->alignment = engine::Label::Alignment::Left;
        for (int s = 0; s < UI_Controls::kSlots; ++s) {
            const std::string capName = "Key" + std::to_string(s);
            engine::Button* cap = AddButton(*row, capName.c_str(), kCapX[s], 20.0f, "keycap",
                                            110.0f, 64.0f, 2, *screen,
                                            [screen, a, s] { screen->OnClickButton_Key(a, s); });
            auto* sprite = cap->GetNode()->GetComponent<engine::Sprite>();
            sprite->atlasName = kControlsAtlas;
            screen->keySprites[a][s] = sprite;
            screen->keyLabels[a][s] =
                AddLabel(*cap->GetNode(), "Label", 0.0f, 4.0f, 96.0f, 44.0f, 28, 3, true);
        }
        screen->padLabels[a] =
            AddLabel(*row, "PadLabel", 0.0f, -36.0f, 560.0f, 36.0f, 24, 2, true);
    }

    engine::Button* reset = AddButton(*content, "ResetButton", 0.0f, -420.0f, "button_orange",
                                      520.0f, 92.0f, 2, *screen,
                                      [screen] { screen->OnClickButton_Reset(); });
    AddCaption(*reset->GetNode(), "Label", "controls_0002", 0.0f, 4.0f, 440.0f, 54.0f, 32, 4);

    AddButton(
        *content, "CloseButton", 270.0f, 480.0f, "button_close", 84.0f, 84.0f, 3, *screen,
        [screen] { screen->OnClickButton_Close(); }, false);
    // AddButton has filled focusOrder in reading order: the caps row by row,
    // the reset button, then the close button.
}

}  // namespace glumhop
