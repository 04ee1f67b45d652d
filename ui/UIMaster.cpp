/*
 * Ties a screen's drawing depth and its claim on the keys to one number, the enum value found from
 * its class name. Awake settles the panel and gives it that depth, and Start then moves nodes on
 * the tallest screen shape. TopScreen works the winner out afresh at each call from the loaded
 * scenes, so no state has to be kept when screens open or close. AppendFocusOrder builds the list
 * that DefaultButton searches from the front.
 */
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

engine::Button* UIMaster::DefaultButton() const {
    for (const auto& ref : focusOrder) {
        engine::Button* b = ref.Get();
        if (b && b->isEnabled && b->IsActiveAndEnabled()) return b;
    }
    return nullptr;
}

bool UIMaster::IsTopScreen() const { return TopScreen(*GetHost()) == this; }

void UIMaster::Awake() {
    if (const auto member = EnumFromName<TemplateName>(className_)) UIType = *member;
    // A panel is created as the last resort, so the depth below always has a panel to be written
    // to.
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
    // Offsets add to the present position, so a second call would move the nodes again. The loop
    // ends with the shorter list.
    for (std::size_t i = 0; i < targetTransform.size() && i < movePosition.size(); ++i) {
        engine::Node* node = targetTransform[i];
        if (!node) continue;
        const engine::Vec3 p = node->LocalPosition();
        const engine::Vec3 d = movePosition[i];
        node->SetLocalPosition({p.x + d.x, p.y + d.y, p.z + d.z});
    }
}

namespace {
// A child is tested before its own descendants, and the starting node itself is never a match.
engine::Node* FindByName(engine::Node& node, std::string_view name) {
    for (const auto& child : node.Children()) {
        if (child->Name() == name) return child.get();
        if (engine::Node* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

UIMaster* UIMaster::TopScreen(const engine::Host& host) {
    UIMaster* top = nullptr;
    int topDepth = 0;
    for (engine::Scene* scene : host.LoadedScenes()) {
        std::vector<UIMaster*> screens;
        scene->Root()->GetComponentsInChildren<UIMaster>(screens, false);
        for (UIMaster* s : screens) {
            if (!s->IsActiveAndEnabled() || !s->TakesInput()) continue;
            const int depth = DepthOf(s->ClassName());
            // Only a greater depth replaces the leader, so of two screens at the same depth the
            // one met first stays on top.
            if (!top || depth > topDepth) {
                top = s;
                topDepth = depth;
            }
        }
    }
    return top;
}

// Only the first node of a name is looked at: if it has no button, later nodes of that name are
// not tried. Appending A to a list of A, B, C gives B, C, A.
void UIMaster::AppendFocusOrder(std::initializer_list<std::string_view> nodeNames) {
    for (std::string_view name : nodeNames) {
        engine::Node* n = FindByName(*GetNode(), name);
        auto* b = n ? n->GetComponent<engine::Button>() : nullptr;
        if (!b) continue;
        // A button a builder listed already moves to its place here: each
        // button is in the order once.
        std::erase_if(focusOrder, [b](const engine::Ref<engine::Button>& r) { return r.Get() == b; });
        focusOrder.emplace_back(b);
    }
}

}  // namespace glumhop
