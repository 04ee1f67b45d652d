#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A whole texture (not an atlas sprite) drawn in the widget's box through a
// UV window, so a strip can scroll or tile by moving or growing the window.
class TextureWidget : public Widget {
public:
    // In texture units: (0, 0, 1, 1) shows the texture once; a width of 3
    // tiles it three times across; x and y scroll it.
    struct UvRect {
        float x = 0.0f;
        float y = 0.0f;
        float w = 1.0f;
        float h = 1.0f;
    };

    std::string textureName;
    UvRect uvRect;

    // Moves the UV window, keeping x and y in [0, 1) so an endless scroll
    // never loses precision.
    void ScrollUv(float du, float dv);
};

}  // namespace engine
