/*
 * Holds a clamped value and pushes it into the foreground sprite's fill whenever the value or the
 * sprite is set.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Sprite.h"

namespace engine {

void ProgressBar::SetValue(float value) {
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    const bool changed = v != value_;
    value_ = v;
    // Runs before onChange, so the handler already sees the new fill.
    Sync();
    if (changed && onChange) onChange(v);
}

void ProgressBar::SetForeground(Sprite* sprite) {
    foreground_ = sprite;
    Sync();
}

void ProgressBar::Sync() {
    if (Sprite* s = foreground_.Get()) s->SetFillAmount(value_);
}

}  // namespace engine
