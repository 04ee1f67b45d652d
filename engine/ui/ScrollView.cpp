/*
 * Scrolls by shifting the content node in world space: drags, snaps, wheel steps and eases all end
 * in MoveContent, which also corrects the clip region and lets a wrapped row follow. Centring
 * first stops a running ease, measures the distance and records the target, then moves at once or
 * through a routine. A drag lasts from the first Drag to EndDrag, and Step refuses to act in
 * between. For wrapped rows an index is kept beside the centred node, because the node may not yet
 * sit where the view is heading.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WrapContent.h"

namespace engine {
namespace {
constexpr const char* kEaseRoutine = "ScrollView.CenterOn";
}  // namespace

Vec3 ScrollView::ViewCenter() const {
    return GetNode()->WorldPosition();
}

void ScrollView::MoveContent(float delta) {
    if (!content) return;
    Vec3 world = content->WorldPosition();
    (direction == Direction::Horizontal ? world.x : world.y) += delta;
    content->SetWorldPosition(world);
    // The panel's clip box rides on the content, so it is pushed back by the same world distance:
    // a delta of 10 at scale 0.5 takes 20 off the offset, which WorldClipRect scales back to 10.
    if (Panel* panel = content->GetComponent<Panel>()) {
        // The clip offset is in the panel node's own units.
        const Vec3 s = content->WorldScale();
        if (direction == Direction::Horizontal) {
            if (s.x != 0.0f) panel->clipOffset.x -= delta / s.x;
        } else if (s.y != 0.0f) {
            panel->clipOffset.y -= delta / s.y;
        }
    }
    // Comes after the move because the row is wrapped around the content's new position.
    if (auto* wrap = content->GetComponent<WrapContent>()) wrap->Wrap();
}

void ScrollView::SetCentered(Node* child) {
    if (centeredChild == child) return;
    // Stored before the callback, so a handler that reads centeredChild finds the new node.
    centeredChild = child;
    if (onCenter) onCenter(child);
}

bool ScrollView::StartCentering(Node* child, float& distance) {
    if (!content || !child || !child->IsChildOf(content)) return false;
    // A running ease must end before the distance is measured, or its remaining steps would be
    // added to the new move. A rejected child returns earlier and leaves that ease running.
    StopRoutine(kEaseRoutine);
    distance = Axis(ViewCenter()) - Axis(child->WorldPosition());
    centeredIndex_.reset();
    if (auto* wrap = content->GetComponent<WrapContent>())
        centeredIndex_ = wrap->RealIndexOf(child);
    SetCentered(child);
    return true;
}

bool ScrollView::CenterOn(Node* child) {
    float distance = 0.0f;
    if (!StartCentering(child, distance)) return false;
    MoveContent(distance);
    return true;
}

bool ScrollView::CenterOn(Node* child, float seconds) {
    if (seconds <= 0.0f || !IsActiveAndEnabled()) return CenterOn(child);
    float distance = 0.0f;
    if (!StartCentering(child, distance)) return false;
    StartRoutine(kEaseRoutine, EaseContent(distance, seconds));
    return true;
}

// Moves by the difference between successive points of a smoothstep curve, so other moves of the
// content in the meantime are kept. With distance 100 over 0.5 s, at 0.25 s t is 0.5 and the
// target 50.
Routine ScrollView::EaseContent(float distance, float seconds) {
    float elapsed = 0.0f;
    float moved = 0.0f;
    while (elapsed < seconds) {
        co_await NextFrame{};
        elapsed += GetHost()->GetTime().deltaTime;
        // The cap makes a long last frame land on the full distance instead of overshooting it.
        const float t = std::min(elapsed / seconds, 1.0f);
        const float target = distance * t * t * (3.0f - 2.0f * t);
        MoveContent(target - moved);
        moved = target;
    }
}

bool ScrollView::IsMoving() const {
    return IsRoutineRunning(kEaseRoutine);
}

Node* ScrollView::CenterOnNearest(float seconds) {
    if (!content) return nullptr;
    // Brings the row up to date first, so the distances below are measured from the children's
    // current places.
    if (auto* wrap = content->GetComponent<WrapContent>()) wrap->Wrap();
    const float centre = Axis(ViewCenter());
    Node* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& child : content->Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyPending()) continue;
        const float d = std::abs(Axis(child->WorldPosition()) - centre);
        // The strict comparison lets the earlier child win a tie.
        if (!best || d < bestDistance) {
            best = child.get();
            bestDistance = d;
        }
    }
    if (best) CenterOn(best, seconds);
    return best;
}

void ScrollView::Drag(float delta) {
    // The finger takes over from an ease, which would otherwise go on moving the content under it.
    StopRoutine(kEaseRoutine);
    if (!isDragging) {
        isDragging = true;
        centeredChild = nullptr;
        centeredIndex_.reset();
        if (onDragStarted) onDragStarted();
    }
    MoveContent(delta);
}

void ScrollView::Wheel(int steps) {
    if (steps == 0) return;
    if (onWheel) {
        onWheel(steps);
        return;
    }
    Step(-steps, kWheelSeconds);
}

bool ScrollView::Step(int steps, float seconds) {
    if (!content || isDragging) return false;
    // With nothing centred, the nearest child is first centred at once and the steps count from
    // there.
    if (!centeredChild && !CenterOnNearest()) return false;
    if (steps == 0) return true;
    if (auto* wrap = content->GetComponent<WrapContent>()) {
        wrap->Wrap();
        // Counts from the index being eased to, so quick repeated steps add up. In a row of five,
        // a step from 4 aims at 5 while that node may still hold index 0; counting from 0 would
        // make the next step go to 1 instead of 6.
        std::optional<int> from = centeredIndex_;
        if (!from) from = wrap->RealIndexOf(centeredChild);
        if (!from) return false;
        const int to = *from + steps;
        Node* child = wrap->ChildOfIndex(to);
        if (!child) return false;
        // The place of that index, wherever its node sits now: the row
        // wraps the node there as the content moves.
        StopRoutine(kEaseRoutine);
        // Mixes the view's axis with the row's, so the direction of the WrapContent has to match
        // that of the view.
        const float distance = Axis(ViewCenter()) - wrap->WorldAxisOfIndex(to);
        SetCentered(child);
        centeredIndex_ = to;
        if (seconds <= 0.0f || !IsActiveAndEnabled())
            MoveContent(distance);
        else
            StartRoutine(kEaseRoutine, EaseContent(distance, seconds));
        return true;
    }
    std::vector<Node*> children;
    for (const auto& child : content->Children())
        if (child->ActiveInHierarchy() && !child->IsDestroyPending())
            children.push_back(child.get());
    if (children.empty()) return false;
    // Along the axis, left to right or top to bottom.
    const bool horizontal = direction == Direction::Horizontal;
    // World y grows upward, so a vertical row sorts by falling y; the stable sort keeps child
    // order for equal places.
    std::stable_sort(children.begin(), children.end(), [&](Node* a, Node* b) {
        const float pa = Axis(a->WorldPosition()), pb = Axis(b->WorldPosition());
        return horizontal ? pa < pb : pa > pb;
    });
    auto at = std::find(children.begin(), children.end(), centeredChild);
    // A centred node that is no longer among the active children counts as the first place. The
    // clamp then stops at the ends: place 2 of three children plus one step stays at 2.
    int index = at == children.end() ? 0 : static_cast<int>(at - children.begin());
    index = std::clamp(index + steps, 0, static_cast<int>(children.size()) - 1);
    return CenterOn(children[static_cast<std::size_t>(index)], seconds);
}

Node* ScrollView::EndDrag() {
    if (!isDragging) return nullptr;
    // Cleared before the snap, so an onCenter handler that calls Step isn't refused as still
    // dragging.
    isDragging = false;
    return snapOnRelease ? CenterOnNearest(snapSeconds) : nullptr;
}

}  // namespace engine
