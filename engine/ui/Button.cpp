#include "engine/ui/Button.h"

#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Widget.h"

namespace engine {

bool Button::Click() {
    if (!isEnabled || !IsActiveAndEnabled()) return false;
    // Copy: a callback may add or clear callbacks.
    auto calls = onClick;
    for (auto& f : calls)
        if (f) f();
    return true;
}

void Button::OnEnable() {
    GetHost()->RegisterButton(this);
}
void Button::OnDisable() {
    GetHost()->UnregisterButton(this);
}

Button* HitTestButton(Host& host, const Tap& tap) {
    if (host.Buttons().empty()) return nullptr;
    const float w = host.LayoutWidth();
    const float h = host.LayoutHeight();
    // Front to back through what the camera draws, so the tap lands on what
    // the player sees on top.
    auto topmost = [&](const Vec3& p, const Camera* cam) -> Button* {
        const std::vector<DrawList::Item> items = DrawList::Build(host, cam);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const Widget* wd = it->widget;
            Button* b = wd->GetComponent<Button>();
            if (!b || !b->isEnabled || !b->IsActiveAndEnabled()) continue;
            // The button's box is the first widget of its node.
            if (b->GetComponent<Widget>() != wd) continue;
            if (!wd->WorldRect().Contains(p.x, p.y)) continue;
            if (it->clipped && !it->clip.Contains(p.x, p.y)) continue;
            return b;
        }
        return nullptr;
    };
    auto cams = host.Cameras();
    if (cams.empty()) return topmost({tap.x - w * 0.5f, h * 0.5f - tap.y, 0.0f}, nullptr);
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        const Camera* cam = *it;
        if (Button* b = topmost(cam->LayoutToWorld(tap.x, tap.y, w, h), cam)) return b;
    }
    return nullptr;
}

}  // namespace engine
