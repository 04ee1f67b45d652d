#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "ui/UIMaster.h"

namespace glumhop {

// Who made Glumhop and what it is made with. The names roll up through a
// clipped window by themselves: 1.5 s after the screen opens they start,
// and 20 s later they stop at the end. Each opening starts from the top.
class UI_Credit : public UIMaster {
public:
    static constexpr double kWaitSeconds = 1.5;
    static constexpr double kScrollSeconds = 20.0;

    UI_Credit() : UIMaster("UI_Credit") {}

    engine::Ref<engine::Label> titleLabel;
    // The block of names; its box's height is how far they roll.
    engine::Ref<engine::Widget> nameWidget;
    // The clipping panel the names move in.
    engine::Ref<engine::Panel> scrollViewPanel;
    engine::Vec3 originPos{};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClickButton_Close();

private:
    engine::Routine AutoScroll();
    void PlacePanel(engine::Vec3 position);
};

}  // namespace glumhop
