#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

namespace glumhop {

class UIMaster;

// Moves a focus frame through the buttons of the top screen (the active
// screen drawn highest), so every screen works from the keyboard alone: Tab
// and Down go to the next button, Shift+Tab and Up to the one before, Return
// and Space press the focused one (the screen's first, its main action,
// until the focus has moved). A screen under another is never pressed, and a
// top screen that lists no buttons (the field in play) takes no keys here.
// The frame shows once the focus has been moved by a key and stays with the
// keyboard until the pointer is used.
class FocusNavigator : public engine::Component {
public:
    void Update() override;
    void OnDisable() override;

    // The button Return would press now (on the screen on top now); null
    // when the top screen has none.
    engine::Button* Focused();
    // True once a key moved the focus: the frame is on screen.
    bool Showing() const { return showing_; }
    // A screen's buttons that can be pressed now, in its order.
    static std::vector<engine::Button*> Usable(UIMaster& screen);

private:
    engine::Ref<UIMaster> screen_;
    int index_ = 0;
    bool showing_ = false;
    engine::Ref<engine::Sprite> frameSprite_;
    float pulse_ = 0.0f;
    int sinceLook_ = 0;

    // The focused button of the screen last looked at.
    engine::Button* Current();
    void Follow(UIMaster* top);
    void Move(int step);
    void PlaceFrame();
    void HideFrame();
};

}  // namespace glumhop
