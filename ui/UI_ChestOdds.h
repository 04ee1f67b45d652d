#pragma once

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "ui/UIMaster.h"

namespace glumhop {

// The reward chest's odds, opened from the settings. The odds are a caption
// of their own, written with the chest table.
class UI_ChestOdds : public UIMaster {
public:
    UI_ChestOdds() : UIMaster("UI_ChestOdds") {}

    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> headLabel;
    engine::Ref<engine::Label> contentLabel;

    void Awake() override;
    void OnEnable() override;
    void OnClickButton_Close();
};

}  // namespace glumhop
