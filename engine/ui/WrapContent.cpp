/*
 * Keeps an endless row by giving each child a logical index and moving it by whole rows until it
 * falls in a window one row long around the view's centre. Wrap is the usual entry: it rebuilds
 * the index list when the children differ from the stored ones, otherwise it just places them
 * again. ScrollView calls it after each content move and uses the index queries to aim at places
 * no child occupies yet.
 */
#include "engine/ui/WrapContent.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

bool WrapContent::ChildrenChanged() const {
    const auto& children = GetNode()->Children();
    if (children.size() != items_.size()) return true;
    // Compares addresses in order, so a reordering counts as a change and a stored node that is
    // gone isn't dereferenced.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() != items_[i].node) return true;
    return false;
}

double WrapContent::CenterInItems() const {
    const Node* node = GetNode();
    Vec3 centre;
    const ScrollView* view = nullptr;
    for (const Node* n = node->Parent(); n && !view; n = n->Parent())
        view = n->GetComponent<ScrollView>();
    if (view)
        centre = view->ViewCenter();
    else if (node->Parent())
        centre = node->Parent()->WorldPosition();
    const Vec3 origin = node->WorldPosition();
    const Vec3 scale = node->WorldScale();
    const bool horizontal = direction == ScrollView::Direction::Horizontal;
    const double s = horizontal ? scale.x : scale.y;
    if (s == 0.0) return 0.0;
    // Content whose origin lies 250 left of the centre, at scale 1 and spacing 100, gives 2.5. The
    // division relies on Place having turned away a spacing of zero or less.
    const double local = horizontal ? (centre.x - origin.x) / s : (centre.y - origin.y) / s;
    // Vertical rows run downward: index grows as y falls.
    return (horizontal ? local : -local) / static_cast<double>(itemSpacing);
}

void WrapContent::Place(bool initial) {
    if (itemSpacing <= 0.0f || items_.empty()) return;
    const double centre = CenterInItems();
    const double count = static_cast<double>(items_.size());
    const double half = count * 0.5;
    const bool horizontal = direction == ScrollView::Direction::Horizontal;
    for (Item& item : items_) {
        // Shift by whole rows until the item lies in [centre - half, centre + half):
        // a window one row long holds exactly one index of every child's class,
        // so the row stays gap-free however far it scrolled.
        const double offset = static_cast<double>(item.realIndex) - centre + half;
        // The floor also handles items behind the window: with five children, centre 3 and index
        // 0, the offset is -0.5, rows is -1 and the index becomes 5.
        const int rows = static_cast<int>(std::floor(offset / count));
        const int index = item.realIndex - rows * static_cast<int>(items_.size());
        const bool moved = index != item.realIndex;
        item.realIndex = index;
        Vec3 p = item.node->LocalPosition();
        const float along = static_cast<float>(index) * itemSpacing;
        if (horizontal)
            p.x = along;
        else
            p.y = -along;
        item.node->SetLocalPosition(p);
        // The handler runs inside the loop over items_, so it must not call Reposition, which
        // clears that list.
        if ((initial || moved) && onInitializeItem) onInitializeItem(item.node, index);
    }
}

void WrapContent::Reposition() {
    items_.clear();
    int i = 0;
    // Inactive children take an index too, so they leave an empty place in the row.
    for (const auto& child : GetNode()->Children()) items_.push_back({child.get(), i++});
    Place(true);
}

void WrapContent::Wrap() {
    if (ChildrenChanged()) {
        Reposition();
        return;
    }
    Place(false);
}

Node* WrapContent::ChildOfIndex(int index) const {
    if (items_.empty()) return nullptr;
    const int n = static_cast<int>(items_.size());
    // The remainder keeps the sign of index in C++, so n is added before the second one: -1 in a
    // row of five gives 4.
    const int wanted = ((index % n) + n) % n;
    for (const Item& item : items_)
        if (((item.realIndex % n) + n) % n == wanted) return item.node;
    return nullptr;
}

float WrapContent::WorldAxisOfIndex(int index) const {
    const Node* node = GetNode();
    const Vec3 origin = node->WorldPosition();
    const Vec3 scale = node->WorldScale();
    const float along = static_cast<float>(index) * itemSpacing;
    // Extrapolates from the content's origin, so it also works for an index outside the current
    // window.
    return direction == ScrollView::Direction::Horizontal ? origin.x + along * scale.x
                                                          : origin.y - along * scale.y;
}

std::optional<int> WrapContent::RealIndexOf(const Node* child) const {
    for (const Item& item : items_)
        if (item.node == child) return item.realIndex;
    return std::nullopt;
}

}  // namespace engine
