#include "app/AutoPlayer.h"

#include <vector>

#include "app/HeadlessDriver.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "gameplay/FootholdController.h"
#include "gameplay/FootholdSpecialTrigger.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"

namespace glumhop::app {
namespace {

// A jump takes about 0.4 s; a hazard is only worth landing on when it is
// seen to have just changed into its harmless phase.
constexpr int kJumpFrames = 24;

TouchPosition LaneOf(SpawnPosition p) {
    switch (p) {
        case SpawnPosition::LEFT:
            return TouchPosition::Left;
        case SpawnPosition::RIGHT:
            return TouchPosition::Right;
        default:
            return TouchPosition::Center;
    }
}

// The visible hazard of a foothold: the armed trigger child of its kind.
FootholdSpecialTrigger* VisibleHazard(Item_Foothold& f, Property kind) {
    std::vector<FootholdSpecialTrigger*> hazards;
    f.GetNode()->GetComponentsInChildren<FootholdSpecialTrigger>(hazards, false);
    for (auto* h : hazards)
        if (h->specialType == kind) return h;
    return nullptr;
}

bool FlamesShown(const FootholdSpecialTrigger& h) {
    for (const engine::Node* n : h.valueObjs)
        if (n && n->ActiveInHierarchy() && n->LocalScale().x > 0.01f) return true;
    return false;
}

}  // namespace

void AutoPlayer::Awake() {
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::Auto_Jump);
    RegisterGameEvent(GameEventType::JumpStart);
    RegisterGameEvent(GameEventType::Dead_Character);
}

void AutoPlayer::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState: {
            const auto info = ge.ReadClass<GameStateInfo>();
            if (!info) break;
            state = info->currentState;
            framesInState = 0;
            if (state == GameState::InPlay_Idle) {
                canTap = true;
                framesSinceLanding = 0;
            } else {
                canTap = false;
            }
            break;
        }
        case GameEventType::Auto_Jump:
            // An automatic jump carries the character on; taps wait for it.
            if (ge.ReadBool()) canTap = false;
            break;
        case GameEventType::JumpStart:
        case GameEventType::Dead_Character:
            canTap = false;
            break;
        default:
            break;
    }
}

void AutoPlayer::PressStart() {
    ++runsStarted;
    DataManager::GetData().commonInfo.InitStageInfo();
    QXUtil::SendGameEvent(GameEventType::OnClickButton_GameStart, nullptr);
}

void AutoPlayer::Update() {
    ++frame;
    ++framesInState;
    ++framesSinceLanding;
    if (state == GameState::Init && framesInState == startDelayFrames &&
        (runsStarted == 0 || restartDelayFrames > 0)) {
        PressStart();
        return;
    }
    if (state == GameState::GameOver && restartDelayFrames > 0 &&
        framesInState == restartDelayFrames) {
        // What the game-over screen's play button does.
        QXUtil::SendGameEvent(GameEventType::DeathScene_End, nullptr);
        PressStart();
        return;
    }
    // A tap that did not start a jump (touch still off, or a sticky
    // foothold holding on) is tried again.
    if (!canTap && state == GameState::InPlay_Idle && ++framesSinceTap > 6) canTap = true;
    if (canTap && state == GameState::InPlay_Idle) ChooseAndTap();
}

AutoPlayer::Verdict AutoPlayer::Judge(Item_Foothold& f) {
    const Property kind = f.GetFootholdProperty();
    if (kind == Property::plate_thorn) return Verdict::Never;
    if (kind != Property::plate_fire && kind != Property::plate_sign) return Verdict::Safe;
    FootholdSpecialTrigger* h = VisibleHazard(f, kind);
    if (!h) return Verdict::Safe;
    // Burning flames or a sign that is down are what the player sees.
    const bool shown = kind == Property::plate_fire
                           ? FlamesShown(*h)
                           : h->valueObj && h->valueObj->ActiveInHierarchy();
    const bool was = lastShown.count(&f) ? lastShown[&f] : shown;
    if (shown != was || !lastChangeFrame.count(&f)) lastChangeFrame[&f] = frame;
    lastShown[&f] = shown;
    const int sinceChange = frame - lastChangeFrame[&f];
    if (kind == Property::plate_fire) {
        // Flames burn as long as they are out: leaving as they light means
        // landing in the next dark phase, with time to hop on.
        return shown && sinceChange <= 2 ? Verdict::Safe : Verdict::Wait;
    }
    // A sign stays up a second: leave right after it lifts.
    return !shown && sinceChange <= 60 - kJumpFrames - 12 ? Verdict::Safe : Verdict::Wait;
}

void AutoPlayer::ChooseAndTap() {
    auto* controller = GetHost()->FindObjectOfType<FootholdController>();
    auto* character = GetHost()->FindObjectOfType<Item_Character>();
    if (!controller || !controller->createItemParent || !character) return;
    // Give the landing a frame to settle before the next hop.
    if (framesSinceLanding < 2) return;

    int reach = 300;
    TableManager::Instance()->GetConstraints("character_max_distance", reach, 300);
    const float y = character->GetNode()->LocalPosition().y;

    std::vector<Item_Foothold*> laid;
    controller->createItemParent->GetComponentsInChildren<Item_Foothold>(laid, false);
    Item_Foothold* lowest[3] = {nullptr, nullptr, nullptr};
    for (Item_Foothold* f : laid) {
        const float fy = f->GetLandingPosition().y;
        if (fy <= y + 1.0f || fy - y > static_cast<float>(reach)) continue;
        const int lane = static_cast<int>(LaneOf(f->GetSpawnPosition()));
        if (!lowest[lane] || fy < lowest[lane]->GetLandingPosition().y) lowest[lane] = f;
    }
    // The lowest safe foothold; a hazard in its bad phase is waited out,
    // and a thorn never taken.
    Item_Foothold* best = nullptr;
    for (Item_Foothold* f : lowest) {
        if (f && Judge(*f) == Verdict::Safe &&
            (!best || f->GetLandingPosition().y < best->GetLandingPosition().y))
            best = f;
    }
    if (!best) return;
    // A tap on the screen, as a finger gives it: the touch controller
    // decides whether it counts.
    static const char* const kLaneNames[] = {"left", "center", "right"};
    float x = 0, yTap = 0;
    LaneTapPoint(kLaneNames[static_cast<int>(LaneOf(best->GetSpawnPosition()))],
                 GetHost()->LayoutHeight(), x, yTap);
    GetHost()->GetInput().QueueTap({x, yTap});
    canTap = false;
    framesSinceTap = 0;
}

}  // namespace glumhop::app
