#include "engine/ui/Button.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/FrameErrors.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PointerGesture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

bool Button::Click() {
    if (!isEnabled || !IsActiveAndEnabled()) return false;
    // Copy: a callback may add callbacks. A click within a click gets a
    // list of its own.
    auto calls = std::move(clickCalls_);
    calls.assign(onClick_.begin(), onClick_.end());
    // A callback may also take the button away (a screen that closes).
    const std::weak_ptr<const void> life = Life();
    for (const auto& f : calls)
        if (*f) (*f)();
    if (life.expired()) return true;
    calls.clear();  // let go of the callbacks; the storage stays
    clickCalls_ = std::move(calls);
    return true;
}

void Button::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    Sprite* sprite = GetComponent<Sprite>();
    if (!pressedSprite.empty() && sprite) {
        if (pressed) {
            normalSprite_ = sprite->spriteName;
            sprite->spriteName = pressedSprite;
        } else {
            sprite->spriteName = normalSprite_;
        }
        return;
    }
    Widget* widget = GetComponent<Widget>();
    if (!widget) return;
    if (pressed) {
        normalColor_ = widget->color;
        widget->color = {normalColor_.r * pressedTint.r, normalColor_.g * pressedTint.g,
                         normalColor_.b * pressedTint.b, normalColor_.a * pressedTint.a};
    } else {
        widget->color = normalColor_;
    }
}

void Button::OnEnable() {
    GetHost()->RegisterButton(this);
}
void Button::OnDisable() {
    // A button switched off while held comes back with its own look.
    SetPressed(false);
    GetHost()->UnregisterButton(this);
}

namespace {

// The top-most widget under a layout point whose node carries a T that
// `accept` takes, through the cameras from the highest depth down.
bool InLoadedScene(const Host& host, const Node* n) {
    while (n->Parent()) n = n->Parent();
    return n == host.ActiveScene()->Root() || n == host.PersistentScene()->Root();
}

// Whether `t` can be what the draw list's walk below finds at p: the first T
// of its node, the node's first widget drawn by the camera and under p.
template <class T, class Accept>
bool CouldBeHit(const Host& host, T& t, const Camera* cam, const Vec3& p, Accept& accept) {
    if (!t.IsActiveAndEnabled() || !accept(t)) return false;
    const Node* node = t.GetNode();
    if (node->template GetComponent<T>() != &t) return false;
    const Widget* wd = node->template GetComponent<Widget>();
    if (!wd || !wd->IsActiveAndEnabled() || (cam && !cam->Shows(node->Layer()))) return false;
    if (!wd->WorldRect().Contains(p.x, p.y) || !InLoadedScene(host, node)) return false;
    Widget::Rect clip;
    if (const Panel* panel = wd->FindPanel(); panel && panel->VisibleRect(clip))
        return clip.Contains(p.x, p.y);
    return true;
}

// `known`, when given, holds every T that is active and enabled: a camera
// under which none of them can be hit is passed over, and one under which
// only one can be hit is answered without building its draw list.
template <class T, class Accept>
T* HitTest(Host& host, const Tap& tap, const Camera** through, Accept accept,
           const std::vector<T*>* known) {
    const float w = host.LayoutWidth();
    const float h = host.LayoutHeight();
    // Front to back through what the camera draws, so the tap lands on what
    // the player sees on top.
    auto topmost = [&](const Vec3& p, const Camera* cam) -> T* {
        if (known) {
            T* only = nullptr;
            int count = 0;
            for (T* t : *known)
                if (CouldBeHit(host, *t, cam, p, accept) && ++count == 1) only = t;
            if (count <= 1) return only;
        }
        const std::vector<DrawList::Item> items = DrawList::Build(host, cam);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const Widget* wd = it->widget;
            T* t = wd->GetComponent<T>();
            if (!t || !t->IsActiveAndEnabled() || !accept(*t)) continue;
            // The box is the first widget of its node.
            if (t->template GetComponent<Widget>() != wd) continue;
            if (!wd->WorldRect().Contains(p.x, p.y)) continue;
            if (it->clipped && !it->clip.Contains(p.x, p.y)) continue;
            return t;
        }
        return nullptr;
    };
    if (through) *through = nullptr;
    const auto& cams = host.Cameras();
    if (cams.empty()) return topmost({tap.x - w * 0.5f, h * 0.5f - tap.y, 0.0f}, nullptr);
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        const Camera* cam = *it;
        if (T* t = topmost(cam->LayoutToWorld(tap.x, tap.y, w, h), cam)) {
            if (through) *through = cam;
            return t;
        }
    }
    return nullptr;
}

}  // namespace

Button* HitTestButton(Host& host, const Tap& tap) {
    if (host.Buttons().empty()) return nullptr;
    return HitTest<Button>(
        host, tap, nullptr, [](const Button& b) { return b.isEnabled; }, &host.Buttons());
}

ScrollView* HitTestScrollView(Host& host, const Tap& tap, const Camera** camera) {
    // Without a scroll view on an active node nothing can be hit.
    if (!host.FindObjectOfType<ScrollView>()) {
        if (camera) *camera = nullptr;
        return nullptr;
    }
    return HitTest<ScrollView>(
        host, tap, camera, [](const ScrollView& v) { return v.content != nullptr; }, nullptr);
}

// ---------------------------------------------------------------------------

float PointerGesture::AxisWorld(Host& host, float x, float y) const {
    const ScrollView* view = view_.Get();
    const bool horizontal = !view || view->direction == ScrollView::Direction::Horizontal;
    Vec3 p{x - host.LayoutWidth() * 0.5f, host.LayoutHeight() * 0.5f - y, 0.0f};
    if (const Camera* cam = camera_.Get())
        p = cam->LayoutToWorld(x, y, host.LayoutWidth(), host.LayoutHeight());
    return horizontal ? p.x : p.y;
}

void PointerGesture::Press(Host& host, float x, float y) {
    // A press without the release of the one before (a window event lost
    // off screen) drops that gesture: no click, a dragged view settles.
    if (dragging_)
        if (ScrollView* view = view_.Get()) RunGuarded("scroll", view, [view] { view->EndDrag(); });
    Clear();
    down_ = true;
    startX_ = x;
    startY_ = y;
    button_ = HitTestButton(host, {x, y});
    if (Button* b = button_.Get(); b && b->clickOnPress) {
        RunGuarded("click", b, [b] { b->Click(); });
        button_.Reset();
    }
    const Camera* cam = nullptr;
    view_ = HitTestScrollView(host, {x, y}, &cam);
    camera_ = const_cast<Camera*>(cam);
    hadCamera_ = cam != nullptr;
    if (view_) lastAxis_ = AxisWorld(host, x, y);
    if (Button* b = button_.Get()) b->SetPressed(true);
}

void PointerGesture::DragTo(Host& host, float x, float y) {
    ScrollView* view = view_.Get();
    if (!view || (hadCamera_ && !camera_)) return;
    const float axis = AxisWorld(host, x, y);
    RunGuarded("scroll", view, [&] { view->Drag(axis - lastAxis_); });
    lastAxis_ = axis;
}

void PointerGesture::Move(Host& host, float x, float y) {
    if (!down_) return;
    if (!dragging_ && view_) {
        const bool horizontal = view_->direction == ScrollView::Direction::Horizontal;
        const float moved = horizontal ? x - startX_ : y - startY_;
        if (std::abs(moved) > kDragSlop) {
            // The drag belongs to the view now: the button under the press
            // lets go without a click.
            dragging_ = true;
            if (Button* b = button_.Get()) b->SetPressed(false);
            button_.Reset();
        }
    }
    if (dragging_) {
        DragTo(host, x, y);
        return;
    }
    // Held down only while the pointer stays over it.
    if (Button* b = button_.Get()) b->SetPressed(HitTestButton(host, {x, y}) == b);
}

void PointerGesture::Release(Host& host, float x, float y) {
    if (!down_) return;
    if (dragging_) {
        DragTo(host, x, y);
        if (ScrollView* view = view_.Get()) RunGuarded("scroll", view, [view] { view->EndDrag(); });
    } else if (Button* b = button_.Get()) {
        b->SetPressed(false);
        if (HitTestButton(host, {x, y}) == b) RunGuarded("click", b, [b] { b->Click(); });
    }
    Clear();
}

void PointerGesture::Wheel(Host& host, int steps, float x, float y) {
    if (steps == 0) return;
    if (ScrollView* view = HitTestScrollView(host, {x, y}))
        RunGuarded("scroll", view, [view, steps] { view->Wheel(steps); });
}

void PointerGesture::Clear() {
    if (Button* b = button_.Get()) b->SetPressed(false);
    down_ = false;
    dragging_ = false;
    button_.Reset();
    view_.Reset();
    camera_.Reset();
    hadCamera_ = false;
}

}  // namespace engine
