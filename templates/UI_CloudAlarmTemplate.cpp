/*
 * Builds the cloud confirmation as a window with an icon, two texts and two buttons, and stores
 * the parts in the UI_CloudAlarm component on the root.
 */
#include "templates/UI_CloudAlarmTemplate.h"

#include "gameplay/PlayField.h"
#include "templates/PlayGamesWidgets.h"
#include "ui/UI_CloudAlarm.h"

namespace glumhop {

void UI_CloudAlarmTemplate::Build(engine::Node& root) {
    using namespace pgw;
    auto* dialog = root.AddComponent<UI_CloudAlarm>();
    engine::Node* w = Window(root, 620.0f, 560.0f);
    AddSprite(*Child(*w, "Icon", 0.0f, 200.0f), "Common", "icon_cloud", 96.0f, 96.0f, 3);
    dialog->titleLabel = AddLabel(*w, "TitleLabel", 0.0f, 120.0f, 540.0f, 64.0f, 46, false);
    dialog->contentLabel = AddLabel(*w, "ContentLabel", 0.0f, 0.0f, 540.0f, 150.0f, 32, false);
    // The caption goes into confirmLabel through the reference. Centres at -135 and 135 with 240
    // wide buttons leave 30 units between the two.
    engine::Button* confirm =
        AddButton(*w, "ConfirmButton", "button_orange", -135.0f, -180.0f, 240.0f, 96.0f,
                  dialog->confirmLabel, [dialog] { dialog->OnClickButton_Confirm(); });
    dialog->confirmButton = confirm->GetNode();
    engine::Button* back =
        AddButton(*w, "BackButton", "button_grey", 135.0f, -180.0f, 240.0f, 96.0f,
                  dialog->backLabel, [dialog] { dialog->OnClickButton_Back(); });
    dialog->focusOrder = {confirm, back};
    // Set last, so that it reaches the nodes built above.
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
