#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class Node;

// Lays the children of its node (a scroll view's content) out in a row at a
// fixed spacing, and moves a child that scrolls more than half the row past
// the view's centre to the other end, so an endless carousel never shows a
// gap. Each child keeps a logical index along the endless row: children start
// at 0, 1, 2, ... in child order; a child moved from the right end to the left
// takes the index before the first, and the other way round.
//
// Child at index i sits at x = i * itemSpacing (horizontal) or
// y = -i * itemSpacing (vertical: the row runs downward) in the content's
// units; the other coordinates are left as they are. The view's centre is
// taken from the nearest ScrollView above, or else from the parent node.
class WrapContent : public Component {
public:
    float itemSpacing = 100.0f;
    ScrollView::Direction direction = ScrollView::Direction::Horizontal;

    // Called with a child and its new logical index when it is laid out the
    // first time and whenever it wraps to the other end.
    std::function<void(Node*, int)> onInitializeItem;

    // Lays the children out again from index 0 in child order, then wraps.
    void Reposition();
    // Puts every child at the place of its index, moving the ones that went
    // past an end. Lays out afresh when the children changed since last time.
    void Wrap();
    // A child's logical index; empty for a node that is not a laid-out child.
    std::optional<int> RealIndexOf(const Node* child) const;
    // The child that sits at a logical index once the row has scrolled
    // there (the row repeats every child count); null without children.
    Node* ChildOfIndex(int index) const;
    // Where a logical index lies along the axis, in world units.
    float WorldAxisOfIndex(int index) const;

    void Start() override { Wrap(); }
    void LateUpdate() override { Wrap(); }

private:
    struct Item {
        Node* node;
        int realIndex;
    };
    bool ChildrenChanged() const;
    // The view's centre along the axis, in index units of the content.
    double CenterInItems() const;
    void Place(bool initial);

    std::vector<Item> items_;
};

}  // namespace engine
