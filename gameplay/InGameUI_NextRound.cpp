#include "gameplay/InGameUI_NextRound.h"

#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "engine/Collider.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace glumhop {

void InGameUI_NextRound::Awake() {
    if (mSprite)
        mSprite->height = static_cast<float>(static_cast<int>(QXUtil::GetLayoutHeight()) + 180);
}

// The banner climbs with the field while the view climbs past it; its caption
// is held at the same place in the view, so it reads whole while it shows.
void InGameUI_NextRound::LateUpdate() {
    if (!contentLabel || !viewTop) return;
    engine::Node* root = GetNode();
    const float scale = root->WorldScale().y;
    if (scale == 0.0f) return;
    engine::Node* label = contentLabel->GetNode();
    engine::Vec3 p = label->LocalPosition();
    p.y = (viewTop->WorldPosition().y - root->WorldPosition().y) / scale - kLabelBelowViewTop;
    label->SetLocalPosition(p);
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
