#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class Panel;

// Base of every drawn UI element: size in local units around a pivot (the
// centre unless moved), colour and alpha, and depth within its panel (higher
// draws on top).
class Widget : public Component {
public:
    float width = 100.0f;
    float height = 100.0f;
    Color color = Color::White();
    float alpha = 1.0f;
    int depth = 0;
    // The point of the box that sits on the node, as fractions of the size:
    // (0, 0) bottom-left, (0.5, 0.5) centre, (1, 1) top-right.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    // Another widget whose drawn alpha this one also takes: art spread over
    // separately moving nodes (background strips) then fades as one.
    const Widget* alphaFrom = nullptr;

    struct Rect {
        float minX, minY, maxX, maxY;
        bool Contains(float x, float y) const {
            return x >= minX && x <= maxX && y >= minY && y <= maxY;
        }
        float Width() const { return maxX - minX; }
        float Height() const { return maxY - minY; }
        bool Empty() const { return maxX <= minX || maxY <= minY; }
    };
    // The widget's box in the node's own units, pivot at the origin.
    Rect LocalRect() const;
    // The widget's box in world units.
    Rect WorldRect() const;
    // Alpha as drawn: own alpha times the alpha of every widget and panel above
    // (and of alphaFrom).
    float FinalAlpha() const;
    // Colour as drawn: the colour with its alpha multiplied by FinalAlpha().
    Color DrawColor() const;
    // The nearest panel on this node or above; null when the widget has none.
    Panel* FindPanel() const;
};

}  // namespace engine
