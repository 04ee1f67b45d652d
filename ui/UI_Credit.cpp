#include "ui/UI_Credit.h"

#include <algorithm>

#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Input.h"

namespace glumhop {

void UI_Credit::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
    // The names' clipping panel keeps the screen's place among the screens.
    if (scrollViewPanel && mPanel) scrollViewPanel->depth = mPanel->depth;
    if (nameWidget) originPos = nameWidget->GetNode()->LocalPosition();
}

void UI_Credit::OnEnable() {
    PlacePanel({0.0f, 0.0f, 0.0f});
    if (titleLabel) {
        auto* tables = TableManager::Instance();
        QXUtil::SetText(titleLabel.Get(), tables ? tables->GetCaption("lobby_0010") : "lobby_0010");
    }
    StartRoutine("AutoScroll", AutoScroll());
}

void UI_Credit::OnDisable() {
    StopRoutine("AutoScroll");
}

void UI_Credit::PlacePanel(engine::Vec3 position) {
    if (!scrollViewPanel) return;
    scrollViewPanel->GetNode()->SetLocalPosition(position);
    // The window stays where it is while the names move through it.
    scrollViewPanel->clipOffset = {0.0f, -position.y};
}

engine::Routine UI_Credit::AutoScroll() {
    co_await engine::Seconds{kWaitSeconds};
    if (!nameWidget || !scrollViewPanel) co_return;
    nameWidget->GetNode()->SetLocalPosition(originPos);
    // Names that fit the window whole have nowhere to roll.
    const float targetY = std::max(0.0f, nameWidget->height - 2.0f * originPos.y);
    const engine::Vec3 target{-2.0f * originPos.x, targetY, -2.0f * originPos.z};
    double elapsed = 0.0;
    while (elapsed < kScrollSeconds) {
        co_await engine::NextFrame{};
        elapsed += GetHost()->GetTime().deltaTime;
        const float t = static_cast<float>(std::min(1.0, elapsed / kScrollSeconds));
        PlacePanel({target.x * t, target.y * t, target.z * t});
    }
}


void UI_Credit::OnClickButton_Close() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Credit);
}

}  // namespace glumhop
