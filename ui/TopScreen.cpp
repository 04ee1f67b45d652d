#include "ui/TopScreen.h"

#include <vector>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/UIMaster.h"

namespace glumhop {

bool IsTopScreen(const UIMaster& screen) {
    const int mine = UIMaster::DepthOf(screen.ClassName());
    for (engine::Scene* scene : screen.GetHost()->LoadedScenes()) {
        std::vector<UIMaster*> screens;
        scene->Root()->GetComponentsInChildren<UIMaster>(screens, false);
        for (const UIMaster* s : screens) {
            // The one-line alert shows over everything but never takes keys.
            if (s == &screen || s->ClassName() == "UI_AlertMessage") continue;
            if (s->IsActiveAndEnabled() && UIMaster::DepthOf(s->ClassName()) > mine) return false;
        }
    }
    return true;
}

}  // namespace glumhop
