#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

// A clickable area: the Widget on the same node gives its box. A press on
// the top-most enabled button under the pointer holds it down; the release
// over the same button clicks it. A drag that scrolls a view, or a release
// elsewhere, does not.
class Button : public Component {
public:
    bool isEnabled = true;
    // The held-down look: this sprite of the node's Sprite while held, or,
    // when empty, the node's widget tinted by pressedTint.
    std::string pressedSprite;
    Color pressedTint{0.72f, 0.72f, 0.72f, 1.0f};
    // Clicks as the pointer goes down, for areas where a moment's wait would
    // be felt (the lanes of the field); such a button is never held.
    bool clickOnPress = false;

    void AddOnClick(std::function<void()> f) {
        onClick_.push_back(std::make_shared<const std::function<void()>>(std::move(f)));
    }
    // Runs the click callbacks; false when the button is disabled or hidden.
    bool Click();
    // Shows or takes away the held-down look.
    void SetPressed(bool pressed);
    bool IsPressed() const { return pressed_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Shared, so a click runs a copy of the list (a callback may add
    // callbacks) without copying any callback; the copy's storage is kept.
    std::vector<std::shared_ptr<const std::function<void()>>> onClick_;
    std::vector<std::shared_ptr<const std::function<void()>>> clickCalls_;
    bool pressed_ = false;
    std::string normalSprite_;
    Color normalColor_{};
};

class Host;
class Camera;
class ScrollView;
struct Tap;
// The button under a tap: cameras from the highest depth down, then the
// button whose widget draws on top (panel depth, then widget depth, then tree
// order; see DrawList). A button outside the clip region of a clipping panel
// above it takes no taps. Without any camera, layout and world coordinates
// are taken as the same (origin at the screen centre, y up).
Button* HitTestButton(Host& host, const Tap& tap);
// The scroll view under a point, found the same way: the view's box is the
// first widget on its node. `camera` is set to the camera it was found
// through (null without cameras).
ScrollView* HitTestScrollView(Host& host, const Tap& tap, const Camera** camera = nullptr);

}  // namespace engine
