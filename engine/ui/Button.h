#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A clickable area: the Widget on the same node gives its box. Taps reach the
// top-most enabled button under them.
class Button : public Component {
public:
    bool isEnabled = true;
    std::vector<std::function<void()>> onClick;

    void AddOnClick(std::function<void()> f) { onClick.push_back(std::move(f)); }
    // Runs the click callbacks; false when the button is disabled or hidden.
    bool Click();

    void OnEnable() override;
    void OnDisable() override;
};

class Host;
struct Tap;
// The button under a tap: cameras from the highest depth down, then the
// button whose widget draws on top (panel depth, then widget depth, then tree
// order; see DrawList). A button outside the clip region of a clipping panel
// above it takes no taps. Without any camera, layout and world coordinates
// are taken as the same (origin at the screen centre, y up).
Button* HitTestButton(Host& host, const Tap& tap);

}  // namespace engine
