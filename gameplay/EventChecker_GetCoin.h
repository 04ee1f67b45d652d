#pragma once

#include "engine/Component.h"

namespace glumhop {

// Sits on a foothold's coin-taken animation: the animation's end switches
// the node off, so it is ready to play again for the next coin.
class EventChecker_GetCoin : public engine::Component {
public:
    void EndAnimation();
};

}  // namespace glumhop
