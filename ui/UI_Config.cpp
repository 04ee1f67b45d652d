#include "ui/UI_Config.h"

#include "audio/AudioManager.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "services/Links.h"

namespace glumhop {

namespace {
void SetCaption(const engine::Ref<engine::Label>& label, const char* key) {
    if (!label) return;
    auto* tables = TableManager::Instance();
    QXUtil::SetText(label.Get(), tables ? tables->GetCaption(key) : key);
}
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
    ShowSwitches();
}

void UI_Config::ShowSwitches() {
    auto* audio = AudioManager::Instance();
    const bool music = audio ? audio->IsPlayingBGM() : true;
    const bool sound = audio ? audio->IsPlayingSFX() : true;
    // The switches' atlas is the template's; only the picture changes.
    if (bgmSprite) bgmSprite->spriteName = music ? "BGM_ON" : "BGM_OFF";
    if (sfxSprite) sfxSprite->spriteName = sound ? "SFX_ON" : "SFX_OFF";
}

void UI_Config::OnClickButton_BGM() {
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
    QXUtil::Send<GameEventType::ViewAlarm_CloudLoad>();
}

void UI_Config::OnClickButton_Close() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Config);
}

}  // namespace glumhop
