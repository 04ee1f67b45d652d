#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

// Base of every drawn UI element: size in local units (centred on the node),
// colour and alpha, and depth within its panel (higher draws on top).
class Widget : public Component {
public:
    float width = 100.0f;
    float height = 100.0f;
    Color color = Color::White();
    float alpha = 1.0f;
    int depth = 0;

    struct Rect {
        float minX, minY, maxX, maxY;
        bool Contains(float x, float y) const {
            return x >= minX && x <= maxX && y >= minY && y <= maxY;
        }
    };
    // The widget's box in world units.
    Rect WorldRect() const;
    // Alpha as drawn: own alpha times the alpha of every widget and panel above.
    float FinalAlpha() const;
};

}  // namespace engine
