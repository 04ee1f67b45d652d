/*
 * Leads the player through two hints with a step that runs from Waiting over Centre and Right to
 * Done. Each button hides its hint and sends Touched, and a landing in step Centre shows the
 * second hint.
 */
#include "ui/InGameUI_Tutorial.h"

#include "core/CommonInfo.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "ui/TwoLines.h"

namespace glumhop {

void InGameUI_Tutorial::Awake() {
    UIMaster::Awake();
    RegisterGameEvent(GameEventType::OnGroundedCharacter);
    if (step1Obj) step1Obj->SetActive(true);
    if (step2Obj) step2Obj->SetActive(false);
    const std::string hint = InTwoLines(TableManager::Instance()->GetCaption("tutorial_0001"), 24);
    QXUtil::SetText(label1, hint);
    QXUtil::SetText(label2, hint);
}

void InGameUI_Tutorial::OnClick_Center() {
    // Only the first tap moves the step, so later centre taps cannot bring the second hint back.
    if (step == Step::Waiting) step = Step::Centre;
    if (step1Obj) step1Obj->SetActive(false);
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Center, 0.0f);
}

void InGameUI_Tutorial::OnClick_Right() {
    // Set from whatever step is current, so no later landing shows the second hint.
    step = Step::Done;
    if (step2Obj) step2Obj->SetActive(false);
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Right,
                                         static_cast<float>(CommonInfo::RIGHT_POSITION));
}

void InGameUI_Tutorial::HandleGameEvent(GameEvent& ge) {
    // Only the landing of the centre hop brings the second hint.
    if (ge.event_type != GameEventType::OnGroundedCharacter || step != Step::Centre) return;
    step = Step::Right;
    if (step2Obj) step2Obj->SetActive(true);
}

}  // namespace glumhop
