#pragma once

#include <functional>

#include "engine/Component.h"

namespace glumhop {

// Turns an animation's last event into a callback, for screens that open a
// window once their animation has played.
class AnimationEnd : public engine::Component {
public:
    std::function<void()> OnCompleteAnimation;
    void Callback_AnimationEnd() {
        if (OnCompleteAnimation) OnCompleteAnimation();
    }
};

}  // namespace glumhop
