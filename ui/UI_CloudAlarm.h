#pragma once

#include "core/GameEventType.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "ui/UIMaster.h"

namespace glumhop {

// Asks before a cloud save or load. The settings screen opens it and then
// raises ViewAlarm_CloudSave or ViewAlarm_CloudLoad, which set its mode and
// texts; confirming asks the play-games service to save or load. A failed
// sign-in turns it to Cloud_DONE: the back button then reads "OK" and the
// confirm button does nothing.
class UI_CloudAlarm : public UIMaster {
public:
    UI_CloudAlarm() : UIMaster("UI_CloudAlarm") {}

    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> contentLabel;
    engine::Ref<engine::Label> confirmLabel;
    engine::Ref<engine::Label> backLabel;
    engine::Node* confirmButton = nullptr;
    // Return confirms, or goes back once the operation is done.
    engine::Button* DefaultButton() const override;

    GameEventType AlarmType = GameEventType::ViewAlarm_CloudSave;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleGameEvent(GameEvent& ge) override;

    void OnClickButton_Confirm();
    void OnClickButton_Back();

private:
    void SetMode(GameEventType mode);
};

}  // namespace glumhop
