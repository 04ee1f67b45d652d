#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Host.h"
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

void Button::OnEnable() { GetHost()->RegisterButton(this); }
void Button::OnDisable() { GetHost()->UnregisterButton(this); }

Button* HitTestButton(Host& host, const Tap& tap) {
    const float w = Host::kLayoutWidth;
    const float h = host.LayoutHeight();
    auto best = [&](auto&& toWorld, const Camera* cam) -> Button* {
        Button* found = nullptr;
        int foundDepth = 0;
        for (Button* b : host.Buttons()) {
            if (!b->isEnabled || !b->IsActiveAndEnabled()) continue;
            if (cam && !cam->Shows(b->GetNode()->Layer())) continue;
            const Widget* wd = b->GetComponent<Widget>();
            if (!wd) continue;
            const Vec3 p = toWorld();
            if (!wd->WorldRect().Contains(p.x, p.y)) continue;
            if (!found || wd->depth >= foundDepth) {
                found = b;
                foundDepth = wd->depth;
            }
        }
        return found;
    };
    auto cams = host.Cameras();
    if (cams.empty()) return best([&] { return Vec3{tap.x - w * 0.5f, h * 0.5f - tap.y, 0.0f}; }, nullptr);
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        const Camera* cam = *it;
        if (Button* b = best([&] { return cam->LayoutToWorld(tap.x, tap.y, w, h); }, cam)) return b;
    }
    return nullptr;
}

}  // namespace engine
