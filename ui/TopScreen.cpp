/*
 * Looks through the screens of every loaded scene for one that covers the given screen, comparing
 * depths looked up by class name.
 */
#include "ui/TopScreen.h"

#include <vector>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/UIMaster.h"

namespace glumhop {

bool IsTopScreen(const UIMaster& screen) {
    if (!screen.IsActiveAndEnabled()) return false;
    const int mine = UIMaster::DepthOf(screen.ClassName());
    const int alert = UIMaster::DepthOf("UI_AlertMessage");
    for (engine::Scene* scene : screen.GetHost()->LoadedScenes()) {
        std::vector<UIMaster*> screens;
        scene->Root()->GetComponentsInChildren<UIMaster>(screens, false);
        for (const UIMaster* s : screens) {
            if (s == &screen || !s->IsActiveAndEnabled()) continue;
            const int depth = UIMaster::DepthOf(s->ClassName());
            // Strictly greater: a screen at the same depth does not cover this one, and one at the
            // alert's depth is passed over.
            if (depth > mine && depth != alert) return false;
        }
    }
    return true;
}

}  // namespace glumhop
