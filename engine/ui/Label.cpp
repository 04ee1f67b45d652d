/*
 * Finds one scale for both axes, set by the tighter of width and height.
 */
#include "engine/ui/Label.h"

#include <algorithm>

namespace engine {

float Label::FitScale(float textWidth, float textHeight) const {
    if (overflow != Overflow::ShrinkToFit) return 1.0f;
    float scale = 1.0f;
    if (textWidth > width) scale = std::min(scale, width / textWidth);
    // Text of 400 x 40 in a 200 x 30 box: 0.5, then min(0.5, 0.75) = 0.5.
    if (textHeight > height) scale = std::min(scale, height / textHeight);
    return std::max(scale, 0.0f);
}

}  // namespace engine
