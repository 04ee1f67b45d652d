#include "engine/ui/TextureWidget.h"

#include <cmath>

namespace engine {
namespace {
float Wrap01(float v) {
    float w = v - std::floor(v);
    // floor of a tiny negative value can round the result up to exactly 1.
    return w >= 1.0f ? 0.0f : w;
}
}  // namespace

void TextureWidget::ScrollUv(float du, float dv) {
    uvRect.x = Wrap01(uvRect.x + du);
    uvRect.y = Wrap01(uvRect.y + dv);
}

}  // namespace engine
