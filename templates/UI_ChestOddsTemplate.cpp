// The chest odds: under the root, "Content" (pinned to the centre, so it
// shrinks on 3:4) holds the card, the ribbon with "TitleLabel", the chest
// picture, "HeadLabel", the odds "ContentLabel" on a dark inset, and the
// close button "CloseButton".
#include "templates/UI_ChestOddsTemplate.h"

#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "templates/ConfigWidgets.h"
#include "ui/UI_ChestOdds.h"

namespace glumhop {


void UI_ChestOddsTemplate::Build(engine::Node& root) {
    using namespace config_widgets;
    auto* screen = root.AddComponent<UI_ChestOdds>();
    engine::Node* content = root.AddChild("Content");
    content->AddComponent<engine::Anchor>(engine::Anchor::Side::Center);
    AddSprite(*Child(*content, "Card", 0.0f, 0.0f), "card_odds", 620.0f, 820.0f, 0);
    AddSprite(*Child(*content, "Ribbon", 0.0f, 360.0f), "ribbon", 440.0f, 100.0f, 1);
    screen->titleLabel = AddLabel(*content, "TitleLabel", 0.0f, 366.0f, 340.0f, 60.0f, 42, 2);
    AddSprite(*Child(*content, "Chest", 0.0f, 190.0f), "odds_chest", 260.0f, 200.0f, 1);
    screen->headLabel = AddLabel(*content, "HeadLabel", 0.0f, 50.0f, 520.0f, 60.0f, 38, 2, true);
    AddSprite(*Child(*content, "Inset", 0.0f, -170.0f), "inset_odds", 540.0f, 340.0f, 1);
    screen->contentLabel = AddLabel(*content, "ContentLabel", 0.0f, -170.0f, 480.0f, 290.0f, 40, 2);
    screen->contentLabel->color = kCream;
    AddButton(
        *content, "CloseButton", 260.0f, 370.0f, "button_close", 84.0f, 84.0f, 3, *screen,
        [screen] { screen->OnClickButton_Close(); }, false);
    screen->AppendFocusOrder({"CloseButton"});
}

}  // namespace glumhop
