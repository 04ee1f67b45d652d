#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class Camera;
class Host;
class Panel;

// The order widgets draw in, back to front, and where each may draw: what a
// renderer walks for one camera, and what tap tests walk the other way.
//
// Panels draw in depth order, each panel's widgets together and in their own
// depth order; equal depths keep the order of the scene tree (active scene
// first, then the one kept across loads). Widgets outside any panel draw as
// one panel of depth 0.
class DrawList {
public:
    struct Item {
        Widget* widget = nullptr;
        Panel* panel = nullptr;  // the nearest panel; null outside any panel
        bool clipped = false;    // when true, draw only inside clip
        Widget::Rect clip{};     // world units; may be empty (draws nothing)
    };

    // The active and enabled widgets the camera shows (every layer for a
    // null camera), back to front.
    static std::vector<Item> Build(const Host& host, const Camera* camera = nullptr);
};

}  // namespace engine
