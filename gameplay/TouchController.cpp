/*
 * Turns lane taps and lane keys into Touched events, and keeps the flag that says whether they
 * count. Panel taps and keys share the Touch_ methods, which raise Touched only while
 * isEnableTouch is set. The event is also handled here, to play the lane's ripple and end the
 * grace a revive gives. State changes, deaths, revives, automatic jumps and the start of a run
 * move the flag, so the order in which those events arrive decides whether a tap is taken.
 */
#include "gameplay/TouchController.h"

#include <memory>

#include "core/CommonInfo.h"
#include "core/GameState.h"
#include "core/KeyBindings.h"
#include "core/MotionRule.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Animation.h"
#include "engine/Host.h"
#include "engine/Node.h"

namespace glumhop {

// The lane indexes rippleLit_, so it must be 0, 1 or 2. A lane without a node leaves before its
// time is noted.
void TouchController::Ripple(int lane, engine::Node* anim) {
    if (!anim) return;
    const double now = GetHost()->GetTime().unscaledTime;
    if (!MotionRule::MayFlashAgain(now - rippleLit_[lane])) return;
    // Only a ripple that plays moves the time, so taps turned away do not push the next one
    // further off. The starting value of -1.0e9 lets the first tap through.
    rippleLit_[lane] = now;
    // Switching the node off and on starts its feedback afresh even when the last ripple is still
    // showing.
    anim->SetActive(false);
    anim->SetActive(true);
    // The calm variant when the player asks for reduced motion.
    MotionRule::Play(anim->GetComponent<engine::Animation>(), kTapRippleClip);
}

// Each kind handled in HandleGameEvent needs its registration here. Touched is among them because
// the ripple follows the event and not the tap method.
void TouchController::Awake() {
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::Auto_Jump);
    RegisterGameEvent(GameEventType::Resurrection_Character);
    RegisterGameEvent(GameEventType::Touched);
    RegisterGameEvent(GameEventType::Dead_Character);
    // Not Enable_JetPack: its flight turns taps off through the state, and
    // when it finds nowhere to land the Auto_Jump(false) that follows must
    // not be undone by hearing the jetpack after it.
}

void TouchController::OnDestroy() {
    GameEventHandler::OnDestroy();
}

void TouchController::Touch_Left() {
    if (!isEnableTouch) return;
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Left, CommonInfo::LEFT_POSITION);
}

void TouchController::Touch_Center() {
    if (!isEnableTouch) return;
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Center, 0.0f);
}

void TouchController::Touch_Right() {
    if (!isEnableTouch) return;
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Right, CommonInfo::RIGHT_POSITION);
}

// Two lane keys in one pass each raise their own Touched, in the order the input lists them, as
// long as the flag stays set.
void TouchController::Update() {
    if (touchPanel && !touchPanel->ActiveInHierarchy()) return;
    engine::Host* host = GetHost();
    if (!host) return;
    const KeyBindings& bindings = KeyBindings::Current();
    for (engine::Key key : host->GetInput().Keys()) {
        const auto action = bindings.ActionOf(key);
        if (!action) continue;
        switch (*action) {
            case InputAction::LaneLeft:
                Touch_Left();
                break;
            case InputAction::LaneMiddle:
                Touch_Center();
                break;
            case InputAction::LaneRight:
                Touch_Right();
                break;
            default:
                break;
        }
    }
}

// Runs on the change from Ready to InPlay_Idle. A tutorial, or a boost index below 1, starts with
// taps on and no boost.
void TouchController::OnRunBegins() {
    UserData::CommonInfo& common = DataManager::GetData().commonInfo;
    if (common.isTutorial || common.usedBoostItemIndex < 1) {
        isEnableTouch = true;
        return;
    }
    // Stays null when the table is absent or has no row of that index; the run then starts as an
    // ordinary one.
    std::shared_ptr<Boost_Node> boost;
    if (auto data = TableManager::Instance()->GetData())
        for (const auto& row : data->boost_list)
            if (row && row->idx == common.usedBoostItemIndex) {
                boost = row;
                break;
            }
    if (boost && boost->boost_type == BoostType::JETPACK) {
        // Taps stay off until the flight lands on an ordinary foothold.
        QXUtil::Send<GameEventType::Enable_JetPack>();
        return;
    }
    if (boost && boost->boost_type == BoostType::MAGNET)
        QXUtil::Send<GameEventType::Enable_Magnetic>();
    isEnableTouch = true;
}

// Coming down from a jump leaves the flag as it is, so a landing by itself does not reopen taps
// that a death closed. Other changes open taps for InPlay_Idle and close them for the rest, unless
// a revive is still waiting for its first tap.
void TouchController::OnChangeState(GameState before, GameState current) {
    if (before == GameState::InPlay_Jumping && current == GameState::InPlay_Idle) return;
    if (before == GameState::Ready && current == GameState::InPlay_Idle) {
        OnRunBegins();
        return;
    }
    isEnableTouch = isResurrection || current == GameState::InPlay_Idle;
}

void TouchController::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::Touched:
            switch (std::get<0>(ReadEventArgs<GameEventType::Touched>(ge))) {
                case TouchPosition::Left:
                    Ripple(0, animLObj);
                    break;
                case TouchPosition::Center:
                    Ripple(1, animCObj);
                    break;
                case TouchPosition::Right:
                    Ripple(2, animRObj);
                    break;
            }
            isResurrection = false;
            break;
        case GameEventType::ChangeState: {
            const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
            OnChangeState(info.beforeState, info.currentState);
            break;
        }
        case GameEventType::Auto_Jump:
            // Only the false argument matters here: it opens taps whatever the state. True changes
            // nothing.
            if (!std::get<0>(ReadEventArgs<GameEventType::Auto_Jump>(ge))) isEnableTouch = true;
            break;
        case GameEventType::Dead_Character:
            switch (std::get<0>(ReadEventArgs<GameEventType::Dead_Character>(ge))) {
                case DeadType::HittheThorn:
                case DeadType::HittheFire:
                    isEnableTouch = false;
                    break;
                case DeadType::DeadZone:
                    // After a revive and before the next Touched, a fall into the dead zone leaves
                    // taps on; thorns and fire close them regardless.
                    if (!isResurrection) isEnableTouch = false;
                    break;
                default:
                    break;
            }
            break;
        case GameEventType::Resurrection_Character:
            isEnableTouch = true;
            isResurrection = true;
            break;
        default:
            break;
    }
}

}  // namespace glumhop
