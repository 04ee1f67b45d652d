#pragma once

namespace glumhop {

// State of one pooled homing coin.
class HomingCoinInfo {
public:
    int uniqueIndex = 0;
    bool isActiveItem = false;
    bool isHit = false;
};

}  // namespace glumhop
