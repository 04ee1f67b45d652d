/*
 * Runs the hazards of a foothold: it times their phases and reports the character's death. SetOn
 * arms the hazard for the kind of foothold laid, SetPlayerGrounded tells it whether the character
 * stands there, and OnTriggerStay or a running routine decides the outcome. Thorn, fire and plank
 * answer to trigger contact and share one gate, isChecking, which the first of them to react shuts
 * for the others until a change to InPlay_Idle opens it again. The sign is decided inside its own
 * routine and does not ask the gate.
 */
#include "gameplay/FootholdSpecialTrigger.h"

#include <algorithm>
#include <cstdio>

#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "data/TableManager.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/Item_Foothold.h"

namespace glumhop {

// FootholdSpecialTrigger's share of the game-wide state.
struct FootholdSpecialTriggerShared {
    bool isChecking = true;
};

bool& FootholdSpecialTrigger::isChecking() {
    return GameSession::Current().Get<FootholdSpecialTriggerShared>().isChecking;
}

namespace {
constexpr const char* kBrokenWoodRoutine = "BrokenWoodTimeChecker";
constexpr const char* kFireRoutine = "FireTimeChecker";
constexpr const char* kSignRoutine = "SignTimeChecker";
}  // namespace

float FootholdSpecialTrigger::FrameTime() const {
    engine::Host* host = GetHost();
    return host ? host->GetTime().deltaTime : 0.0f;
}

void FootholdSpecialTrigger::Awake() {
    // The search starts at the hazard's own node and takes the nearest foothold above it; a
    // parentItem set beforehand is kept.
    for (engine::Node* n = GetNode(); n && !parentItem; n = n->Parent())
        parentItem = n->GetComponent<Item_Foothold>();
    TableManager::Instance()->GetConstraints("wood_broken_time", maxBrokenwoodTime, 0.5f);
    TableManager::Instance()->GetConstraints("fire_reverse_time", reverseTime, 0.3f);
}

void FootholdSpecialTrigger::OnEnable() {
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::Touched);
}

// A switched-off hazard hears no events, so currentState and isCheckStart keep their last values
// until the next ChangeState after it is enabled again.
void FootholdSpecialTrigger::OnDisable() {
    UnregisterGameEvent();
}

void FootholdSpecialTrigger::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::Touched:
            isPlayerGrounded = false;
            // The plank's time does not add up over separate visits: a touch sets it back to zero
            // and ends the countdown.
            brokenwoodStackTime = 0.0f;
            StopRoutine(kBrokenWoodRoutine);
            break;
        case GameEventType::ChangeState: {
            const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
            currentState = info.currentState;
            isCheckStart = currentState == GameState::InPlay_Idle;
            isChecking() = currentState == GameState::InPlay_Idle;
            break;
        }
        default:
            break;
    }
}

// Starts something only when the laid kind matches specialType. Fire and sign drop their old
// routines first, so a foothold laid again begins its cycle afresh; a mismatch leaves running
// routines alone, and SetOff is what ends them.
void FootholdSpecialTrigger::SetOn(Property fhProperty) {
    brokenwoodStackTime = 0.0f;
    if (!GetNode() || !GetNode()->ActiveSelf()) return;
    switch (specialType) {
        case Property::plate_sign:
            if (fhProperty == Property::plate_sign) {
                StopAllRoutines();
                StartRoutine(kSignRoutine, SignTimeChecker());
            }
            break;
        case Property::plate_fire:
            if (fhProperty == Property::plate_fire) {
                StopAllRoutines();
                StartRoutine(kFireRoutine, FireTimeChecker());
            }
            break;
        case Property::plate_brokenwood:
            if (fhProperty == Property::plate_brokenwood && valueObjs.size() >= 2) {
                if (valueObjs[0]) valueObjs[0]->SetActive(true);
                if (valueObjs[1]) valueObjs[1]->SetActive(false);
            }
            break;
        default:
            break;
    }
}

void FootholdSpecialTrigger::OnTriggerStay(engine::Collider& other) {
    if (!isChecking()) return;
    switch (specialType) {
        case Property::plate_fire:
            if (isPlayerGrounded && isFireOn) {
                // The gate shuts before the event goes out, so further contact can't report the
                // same death twice. Stopping the clock leaves isFireOn set, so the fire does not
                // go dark afterwards.
                isChecking() = false;
                isPlayerGrounded = false;
                StopRoutine(kFireRoutine);
                QXUtil::Send<GameEventType::Dead_Character>(DeadType::HittheFire);
            }
            break;
        case Property::plate_brokenwood:
            if (isPlayerGrounded) {
                // Contact repeats while the character stands here; the shut gate keeps the
                // countdown from being started again.
                isChecking() = false;
                StartRoutine(kBrokenWoodRoutine, BrokenWoodTimeChecker());
            }
            break;
        case Property::plate_thorn:
            if (isCheckStart && isPlayerGrounded &&
                other.CompareTag(EnumName(TagNames::Character))) {
                isChecking() = false;
                isCheckStart = false;
                isPlayerGrounded = false;
                QXUtil::Send<GameEventType::Dead_Character>(DeadType::HittheThorn);
            }
            break;
        default:
            break;
    }
}

engine::Routine FootholdSpecialTrigger::BrokenWoodTimeChecker() {
    for (;;) {
        // The frame in which the countdown starts already counts. With a limit of 0.5 and frames
        // of 0.25 s the plank gives way on the second pass.
        brokenwoodStackTime += FrameTime();
        if (brokenwoodStackTime >= maxBrokenwoodTime) {
            isPlayerGrounded = false;
            QXUtil::Send<GameEventType::Dead_Character>(DeadType::ThrowtheBrokenWood);
            if (parentItem) parentItem->StopAllRoutines();
            if (valueObjs.size() >= 2) {
                if (valueObjs[0]) valueObjs[0]->SetActive(false);
                if (valueObjs[1]) valueObjs[1]->SetActive(true);
            }
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void FootholdSpecialTrigger::StartFlames(bool isOn) {
    for (std::size_t i = 0; i < valueObjs.size(); ++i) {
        if (!valueObjs[i]) continue;
        // One routine per flame, named so a later phase replaces it. The
        // name is built on the stack: StartRoutine copies it into storage
        // of its own before the routine runs.
        char name[32];
        const int length = std::snprintf(name, sizeof name, "FireSizeChange_%zu", i);
        StartRoutine(std::string_view(name, static_cast<std::size_t>(length)),
                     FireSizeChange(valueObjs[i], isOn));
    }
}

// s climbs while lit and falls while dark, and the strict tests flip it just outside 0 and
// reverseTime. After the opening shrink s is 0, so one frame takes it below 0 and the next pass
// lights the fire; from then on lit and dark phases last about reverseTime each, 0.3 s by default.
engine::Routine FootholdSpecialTrigger::FireTimeChecker() {
    float s = 0.0f;
    isFireOn = false;
    if (!valueObjs.empty()) {
        StartFlames(false);
        co_await engine::Seconds{fireSizeChangeTime};
    }
    for (;;) {
        if (isFireOn && s > reverseTime) {
            s = reverseTime;
            isFireOn = false;
            StartFlames(false);
        } else if (!isFireOn && s < 0.0f) {
            s = 0.0f;
            isFireOn = true;
            StartFlames(true);
        }
        s += isFireOn ? FrameTime() : -FrameTime();
        co_await engine::NextFrame{};
    }
}

engine::Routine FootholdSpecialTrigger::FireSizeChange(engine::Node* node, bool isOn) {
    const float d = fireSizeChangeTime;
    float e = 0.0f;
    // The start size follows from the direction and is not read from the node: at 0.025 s of 0.05
    // the scale is 0.5 either way. A duration of 0 gives the final size at once.
    const engine::Vec3 from = isOn ? engine::Vec3{} : engine::Vec3::One();
    const engine::Vec3 to = isOn ? engine::Vec3::One() : engine::Vec3{};
    for (;;) {
        if (e >= d) e = d;
        const float t = d > 0.0f ? std::clamp(e / d, 0.0f, 1.0f) : 1.0f;
        node->SetLocalScale(from + (to - from) * t);
        if (e >= d) co_return;
        e += FrameTime();
        co_await engine::NextFrame{};
    }
}

// The first pass takes s to 0 or below and sets `down`, which shows from the second pass; each
// phase then lasts about `phase` seconds. A grounded character is caught in the first pass that
// finds the sign down, and the routine ends there with the hazard node still shown.
engine::Routine FootholdSpecialTrigger::SignTimeChecker() {
    float phase = 1.0f;
    TableManager::Instance()->GetConstraints("sign_reverse_time", phase, 1.0f);
    float s = 0.0f;
    bool down = false;
    for (;;) {
        if (valueObj && valueObj->ActiveSelf() != down) valueObj->SetActive(down);
        if (isPlayerGrounded && down) {
            isPlayerGrounded = false;
            QXUtil::Send<GameEventType::Dead_Character>(DeadType::ThrowtheSign);
            co_return;
        }
        s += down ? FrameTime() : -FrameTime();
        if (down && s >= phase) {
            s = phase;
            down = false;
        } else if (!down && s <= 0.0f) {
            s = 0.0f;
            down = true;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace glumhop
