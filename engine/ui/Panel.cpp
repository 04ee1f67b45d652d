/*
 * Works out what the panels above impose on a widget: a product of alphas and an intersection of
 * clip boxes. Both walk up through ParentPanel, which searches from the parent of the panel's
 * node, so a panel doesn't find itself and the walk ends at the root.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

Panel* Panel::FindFrom(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        if (auto* p = n->GetComponent<Panel>()) return p;
    return nullptr;
}

Panel* Panel::ParentPanel() const {
    return FindFrom(GetNode()->Parent());
}

float Panel::FinalAlpha() const {
    float a = alpha;
    for (const Panel* p = ParentPanel(); p; p = p->ParentPanel()) a *= p->alpha;
    return a;
}

Widget::Rect Panel::WorldClipRect() const {
    const Vec3 p = GetNode()->WorldPosition();
    const Vec3 s = GetNode()->WorldScale();
    const float cx = p.x + clipOffset.x * s.x;
    const float cy = p.y + clipOffset.y * s.y;
    // The absolute value keeps min below max under a mirrored scale: width 720 at scale -0.5 gives
    // a half width of 180.
    const float hw = std::abs(clipWidth * s.x) * 0.5f;
    const float hh = std::abs(clipHeight * s.y) * 0.5f;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

bool Panel::VisibleRect(Widget::Rect& out) const {
    bool any = false;
    for (const Panel* p = this; p; p = p->ParentPanel()) {
        if (!p->clipping) continue;
        const Widget::Rect r = p->WorldClipRect();
        if (!any) {
            out = r;
            any = true;
        } else {
            // Disjoint regions come out inverted, which Rect::Empty() reports: 0..10 with 20..30
            // becomes 20..10.
            out = {std::max(out.minX, r.minX), std::max(out.minY, r.minY),
                   std::min(out.maxX, r.maxX), std::min(out.maxY, r.maxY)};
        }
    }
    return any;
}

}  // namespace engine
