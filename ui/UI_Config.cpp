/*
 * Shows the present settings and changes them one press at a time. The values live in AudioManager
 * and AccessSettings, not in this screen: the setting handlers write there, then ShowSwitches or
 * ShowVolume reads the result back, so the pictures and texts follow what was really stored. Other
 * screens are opened by View_UI events, and outside pages through Links.
 */
#include "ui/UI_Config.h"

#include <cmath>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/AccessSettings.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "gameplay/HazardLook.h"
#include "services/Links.h"
#include "ui/CaptionText.h"
#include "ui/ScreenText.h"

namespace glumhop {

namespace {
using screen::SetCaption;
}  // namespace

// Dialogs shrink on the squarest screen shape.
void UI_Config::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
}

void UI_Config::OnEnable() {
    SetCaption(titleLabel, "lobby_0004");
    SetCaption(termsButtonLabel, "lobby_0020");
    SetCaption(gachaButtonLabel, "lobby_0012");
    SetCaption(creditButtonLabel, "lobby_0010");
    // These read the stored values again, so a change made while the screen was closed shows at
    // the next opening.
    ShowSwitches();
    ShowVolume();
}

void UI_Config::ShowVolume() {
    if (!volumeLabel) return;
    auto* audio = AudioManager::Instance();
    // Rounded rather than cut off, so a gain of 0.746 reads 75%. Without an audio manager the
    // label shows 100%.
    const int percent = static_cast<int>(std::lround((audio ? audio->MasterVolume() : 1.0f) * 100.0f));
    auto* tables = TableManager::Instance();
    const std::string caption = tables ? tables->GetCaption("config_0010") : "config_0010";
    QXUtil::SetText(volumeLabel.Get(), caption + "\n" + std::to_string(percent) + "%");
}

void UI_Config::OnClickButton_Volume() {
    auto* audio = AudioManager::Instance();
    if (!audio) return;
    // Rounded in the same way as the label, so the step is chosen from the number the player sees.
    const int now = static_cast<int>(std::lround(audio->MasterVolume() * 100.0f));
    // The next step below the present gain; a gain between steps goes to the
    // step under it, and silence wraps round to full.
    int next = kVolumeSteps[0];
    // The steps must run downwards with the loudest first, as the first one below the present
    // value wins. From 75 the loop picks 50, from 60 also 50; from 0 nothing is lower, so next
    // stays 100.
    for (int step : kVolumeSteps)
        if (step < now) {
            next = step;
            break;
        }
    audio->SetMasterVolume(static_cast<float>(next) / 100.0f);
    ShowVolume();
}

void UI_Config::OnClickButton_Motion() {
    AccessSettings::SetReducedMotion(!AccessSettings::ReducedMotion());
    ShowSwitches();
}

void UI_Config::OnClickButton_ColourBlind() {
    AccessSettings::SetColourBlindLook(!AccessSettings::ColourBlindLook());
    // Comes after the setting is changed. Without a host this is skipped, but the choice is still
    // kept and the switch redrawn.
    if (GetHost()) hazard_look::ApplyEverywhere(*GetHost());
    ShowSwitches();
}

void UI_Config::OnClickButton_TextSize() {
    AccessSettings::SetTextSizePercent(AccessSettings::NextTextSize(AccessSettings::TextSizePercent()));
    // Every label already made (the screens under this one too) takes the
    // new size; every caption of this screen is set again at it.
    engine::Node* top = GetNode();
    while (top->Parent()) top = top->Parent();
    // By now top is the node without a parent, so the new size reaches the whole tree and not just
    // this screen.
    QXUtil::ApplyTextSize(top);
    std::vector<CaptionText*> captions;
    GetNode()->GetComponentsInChildren<CaptionText>(captions, false);
    // These components are already enabled, so their OnEnable is called by hand to make them set
    // their texts again.
    for (CaptionText* c : captions) c->OnEnable();
    // Covers the labels this class fills itself, including the percentage on the text size button.
    OnEnable();
}

void UI_Config::OnClickButton_Controls() {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Controls);
}

void UI_Config::ShowSwitches() {
    auto* audio = AudioManager::Instance();
    // Without an audio manager both switches are drawn as on.
    const bool music = audio ? audio->IsPlayingBGM() : true;
    const bool sound = audio ? audio->IsPlayingSFX() : true;
    // The switches' atlas is the template's; only the picture changes.
    if (bgmSprite) bgmSprite->spriteName = music ? "BGM_ON" : "BGM_OFF";
    if (sfxSprite) sfxSprite->spriteName = sound ? "SFX_ON" : "SFX_OFF";
    if (motionSprite)
        motionSprite->spriteName = AccessSettings::ReducedMotion() ? "switch_ON" : "switch_OFF";
    if (colourBlindSprite)
        colourBlindSprite->spriteName =
            AccessSettings::ColourBlindLook() ? "switch_ON" : "switch_OFF";
    if (textSizeLabel)
        QXUtil::SetText(textSizeLabel.Get(), std::to_string(AccessSettings::TextSizePercent()) + "%");
}

void UI_Config::OnClickButton_BGM() {
    // The toggle is skipped without an audio manager. The switches are then redrawn from what the
    // manager reports, not from the value asked for.
    if (auto* audio = AudioManager::Instance()) audio->SetIsPlayingBGM(!audio->IsPlayingBGM());
    ShowSwitches();
}

void UI_Config::OnClickButton_SFX() {
    if (auto* audio = AudioManager::Instance()) audio->SetIsPlayingSFX(!audio->IsPlayingSFX());
    ShowSwitches();
}

void UI_Config::OnClickButton_Community() {
    Links::Open(Links::Addresses().community, "community page");
}

void UI_Config::OnClickButton_Terms() {
    Links::Open(Links::Addresses().privacy, "privacy policy");
}

void UI_Config::OnClickButton_GachaOdds() {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_ChestOdds);
}

void UI_Config::OnClickButton_Credits() {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Credit);
}

// The confirmation dialog is opened first so that it hears which question
// it is to ask.
void UI_Config::OnClickButton_CloudSave() {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_CloudAlarm);
    QXUtil::Send<GameEventType::ViewAlarm_CloudSave>();
}

void UI_Config::OnClickButton_CloudLoad() {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_CloudAlarm);
    // The dialog opens in save mode, so if this event were sent before the dialog was enabled, it
    // would go on asking about a save.
    QXUtil::Send<GameEventType::ViewAlarm_CloudLoad>();
}

void UI_Config::OnClickButton_Close() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Config);
}

}  // namespace glumhop
