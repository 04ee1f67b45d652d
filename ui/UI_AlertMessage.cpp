/*
 * Shows each alert event as a one-line text with its clip, whose label and animation may each be
 * absent.
 */
#include "ui/UI_AlertMessage.h"

#include "core/GameEventLayout.h"
#include "core/QXUtil.h"

namespace glumhop {

// Listens from creation on, shown or not.
void UI_AlertMessage::Awake() {
    UIMaster::Awake();
    RegisterGameEvent(GameEventType::ShowAlertMessage);
}

void UI_AlertMessage::HandleGameEvent(GameEvent& ge) {
    if (ge.event_type != GameEventType::ShowAlertMessage) return;
    const auto [text] = ReadEventArgs<GameEventType::ShowAlertMessage>(ge);
    // Stopped first, so an alert that arrives mid-clip starts the clip over.
    if (mAnim) mAnim->Stop();
    if (mLabel) QXUtil::SetText(mLabel, text);
    if (mAnim) mAnim->Play(kNoticeClip);
}

}  // namespace glumhop
