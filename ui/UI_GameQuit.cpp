/*
 * Fills in the quit dialog's captions each time it is shown, and turns its two buttons into a quit
 * request to the host or a Close_UI event.
 */
#include "ui/UI_GameQuit.h"

#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"

namespace glumhop {

namespace {
// A label that is not set is skipped; with no table manager the key itself is shown.
void SetCaption(const engine::Ref<engine::Label>& label, const char* key) {
    if (!label) return;
    auto* tables = TableManager::Instance();
    QXUtil::SetText(label, tables ? tables->GetCaption(key) : key);
}
}  // namespace

// Dialogs shrink on the squarest screen shape.
void UI_GameQuit::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
}

void UI_GameQuit::OnEnable() {
    SetCaption(descLabel, "lobby_0017");
    SetCaption(quitLabel, "btn_0024");
    SetCaption(closeLabel, "btn_0002");
}

void UI_GameQuit::OnClickButton_Quit() {
    GetHost()->RequestQuit();
}

void UI_GameQuit::OnClickButton_Close() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_GameQuit);
}

}  // namespace glumhop
