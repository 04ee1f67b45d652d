/*
 * Turns a side of the screen into a local position for the node and remembers the inputs used.
 * Start places the node once; LateUpdate compares the current layout and settings with the
 * remembered ones and goes back through Apply only on a difference.
 */
#include "engine/ui/Anchor.h"

#include "engine/Host.h"
#include "engine/Node.h"

namespace engine {
namespace {
struct Dir {
    float x, y;
};
// -1, 0 or +1 along x (right) and y (up), in the order of Anchor::Side.
constexpr Dir kDirections[] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0}, {0, 0},
                               {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
}  // namespace

void Anchor::Apply(float layoutWidth, float layoutHeight) {
    const Dir d = kDirections[static_cast<int>(side)];
    Node* node = GetNode();
    Vec3 p = node->LocalPosition();
    // In a 1280 x 720 layout, TopLeft (-1, 1) with offsets 20 and -10 gives x = -620, y = 350.
    p.x = d.x * layoutWidth * 0.5f + offsetX;
    p.y = d.y * layoutHeight * 0.5f + offsetY;
    node->SetLocalPosition(p);
    applied_ = true;
    appliedWidth_ = layoutWidth;
    appliedHeight_ = layoutHeight;
    appliedSide_ = side;
    appliedOffsetX_ = offsetX;
    appliedOffsetY_ = offsetY;
}

void Anchor::Start() {
    Apply(GetHost()->LayoutWidth(), GetHost()->LayoutHeight());
}

void Anchor::LateUpdate() {
    const float w = GetHost()->LayoutWidth();
    const float h = GetHost()->LayoutHeight();
    if (applied_ && h == appliedHeight_ && appliedWidth_ == w && side == appliedSide_ &&
        offsetX == appliedOffsetX_ && offsetY == appliedOffsetY_)
        return;
    Apply(w, h);
}

}  // namespace engine
