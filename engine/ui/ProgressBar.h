#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Sprite;

// A value in [0, 1] shown by a foreground sprite whose fill follows it (set
// the sprite to Type::Filled to see the fill; the bar only sets fillAmount).
class ProgressBar : public Component {
public:
    float Value() const { return value_; }
    // Clamps to [0, 1] (NaN becomes 0) and updates the foreground at once.
    void SetValue(float value);

    Sprite* Foreground() const { return foreground_.Get(); }
    // The sprite to fill, or null for none; takes the current value at once.
    void SetForeground(Sprite* sprite);

    // Called with the new value when SetValue changes it.
    std::function<void(float)> onChange;

private:
    void Sync();

    float value_ = 0.0f;
    Ref<Sprite> foreground_;
};

}  // namespace engine
