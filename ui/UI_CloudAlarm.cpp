/*
 * Runs one dialog in three modes, save, load and done, with the mode held in AlarmType. Enabling
 * registers for the mode events and starts in save mode, so an opener has to enable the dialog
 * before it sends the event that names the mode. SetMode keeps texts, confirm button and mode in
 * step, and the confirm handler and DefaultButton act on that mode.
 */
#include "ui/UI_CloudAlarm.h"

#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/GameServiceManager.h"

namespace glumhop {

namespace {
void SetCaption(const engine::Ref<engine::Label>& label, const char* key) {
    // Labels are optional, and without the tables the key itself is shown as the text.
    if (!label) return;
    TableManager* tables = TableManager::Instance();
    QXUtil::SetText(label, tables ? tables->GetCaption(key) : key);
}
}  // namespace

void UI_CloudAlarm::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
}

void UI_CloudAlarm::OnEnable() {
    RegisterGameEvent(GameEventType::ViewAlarm_CloudSave);
    RegisterGameEvent(GameEventType::ViewAlarm_CloudLoad);
    RegisterGameEvent(GameEventType::Cloud_DONE);
    // Until the opener names the direction, the dialog reads as a save.
    SetMode(GameEventType::ViewAlarm_CloudSave);
}

void UI_CloudAlarm::OnDisable() {
    // Pairs with the registrations in OnEnable, which are made anew at each opening.
    UnregisterGameEvent();
}

void UI_CloudAlarm::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ViewAlarm_CloudSave:
        case GameEventType::ViewAlarm_CloudLoad:
        case GameEventType::Cloud_DONE:
            // The event's type is itself the mode, so no translation is needed.
            SetMode(ge.event_type);
            break;
        default:
            break;
    }
}

void UI_CloudAlarm::SetMode(GameEventType mode) {
    AlarmType = mode;
    switch (mode) {
        case GameEventType::ViewAlarm_CloudSave:
            SetCaption(titleLabel, "warning_0014");
            SetCaption(contentLabel, "warning_0019");
            SetCaption(confirmLabel, "btn_0020");
            SetCaption(backLabel, "btn_0002");
            break;
        case GameEventType::ViewAlarm_CloudLoad:
            SetCaption(titleLabel, "warning_0014");
            SetCaption(contentLabel, "warning_0020");
            SetCaption(confirmLabel, "btn_0021");
            SetCaption(backLabel, "btn_0002");
            break;
        default:
            // Title, content and confirm texts stay as the earlier mode left them; only the back
            // button gets a new caption.
            SetCaption(backLabel, "btn_0023");
            break;
    }
    if (confirmButton) confirmButton->SetActive(mode != GameEventType::Cloud_DONE);
}

void UI_CloudAlarm::OnClickButton_Confirm() {
    GameServiceManager* gsm = GameServiceManager::Instance();
    if (!gsm) return;
    const bool saving = AlarmType == GameEventType::ViewAlarm_CloudSave;
    // In this mode saving is false, so without the return a finished dialog would go on to start a
    // load.
    if (AlarmType == GameEventType::Cloud_DONE) return;
    // Called only when the sign-in fails.
    auto failed = [saving](bool) {
        // Reaches the dialog through the bus. The callback captures only the saving flag, so it
        // does not depend on the dialog still existing when it runs.
        QXUtil::Send<GameEventType::Cloud_DONE>();
        TableManager* tables = TableManager::Instance();
        const char* key = saving ? "warning_0017" : "warning_0018";
        QXUtil::Send<GameEventType::ShowAlertMessage>(tables ? tables->GetCaption(key)
                                                             : std::string(key));
    };
    if (saving) {
        gsm->SaveCloud(failed);
    } else {
        gsm->LoadCloud(failed);
    }
}

void UI_CloudAlarm::OnClickButton_Back() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_CloudAlarm);
}

engine::Button* UI_CloudAlarm::DefaultButton() const {
    // The confirm button is hidden in this mode, so Return takes the second entry. The template
    // therefore has to list the back button second; a shorter list gives null.
    if (AlarmType == GameEventType::Cloud_DONE)
        return focusOrder.size() > 1 ? focusOrder[1].Get() : nullptr;
    return UIMaster::DefaultButton();
}

}  // namespace glumhop
