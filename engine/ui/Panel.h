#pragma once

#include "engine/Component.h"
#include "engine/ui/Widget.h"

namespace engine {

class Node;

// Groups the widgets below it: panels draw in depth order and the widgets of
// one panel in their own depth order. Alpha multiplies every widget inside
// (and the panels nested below). With clipping on, nothing inside draws or
// takes taps outside the clip region: a box of clipWidth x clipHeight in the
// panel node's units, centred on the node moved by clipOffset.
//
// The fields apply whether or not the component is enabled; switch the node
// off to hide a panel.
class Panel : public Component {
public:
    struct Offset {
        float x = 0.0f;
        float y = 0.0f;
    };

    int depth = 0;
    float alpha = 1.0f;
    bool clipping = false;
    // A full portrait screen by default, so turning clipping on hides nothing
    // until the region is set.
    float clipWidth = 720.0f;
    float clipHeight = 1280.0f;
    // A scroll view that moves this panel's node moves this the other way, so
    // the clip region stays put on screen while the contents scroll.
    Offset clipOffset;

    // Own alpha times the alpha of every panel above.
    float FinalAlpha() const;
    // The nearest panel above this one's node; null at the top.
    Panel* ParentPanel() const;
    // The clip region in world units (meaningful when clipping is on).
    Widget::Rect WorldClipRect() const;
    // The region a widget under this panel may draw in: the intersection of
    // the clip regions of this panel and every clipping panel above. False
    // when no panel on the way up clips.
    bool VisibleRect(Widget::Rect& out) const;

    // The nearest panel on the node or above; null when there is none.
    static Panel* FindFrom(const Node* node);
};

}  // namespace engine
