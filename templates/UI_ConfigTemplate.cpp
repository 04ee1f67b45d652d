// The settings: under the root, "Content" (pinned to the centre, so it
// shrinks on 3:4) holds the card, the title ribbon with "TitleLabel", the
// close button, the switches ("BGMButton", "SFXButton", "MotionButton",
// "ColourBlindButton") and "TextSizeButton" with their captions, two wide buttons ("TermsButton",
// "GachaOddsButton"), then in pairs "CommunityButton" and "CreditsButton",
// the two cloud buttons ("CloudSaveButton", "CloudLoadButton"), and
// "ControlsButton" with "VolumeButton" (the master volume), each with its
// "Icon" and "Label".
#include "templates/UI_ConfigTemplate.h"

#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "templates/ConfigWidgets.h"
#include "ui/UI_Config.h"

namespace glumhop {


namespace {
// A button with an icon at its left and its caption beside it.
engine::Label* IconButton(engine::Node& parent, const char* name, float x, float y, float w,
                          const char* sprite, const char* icon, const char* caption,
                          UI_Config& screen, void (UI_Config::*handler)()) {
    using namespace config_widgets;
    UI_Config* s = &screen;
    engine::Button* b = AddButton(parent, name, x, y, sprite, w, 92.0f, 2, screen,
                                  [s, handler] { (s->*handler)(); });
    engine::Node& n = *b->GetNode();
    AddSprite(*Child(n, "Icon", -w / 2 + 48.0f, 4.0f), icon, 56.0f, 56.0f, 3);
    const float labelW = w - 120.0f;
    return caption ? AddCaption(n, "Label", caption, 30.0f, 4.0f, labelW, 54.0f, 32, 4)
                   : AddLabel(n, "Label", 30.0f, 4.0f, labelW, 54.0f, 32, 4);
}
}  // namespace

void UI_ConfigTemplate::Build(engine::Node& root) {
    using namespace config_widgets;
    auto* screen = root.AddComponent<UI_Config>();
    engine::Node* content = root.AddChild("Content");
    content->AddComponent<engine::Anchor>(engine::Anchor::Side::Center);
    // The shared card, drawn a row taller for the five switches.
    AddSprite(*Child(*content, "Card", 0.0f, -20.0f), "card", 640.0f, 1080.0f, 0);
    AddSprite(*Child(*content, "Ribbon", 0.0f, 470.0f), "ribbon", 440.0f, 100.0f, 1);
    screen->titleLabel = AddLabel(*content, "TitleLabel", 0.0f, 476.0f, 320.0f, 60.0f, 44, 2);

    // The switches, each with its caption: music, sound, reduced motion, the
    // hazards' colour-blind-safe look, and the text size, whose cap shows the
    // size.
    const auto switchRow = [&](const char* labelName, const char* caption, float y) {
        AddCaption(*content, labelName, caption, -110.0f, y, 300.0f, 60.0f, 38, 2, true)
            ->alignment = engine::Label::Alignment::Left;
    };
    switchRow("BGMLabel", "config_0001", 372.0f);
    engine::Button* bgm = AddButton(
        *content, "BGMButton", 170.0f, 372.0f, "BGM_ON", 150.0f, 72.0f, 2, *screen,
        [screen] { screen->OnClickButton_BGM(); }, false);
    screen->bgmSprite = bgm->GetNode()->GetComponent<engine::Sprite>();
    switchRow("SFXLabel", "config_0002", 292.0f);
    engine::Button* sfx = AddButton(
        *content, "SFXButton", 170.0f, 292.0f, "SFX_ON", 150.0f, 72.0f, 2, *screen,
        [screen] { screen->OnClickButton_SFX(); }, false);
    screen->sfxSprite = sfx->GetNode()->GetComponent<engine::Sprite>();
    switchRow("MotionLabel", "config_0011", 212.0f);
    engine::Button* motion = AddButton(
        *content, "MotionButton", 170.0f, 212.0f, "switch_OFF", 150.0f, 72.0f, 2, *screen,
        [screen] { screen->OnClickButton_Motion(); }, false);
    screen->motionSprite = motion->GetNode()->GetComponent<engine::Sprite>();
    screen->motionSprite->atlasName = "Controls";
    switchRow("ColourBlindLabel", "config_0013", 132.0f);
    engine::Button* colourBlind = AddButton(
        *content, "ColourBlindButton", 170.0f, 132.0f, "switch_OFF", 150.0f, 72.0f, 2, *screen,
        [screen] { screen->OnClickButton_ColourBlind(); }, false);
    screen->colourBlindSprite = colourBlind->GetNode()->GetComponent<engine::Sprite>();
    screen->colourBlindSprite->atlasName = "Controls";
    switchRow("TextSizeLabel", "config_0012", 52.0f);
    engine::Button* textSize = AddButton(
        *content, "TextSizeButton", 170.0f, 52.0f, "keycap", 150.0f, 72.0f, 2, *screen,
        [screen] { screen->OnClickButton_TextSize(); });
    textSize->GetNode()->GetComponent<engine::Sprite>()->atlasName = "Controls";
    screen->textSizeLabel =
        AddLabel(*textSize->GetNode(), "Label", 0.0f, 4.0f, 120.0f, 48.0f, 32, 3, true);

    screen->termsButtonLabel =
        IconButton(*content, "TermsButton", 0.0f, -40.0f, 520.0f, "button_blue", "icon_privacy",
                   nullptr, *screen, &UI_Config::OnClickButton_Terms);
    screen->gachaButtonLabel =
        IconButton(*content, "GachaOddsButton", 0.0f, -140.0f, 520.0f, "button_orange",
                   "icon_odds", nullptr, *screen, &UI_Config::OnClickButton_GachaOdds);
    IconButton(*content, "CommunityButton", -133.0f, -240.0f, 254.0f, "button_blue",
               "icon_community", "config_0003", *screen, &UI_Config::OnClickButton_Community);
    screen->creditButtonLabel =
        IconButton(*content, "CreditsButton", 133.0f, -240.0f, 254.0f, "button_orange",
                   "icon_credits", nullptr, *screen, &UI_Config::OnClickButton_Credits);
    IconButton(*content, "CloudSaveButton", -133.0f, -340.0f, 254.0f, "button_green",
               "icon_cloud_save", "config_0004", *screen, &UI_Config::OnClickButton_CloudSave);
    IconButton(*content, "CloudLoadButton", 133.0f, -340.0f, 254.0f, "button_green",
               "icon_cloud_load", "config_0005", *screen, &UI_Config::OnClickButton_CloudLoad);

    // The controls page and the master volume, which steps down on each press.
    engine::Label* controls =
        IconButton(*content, "ControlsButton", -133.0f, -440.0f, 254.0f, "button_blue",
                   "icon_controls", "controls_0001", *screen, &UI_Config::OnClickButton_Controls);
    if (auto* icon = controls->GetNode()->Parent()->Find("Icon"))
        icon->GetComponent<engine::Sprite>()->atlasName = "Controls";
    engine::Button* volume = AddButton(*content, "VolumeButton", 133.0f, -440.0f, "button_green",
                                       254.0f, 92.0f, 2, *screen,
                                       [screen] { screen->OnClickButton_Volume(); });
    screen->volumeLabel =
        AddLabel(*volume->GetNode(), "Label", 0.0f, 4.0f, 220.0f, 76.0f, 26, 4);

    AddButton(
        *content, "CloseButton", 270.0f, 480.0f, "button_close", 84.0f, 84.0f, 3, *screen,
        [screen] { screen->OnClickButton_Close(); }, false);
    // The builders above list each button as it is made; the keyboard walks
    // them in this order instead.
    screen->AppendFocusOrder({"CloseButton", "BGMButton", "SFXButton", "MotionButton",
                              "ColourBlindButton", "TextSizeButton", "TermsButton", "GachaOddsButton",
                              "CommunityButton", "CreditsButton", "CloudSaveButton",
                              "CloudLoadButton", "ControlsButton", "VolumeButton"});
}

}  // namespace glumhop
