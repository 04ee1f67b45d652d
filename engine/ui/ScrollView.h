#pragma once

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace engine {

class Node;

// Scrolls a content node along one axis under the view's node, which marks
// the view's centre. The content must be a descendant of the view's node (not
// the node itself) and must outlive the view or be cleared from it. Moves are
// instant, or eased over scaled game time; drags are fed in as distances.
//
// When the content node carries a Panel, its clipOffset moves the other way
// with every scroll, so the clip region stays where it is on screen.
class ScrollView : public Component {
public:
    enum class Direction { Horizontal, Vertical };

    Node* content = nullptr;
    Direction direction = Direction::Horizontal;
    // After EndDrag, centre on the child nearest the centre (a carousel snap).
    bool snapOnRelease = true;
    // Seconds the snap after a drag eases over; 0 snaps at once.
    float snapSeconds = 0.0f;

    // State the view keeps; read it, or clear it when the content changes.
    // A drag clears centeredChild: while the finger moves nothing is centred,
    // so the snap that ends it always reports.
    Node* centeredChild = nullptr;
    bool isDragging = false;

    // Called when centeredChild changes to another node.
    std::function<void(Node*)> onCenter;
    // Called on the first Drag after EndDrag (or ever).
    std::function<void()> onDragStarted;
    // Handles wheel notches in place of the view's own step; a carousel
    // that wraps sets it.
    std::function<void(int)> onWheel;

    // The view's centre in world units.
    Vec3 ViewCenter() const;
    // Moves the content so the child (a descendant of the content) sits at
    // the view's centre along the scroll axis. False, with nothing moved,
    // for a null child or one outside the content.
    bool CenterOn(Node* child);
    // The same, eased over this many seconds of scaled time; instant when
    // seconds <= 0 or the view is switched off. centeredChild changes at once.
    bool CenterOn(Node* child, float seconds);
    // Centres on the active child of the content nearest the view's centre
    // and returns it; null when the content has no active child. Eased over
    // `seconds` when they are > 0.
    Node* CenterOnNearest(float seconds = 0.0f);
    // Centres the child `steps` places along the row from the centred one
    // (positive: the next one, right or below), eased over `seconds`. With a
    // WrapContent on the content the row is endless and the steps go round
    // it however many there are; without one they stop at the ends. False
    // while dragged or with nothing to centre.
    bool Step(int steps, float seconds);
    // Moves the content by a world distance along the scroll axis (positive:
    // right, or up) and lets a WrapContent on it follow.
    void MoveContent(float delta);

    // A finger moved the content by this world distance along the axis.
    void Drag(float delta);
    // The finger is up. Returns the child snapped to (snapOnRelease), or null.
    Node* EndDrag();
    // Wheel notches: each one centres the neighbouring child of the content
    // (positive: the one before along the axis, left or above), eased, as
    // Step does. onWheel takes them instead when it is set.
    void Wheel(int steps);
    // Seconds a wheel step eases over.
    static constexpr float kWheelSeconds = 0.15f;
    // True while an eased CenterOn is under way.
    bool IsMoving() const;

private:
    Routine EaseContent(float distance, float seconds);
    float Axis(const Vec3& v) const { return direction == Direction::Horizontal ? v.x : v.y; }
    bool StartCentering(Node* child, float& distance);
    void SetCentered(Node* child);
    // The row index the view is centred on or easing to, when the content
    // wraps: the centred node may still sit a whole row away while it eases.
    std::optional<int> centeredIndex_;
};

}  // namespace engine
