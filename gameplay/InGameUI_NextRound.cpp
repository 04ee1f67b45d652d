#include "gameplay/InGameUI_NextRound.h"

#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "engine/Collider.h"
#include "engine/ui/Sprite.h"

namespace glumhop {

void InGameUI_NextRound::Awake() {
    if (mSprite)
        mSprite->height = static_cast<float>(static_cast<int>(QXUtil::GetLayoutHeight()) + 180);
}

void InGameUI_NextRound::OnHit_DownPoint() {
    QXUtil::Send<GameEventType::ChangeBackGround>();
}

void InGameUI_NextRound::OnHit_UpPoint() {
    QXUtil::Send<GameEventType::CloseNextRound>();
}

// Entering counts, staying does not: one pass of the dead zone, one change.
void NextRound_DownTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!QXUtil::CompareTag(other, TagNames::DeadZone)) return;
    QXUtil::Send<GameEventType::ChangeBackGround>();
}

void NextRound_UpTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!QXUtil::CompareTag(other, TagNames::DeadZone)) return;
    QXUtil::Send<GameEventType::CloseNextRound>();
}

}  // namespace glumhop
