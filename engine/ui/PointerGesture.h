#pragma once

#include "engine/Ref.h"

namespace engine {

class Button;
class Camera;
class Host;
class ScrollView;

// Follows one pointer through its press, moves and release, for the host's
// input step: holds buttons down, clicks them, drags scroll views and turns
// wheel notches into scroll steps.
class PointerGesture {
public:
    // Layout units a pointer may wander along a view's axis before the
    // press becomes a drag.
    static constexpr float kDragSlop = 12.0f;

    void Press(Host& host, float x, float y);
    void Move(Host& host, float x, float y);
    void Release(Host& host, float x, float y);
    void Wheel(Host& host, int steps, float x, float y);
    bool IsDragging() const { return dragging_; }

private:
    float AxisWorld(Host& host, float x, float y) const;
    void DragTo(Host& host, float x, float y);
    void Clear();

    bool down_ = false;
    bool dragging_ = false;
    Ref<Button> button_;
    Ref<ScrollView> view_;
    Ref<Camera> camera_;
    bool hadCamera_ = false;
    float startX_ = 0.0f, startY_ = 0.0f;
    float lastAxis_ = 0.0f;
};

}  // namespace engine
