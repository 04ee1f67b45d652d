#pragma once

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "ui/UIMaster.h"

namespace glumhop {

// Asks whether to quit; the screen manager pushes it when the lobby would be
// closed. Quitting ends the game the normal way, so the record is saved.
class UI_GameQuit : public UIMaster {
public:
    UI_GameQuit() : UIMaster("UI_GameQuit") {}

    engine::Ref<engine::Label> descLabel;
    engine::Ref<engine::Label> quitLabel;
    engine::Ref<engine::Label> closeLabel;

    void Awake() override;
    void OnEnable() override;
    void OnClickButton_Quit();
    void OnClickButton_Close();
};

}  // namespace glumhop
