#include "ui/UIMaster.h"

#include "core/EnumNames.h"
#include "core/QXUtil.h"
#include "engine/Host.h"
#include "engine/Scene.h"

namespace glumhop {

int UIMaster::DepthOf(std::string_view className) {
    const auto member = EnumFromName<TemplateName>(className);
    return member ? static_cast<int>(*member) : 0;
}

bool UIMaster::IsTopScreen() const {
    const int mine = DepthOf(ClassName());
    for (engine::Scene* scene : GetHost()->LoadedScenes()) {
        std::vector<UIMaster*> screens;
        scene->Root()->GetComponentsInChildren<UIMaster>(screens, false);
        for (const UIMaster* s : screens)
            if (s != this && s->IsActiveAndEnabled() && s->ClassName() != "UI_AlertMessage" &&
                DepthOf(s->ClassName()) > mine)
                return false;
    }
    return true;
}

void UIMaster::Awake() {
    if (const auto member = EnumFromName<TemplateName>(className_)) UIType = *member;
    if (!mPanel) mPanel = GetNode()->GetComponent<engine::Panel>();
    if (!mPanel) mPanel = GetNode()->AddComponent<engine::Panel>();
    mPanel->depth = DepthOf(className_);
}

// After the builder has filled in the nodes to move.
void UIMaster::Start() {
    if (QXUtil::CurrentResolution() == ResolutionType::resolution_9v19_5 &&
        !targetTransform.empty() && targetTransform.size() == movePosition.size())
        ChangePosition();
}

void UIMaster::ChangePosition() {
    for (std::size_t i = 0; i < targetTransform.size() && i < movePosition.size(); ++i) {
        engine::Node* node = targetTransform[i];
        if (!node) continue;
        const engine::Vec3 p = node->LocalPosition();
        const engine::Vec3 d = movePosition[i];
        node->SetLocalPosition({p.x + d.x, p.y + d.y, p.z + d.z});
    }
}

}  // namespace glumhop
