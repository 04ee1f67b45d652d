/*
 * Derives a widget's box and drawn colour from its own fields and its ancestors. The box goes from
 * pivot-relative units to world units through the node's position and scale, while alpha gathers
 * factors up the node tree.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/Panel.h"

namespace engine {

Widget::Rect Widget::LocalRect() const {
    // Width 100 with pivotX 0.25 spans -25 to 75.
    const float minX = -pivotX * width;
    const float minY = -pivotY * height;
    return {minX, minY, minX + width, minY + height};
}

Widget::Rect Widget::WorldRect() const {
    const Vec3 p = GetNode()->WorldPosition();
    const Vec3 s = GetNode()->WorldScale();
    const Rect l = LocalRect();
    // A negative scale mirrors the box around the pivot, so sort the corners.
    const float x0 = p.x + l.minX * s.x;
    const float x1 = p.x + l.maxX * s.x;
    const float y0 = p.y + l.minY * s.y;
    const float y1 = p.y + l.maxY * s.y;
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

float Widget::FinalAlpha() const {
    float a = alpha;
    for (const Node* n = GetNode()->Parent(); n; n = n->Parent())
        if (const auto* w = n->GetComponent<Widget>()) a *= w->alpha;
    // Asks the nearest panel alone, since its FinalAlpha already includes the panels above it.
    if (const Panel* p = FindPanel()) a *= p->FinalAlpha();
    // Recurses, so a chain of alphaFrom links must come to an end; just a direct link to itself is
    // skipped here.
    if (alphaFrom && alphaFrom != this) a *= alphaFrom->FinalAlpha();
    return a;
}

Color Widget::DrawColor() const {
    Color c = color;
    c.a *= FinalAlpha();
    return c;
}

Panel* Widget::FindPanel() const {
    return Panel::FindFrom(GetNode());
}

}  // namespace engine
