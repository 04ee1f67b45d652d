/*
 * Plays the intro as a routine that reveals the pages of objList one by one. AutoNext moves index_
 * on when the time is up or isPressed is raised; OnPressButton raises that flag while pages remain
 * and closes the intro on the last one. OnEnable resets both before it starts the routine, and
 * OnDisable stops it.
 */
#include "ui/UI_Intro.h"

#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "ui/PerShape.h"

namespace glumhop {

namespace {
constexpr PerShape<float> kContentScale =
    ByShape<float>(1.0f, {
                             {ResolutionType::resolution_9v16, 1.3f},
                             {ResolutionType::resolution_10v16, 1.25f},
                             {ResolutionType::resolution_9v18_5, 1.3f},
                             {ResolutionType::resolution_9v18, 1.3f},
                             {ResolutionType::resolution_9v19_5, 1.4f},
                         });
}  // namespace

float UI_Intro::ContentScale(ResolutionType shape) {
    return AtShape(kContentScale, shape, 1.0f);
}

void UI_Intro::Awake() {
    UIMaster::Awake();
    if (contentTransform) {
        const float s = ContentScale(QXUtil::CurrentResolution());
        contentTransform->SetLocalScale({s, s, 1.0f});
    }
}

void UI_Intro::OnEnable() {
    RegisterGameEvent(GameEventType::Intro_Escape);
    index_ = firstIndex;
    isPressed = false;
    StartRoutine("AutoNext", AutoNext());
}

void UI_Intro::OnDisable() {
    StopRoutine("AutoNext");
    UnregisterGameEvent();
}

void UI_Intro::HandleGameEvent(GameEvent& ge) {
    if (ge.event_type == GameEventType::Intro_Escape) OnPressButton();
}


void UI_Intro::OnPressButton() {
    // With three pages last is 2: a tap on page 0 or 1 hurries the routine on, a tap on page 2
    // closes. An empty list gives -1, so the first tap closes.
    const int last = static_cast<int>(objList.size()) - 1;
    if (index_ < last) {
        isPressed = true;
        return;
    }
    DataManager::GetData().commonInfo.CloseIntro();
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Intro);
}

engine::Routine UI_Intro::AutoNext() {
    for (engine::Node* page : objList)
        if (page) page->SetActive(false);
    const int count = static_cast<int>(objList.size());
    if (index_ < 0 || index_ >= count) co_return;
    if (objList[index_]) objList[index_]->SetActive(true);
    while (true) {
        double shown = 0.0;
        while (shown < kPageSeconds && !isPressed) {
            co_await engine::NextFrame{};
            shown += GetHost()->GetTime().deltaTime;
        }
        // The last page ends the routine instead of closing, so only a tap leaves the intro.
        if (index_ >= count - 1) co_return;
        // Lowered before the next page's wait, or one tap would skip every page up to the last.
        isPressed = false;
        ++index_;
        // The pages before stay shown beneath it.
        if (objList[index_]) objList[index_]->SetActive(true);
    }
}

}  // namespace glumhop
