#pragma once

namespace glumhop {

// Constants shared by the play field and the screens.
struct CommonInfo {
    static constexpr int BASE_SCREEN_HEIGHT = 1280;
    // Every screen shape is laid out 720 units wide, as tall as its shape.
    static constexpr float LAYOUT_WIDTH = 720.0f;
    static constexpr int FOOTHOLD_CREATE_COUNT = 23;
    static constexpr int HOMINGCOIN_CREATE_COUNT = 20;
    static constexpr float LEFT_POSITION = -240.0f;
    static constexpr float RIGHT_POSITION = 240.0f;
};

}  // namespace glumhop
