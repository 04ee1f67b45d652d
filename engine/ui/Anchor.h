#pragma once

#include "engine/Component.h"

namespace engine {

// Pins its node to an edge or corner of the screen. The node's parent is
// taken to be the UI root: origin at the screen centre, y up, one unit per
// layout pixel. Only the node's x and y are set; z and the scale stay as they
// are, so anchored elements can be scaled for small screens.
class Anchor : public Component {
public:
    enum class Side {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };

    Anchor() = default;
    explicit Anchor(Side side_, float offsetX_ = 0.0f, float offsetY_ = 0.0f)
        : side(side_), offsetX(offsetX_), offsetY(offsetY_) {}

    Side side = Side::Center;
    // Added to the edge point, in layout units (x right, y up): a TopLeft
    // anchor needs a positive x and a negative y to sit inside the screen.
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    // Sets the node's local x and y for a layout of this size.
    void Apply(float layoutWidth, float layoutHeight);

    void Start() override;
    // Re-applies when the layout height or the anchor's own settings changed
    // since the last Apply. Not every frame: between changes, game code may
    // move the node (a slide-in tween) without the anchor pulling it back.
    void LateUpdate() override;

private:
    bool applied_ = false;
    float appliedWidth_ = 0.0f;
    float appliedHeight_ = 0.0f;
    Side appliedSide_ = Side::Center;
    float appliedOffsetX_ = 0.0f;
    float appliedOffsetY_ = 0.0f;
};

}  // namespace engine
