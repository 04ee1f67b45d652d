/*
 * Moves the character through its jumps, landings, falls, death and revival, with a routine for
 * each kind of motion. Jump picks the end point and starts ExcuteJump, which runs an arc or a
 * glide to its end; FinishFlight then lands on the target foothold or starts the fall. Landing
 * sends OnGroundedCharacter, and the change from jumping to idle decides on an automatic jump.
 * Trigger contact covers the dead zone and footholds met after a flight, and game events bring
 * death, revival, items and state. The foothold slots live in the game session and are cleared
 * with the character.
 */
#include "gameplay/Item_Character.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CommonInfo.h"
#include "core/EnumNames.h"
#include "core/GameSession.h"
#include "core/MotionRule.h"
#include "core/NodeHelpers.h"
#include "core/QXUtil.h"
#include "core/SoundKeys.h"
#include "data/DataManager.h"
#include "data/TableEnums.h"
#include "data/TableManager.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Foothold.h"

namespace glumhop {

// Item_Character's share of the game-wide state.
struct Item_CharacterShared {
    engine::Ref<Item_Foothold> reviveFootholdItem;
    // The foothold stood on; during a targeted jump it already holds the one flown to, and
    // FinishFlight lands on it.
    engine::Ref<Item_Foothold> currentGroundedItem;
};

engine::Ref<Item_Foothold>& Item_Character::reviveFootholdItem() {
    return GameSession::Current().Get<Item_CharacterShared>().reviveFootholdItem;
}

engine::Ref<Item_Foothold>& Item_Character::currentGroundedItem() {
    return GameSession::Current().Get<Item_CharacterShared>().currentGroundedItem;
}

namespace {

constexpr const char* kExcuteJump = "ExcuteJump";
constexpr const char* kStickyJump = "StickyJump";
constexpr const char* kFallingCharacter = "FallingCharacter";
constexpr const char* kHitThorn = "HitThorn";
constexpr const char* kOnlyFalling = "Only_FallingCharacter";
constexpr const char* kMagneticTimer = "CheckMagneticTimer";


void PlaySound(std::string_view key) {
    QXUtil::Send<GameEventType::PlaySound>(key);
}

void StopSound(std::string_view key) {
    QXUtil::Send<GameEventType::StopSound>(key);
}


Property PropertyOf(const Item_Foothold* foothold) {
    return foothold ? foothold->GetFootholdProperty() : Property::Invalid;
}

// The tapped jump's path: a parabola whose apex lies `height` above the start
// and is reached after `apexTime` seconds; it reaches `to` after `duration`.
struct JumpArc {
    JumpArc(engine::Vec3 from_, engine::Vec3 to, float height, float apexTime) : from(from_) {
        // With a height of 300 and an apex time of 0.2, g is 15000 and v is 3000. A target level
        // with the start gives root 6000 and a duration of 0.4; one 300 higher gives root 0 and
        // 0.2, the apex itself.
        g = 2.0f * height / (apexTime * apexTime);
        v = std::sqrt(2.0f * g * height);
        // Of the two times at which the parabola passes the target's height, the later one is
        // taken, so the character comes down onto it.
        float root = std::sqrt((-2.0f * v) * (-2.0f * v) - 8.0f * g * (to.y - from.y));
        if (std::isnan(root)) root = 0.0f;  // end point above the apex: stop at the apex time
        duration = (root + 2.0f * v) / (2.0f * g);
        vx = (to.x - from.x) / duration;
    }
    engine::Vec3 At(float t) const {
        return {from.x + vx * t, from.y + v * t - g * t * t / 2.0f, 0.0f};
    }
    engine::Vec3 from;
    float g = 0.0f, v = 0.0f, vx = 0.0f, duration = 0.0f;
};

}  // namespace

Item_Character::Item_Character() = default;

void Item_Character::Awake() {
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::Dead_Character);
    RegisterGameEvent(GameEventType::Update_CharacterIndex);
    RegisterGameEvent(GameEventType::Resurrection_Character);
    RegisterGameEvent(GameEventType::Enable_Magnetic);
    RegisterGameEvent(GameEventType::Complete_CheckedReviveFoothold);
    RegisterGameEvent(GameEventType::GetItem_Foothold);

    SetActiveIf(fxJetpack, false);
    SetActiveIf(fxMagnet, false);
    SetActiveIf(fxRevive, false);

    TableManager* tables = TableManager::Instance();
    tables->GetConstraints("character_max_distance", characterMaxDistance, 300);
    tables->GetConstraints("jump_speed", jumpSpeed, 0.2f);
    tables->GetConstraints("spring_jump_speed", springJumpSpeed, 5.5f);
    tables->GetConstraints("trampoline_jump_speed", trampolineJumpSpeed, 5.5f);
    tables->GetConstraints("jetpack_jump_speed", jetpackJumpSpeed, 2.0f);
    tables->GetConstraints("sticky_escape_count", stickyEscapeCount, 2);
    tables->GetConstraints("magnetic_max_time", magneticMaxTime, 20);
}

void Item_Character::Start() {
    SetImage();
}

void Item_Character::OnDestroy() {
    // Both slots point into the foothold pool, which goes with the scene.
    currentGroundedItem() = nullptr;
    reviveFootholdItem() = nullptr;
    GameEventHandler::OnDestroy();
}

engine::Vec3 Item_Character::GetLandingPosition() const {
    return GetNode() ? GetNode()->LocalPosition() : engine::Vec3{};
}

// With a target the flight ends at targetPos and lands; a Normal jump without one aims at xPos,
// one full jump higher, and then falls. A type other than Normal glides instead of following the
// arc. Calls while the character stands on thorns start no jump.
void Item_Character::Jump(JumpType _jumpType, float xPos, engine::Vec3 targetPos,
                          Item_Foothold* target) {
    currentJumpType = _jumpType;
    isAutoJump = _jumpType != JumpType::Normal;
    if (PropertyOf(currentGroundedItem().Get()) == Property::plate_thorn) return;

    currentGroundedItem() = nullptr;
    isOnlyFall = false;
    isFirstMoveEnd = false;
    // A jetpack flight counts as targeted even without a foothold: FallingCharacter then ends at
    // once, and the character stays at the end point until it touches a foothold or something else
    // moves it.
    isTargetingMove = target != nullptr || _jumpType == JumpType::Jetpack;

    if (isStickyFoothold) {
        ++stickyCheckCount;
        // With an escape count of 2, the first tap gives a hop on the spot and the second takes
        // off. The old hop is stopped before a new one starts, so quick taps run one hop at a
        // time.
        if (stickyCheckCount < stickyEscapeCount) {
            StopRoutine(kStickyJump);
            StartRoutine(kStickyJump, StickyJump());
            return;
        }
        // The last hop must not go on under the escape: it would pull the
        // character back down and show the idle pose in mid-air.
        StopRoutine(kStickyJump);
        isStickyFoothold = false;
    }
    stickyCheckCount = 0;
    // A quick tap cuts the landing squash short: take off at full size.
    if (feedbackAnim && feedbackAnim->IsPlaying(kLandingClip)) ClearFeedbackLook();

    const engine::Vec3 here = GetLandingPosition();
    engine::Vec3 end;
    if (isTargetingMove) {
        currentGroundedItem() = target;
        end = targetPos;
    } else {
        // The end lies exactly at the apex height of the arc, so a tapped free jump stops at its
        // top, after jumpSpeed seconds, before the fall begins.
        end = {xPos, here.y + static_cast<float>(characterMaxDistance), 0.0f};
    }

    const float feet = (landingPosition ? landingPosition->LocalPosition().x : 0.0f) + here.x;
    if (feet < end.x)
        SetCharacterAction(CharacterActionType::JUMP_RIGHT);
    else if (feet > end.x)
        SetCharacterAction(CharacterActionType::JUMP_LEFT);
    else
        SetCharacterAction(CharacterActionType::JUMP_CENTER);

    targetPosition = end;
    QXUtil::Send<GameEventType::JumpStart>(end.y);
    StartRoutine(kExcuteJump, ExcuteJump());
}

// Awaiting the flight holds FinishFlight back until the last step is done. If the routine is
// stopped on the way, no landing or fall follows from it.
engine::Routine Item_Character::ExcuteJump() {
    PlaySound(sound_key::kJump);
    const engine::Vec3 from = GetNode()->LocalPosition();
    engine::Routine flight =
        isAutoJump ? GlideFlight(from, targetPosition) : ArcFlight(from, targetPosition);
    co_await flight;
    FinishFlight();
}

engine::Routine Item_Character::ArcFlight(engine::Vec3 from, engine::Vec3 to) {
    engine::Node* node = GetNode();
    const JumpArc arc(from, to, static_cast<float>(characterMaxDistance), jumpSpeed);
    // Summed in double so that whole frames add up to the stated durations.
    double stackTime = 0.0;
    node->SetLocalPosition(arc.At(0.0f));
    co_await engine::NextFrame{};
    while (stackTime < static_cast<double>(arc.duration)) {
        stackTime += FrameTime(*this);
        node->SetLocalPosition(arc.At(static_cast<float>(stackTime)));
        co_await engine::NextFrame{};
    }
    // The last step can run past the arc's duration, and an end above the apex is not on the arc
    // at all; this puts the character exactly on the target.
    node->SetLocalPosition(to);
}

// The table values are factors of jumpSpeed, not seconds: 5.5 with a jumpSpeed of 0.2 makes 1.1 s,
// and the jetpack's 2.0 makes 0.4 s.
float Item_Character::GlideSeconds() const {
    switch (currentJumpType) {
        case JumpType::Jetpack:
            return jetpackJumpSpeed * jumpSpeed;
        case JumpType::Trampoline:
            return trampolineJumpSpeed * jumpSpeed;
        case JumpType::Spring:
            return springJumpSpeed * jumpSpeed;
        case JumpType::Normal:
            break;
    }
    return jumpSpeed;
}

engine::Routine Item_Character::GlideFlight(engine::Vec3 from, engine::Vec3 to) {
    engine::Node* node = GetNode();
    // A jump as long as this diagonal (from one side lane to the other, a
    // full jump high) takes GlideSeconds; a shorter one takes less.
    const float maxDistance = static_cast<float>(characterMaxDistance);
    const double reference =
        std::sqrt((2.0f * CommonInfo::LEFT_POSITION) * (2.0f * CommonInfo::LEFT_POSITION) +
                  (0.0f - maxDistance) * (0.0f - maxDistance));
    const double distance = (from - to).Magnitude();
    // Progress is scaled by reference / distance, so the average speed is the same for short and
    // long glides: at half the reference distance, stackValue grows twice as fast and the flight
    // takes half of GlideSeconds.
    const double duration = GlideSeconds();
    if (currentJumpType == JumpType::Jetpack) SetActiveIf(fxJetpack, true);
    double stackValue = 0.0;
    auto step = [&] {
        // The clamp lands on duration exactly; the loop's != test relies on it.
        if (stackValue >= duration) stackValue = duration;
        const float f =
            std::clamp(animCurve.Evaluate(static_cast<float>(stackValue / duration)), 0.0f, 1.0f);
        node->SetLocalPosition(from + (to - from) * f);
    };
    step();
    co_await engine::NextFrame{};
    while (stackValue != duration) {
        // No distance to cover: done at once. Dividing by it would give an
        // infinite step, and a paused frame (0 x infinity) would give NaN.
        if (distance > 0.0)
            stackValue += static_cast<double>(FrameTime(*this)) * reference / distance;
        else
            stackValue = duration;
        step();
        co_await engine::NextFrame{};
    }
    if (fxJetpack && fxJetpack->ActiveSelf()) fxJetpack->SetActive(false);
}

void Item_Character::FinishFlight() {
    // Set before the branch: FallingCharacter checks it and would end at once without it.
    isFirstMoveEnd = true;
    if (!currentGroundedItem()) {
        StartRoutine(kFallingCharacter, FallingCharacter());
        return;
    }
    LandOn(currentGroundedItem().Get());
}

// Reached from the end of a flight and from foothold contact, so it sets what a landing needs by
// itself. The foothold must not be null. The event goes last, when the sticky state and
// currentGroundedItem already describe the new foothold.
void Item_Character::LandOn(Item_Foothold* foothold) {
    SetCharacterAction(CharacterActionType::IDLE);
    if (feedbackAnim) feedbackAnim->Play(kLandingClip);
    foothold->SetGrounded();
    isStickyFoothold = foothold->GetFootholdProperty() == Property::plate_sticky;
    // Sticky hops start from this spot, not from the current position, so a hop cut short by the
    // next tap can't lift the character step by step.
    stickyFoothold_originPos = GetLandingPosition();
    currentGroundedItem() = foothold;
    QXUtil::Send<GameEventType::OnGroundedCharacter>(foothold->GetNumber());
}

engine::Routine Item_Character::StickyJump() {
    QXUtil::Send<GameEventType::Sticky_Jumped>();
    SetCharacterAction(CharacterActionType::FALL);
    engine::Node* node = GetNode();
    const engine::Vec3 from = stickyFoothold_originPos;
    const engine::Vec3 to = from + engine::Vec3{0.0f, 30.0f, 0.0f};
    constexpr float top = 0.5f;
    float s = 0.0f;
    bool goingDown = false;
    while (true) {
        node->SetLocalPosition(from + (to - from) * std::clamp(s / top, 0.0f, 1.0f));
        if (goingDown && s == 0.0f) {
            SetCharacterAction(CharacterActionType::IDLE);
            co_return;
        }
        // s runs to 0.5 and back at 5 per second, so the hop rises 30 units in 0.1 s and takes 0.1
        // s to come down.
        s += FrameTime(*this) * (goingDown ? -5.0f : 5.0f);
        if (!goingDown && s >= top) {
            s = top;
            goingDown = true;
        } else if (goingDown && s <= 0.0f) {
            // Set to exactly 0, which the == test in the next pass needs; that pass first puts the
            // node back at its origin.
            s = 0.0f;
        }
        co_await engine::NextFrame{};
    }
}

// Follows a free jump. The fall has no end of its own: footholds don't catch it, since
// OnTriggerEnter wants a targeted move, so it runs until the routine is stopped, as contact with
// the dead zone does. The step is a fixed distance per frame, not per second.
engine::Routine Item_Character::FallingCharacter() {
    if (isTargetingMove || !isFirstMoveEnd) co_return;
    PlaySound(sound_key::kFall);
    SetCharacterAction(CharacterActionType::IDLE);
    while (true) {
        GetNode()->Translate({0.0f, -fallingSpeed, 0.0f});
        co_await engine::NextFrame{};
    }
}

engine::Routine Item_Character::Only_FallingCharacter() {
    // Makes OnTriggerEnter pass over footholds on the way down; the dead zone is tested earlier
    // and still counts.
    isOnlyFall = true;
    PlaySound(sound_key::kFall);
    SetCharacterAction(CharacterActionType::FALL);
    while (true) {
        GetNode()->Translate({0.0f, -fallingSpeed, 0.0f});
        co_await engine::NextFrame{};
    }
}

engine::Routine Item_Character::HitThorn() {
    SetCharacterAction(CharacterActionType::FALL);
    co_await engine::Seconds{0.5};
    PlaySound(sound_key::kFall);
    // The speed is a distance per frame that loses the frame's seconds each time. From 0.1 at 60
    // frames a second the body rises for about six frames, then falls faster and faster.
    float speed = 0.1f;
    const engine::Vec3 direction{0.0f, 1.0f, 0.0f};
    GetNode()->Translate(direction * speed);
    co_await engine::NextFrame{};
    while (true) {
        speed -= FrameTime(*this);
        GetNode()->Translate(direction * speed);
        co_await engine::NextFrame{};
    }
}

engine::Routine Item_Character::CheckMagneticTimer() {
    StopSound(sound_key::kMagnetLoop);
    PlaySound(sound_key::kMagnetLoop);
    enableMagnetic = true;
    SetActiveIf(magnetCollider, true);
    SetActiveIf(fxMagnet, true);
    while (magnetTime <= static_cast<float>(magneticMaxTime)) {
        magnetTime += FrameTime(*this);
        co_await engine::NextFrame{};
    }
    enableMagnetic = false;
    SetActiveIf(magnetCollider, false);
    SetActiveIf(fxMagnet, false);
    StopSound(sound_key::kMagnetLoop);
}

void Item_Character::OnTriggerEnter(engine::Collider& other) {
    // Comes before the thorn and fall checks, because a character already dying must still stop
    // and report when it reaches the dead zone.
    if (other.CompareTag(EnumName(TagNames::DeadZone))) {
        currentGroundedItem() = nullptr;
        StopAllRoutines();
        QXUtil::Send<GameEventType::Dead_Character>(DeadType::DeadZone);
        return;
    }
    if (isHitThorn || isOnlyFall) return;
    if (!other.CompareTag(EnumName(TagNames::Foothold)) ||
        currentState != GameState::InPlay_Jumping)
        return;
    auto* foothold = other.GetComponent<Item_Foothold>();
    // Contact during the flight itself is ignored, or passing a foothold would cut the jump short;
    // a free jump is not caught at all.
    if (!foothold || !isFirstMoveEnd || !isTargetingMove) return;
    LandOn(foothold);
}

void Item_Character::ResetPosition(engine::Vec3 pos) {
    // Routines go first: a flight left running would write its own position over the new one in
    // the next frame.
    StopAllRoutines();
    GetNode()->SetLocalPosition(pos);
    isFirstMoveEnd = false;
    isHitThorn = false;
    isStickyFoothold = false;
    stickyCheckCount = 0;
    reviveFootholdItem() = nullptr;
    currentGroundedItem() = nullptr;
    SetActiveIf(magnetCollider, false);
    SetActiveIf(fxJetpack, false);
    SetActiveIf(fxMagnet, false);
    SetActiveIf(fxRevive, false);
    ClearFeedbackLook();
    SetCharacterAction(CharacterActionType::IDLE);
    currentJumpType = JumpType::Normal;
    QXUtil::Send<GameEventType::Reset_Character>();
}

void Item_Character::SetImage() {
    const int index = DataManager::GetData().characterInfo.currentCharacter;
    TableManager* tables = TableManager::Instance();
    auto row = tables->GetCharacterList(index);
    // An index without a row falls back to the first character. With an empty table the sprites
    // stay as they are and only the pose is set.
    if (!row && tables->GetData() && !tables->GetData()->character_list.empty())
        row = tables->GetData()->character_list.front();
    if (row) {
        const std::string_view atlas = EnumName(row->char_atlas_name);
        auto change = [&](engine::Sprite* slot, CharacterSpriteName name) {
            QXUtil::ChangeSprite(slot, atlas, QXUtil::ToCharacterSpriteName(*row, name));
        };
        change(idle1, CharacterSpriteName::Idle_1);
        change(idle2, CharacterSpriteName::Idle_2);
        change(footIdle, CharacterSpriteName::Foot_Idle);
        change(jump1, CharacterSpriteName::Jump);
        change(footJumpC1, CharacterSpriteName::Foot_Jump_C);
        change(jump2, CharacterSpriteName::Jump);
        change(footJumpL, CharacterSpriteName::Foot_Jump_L);
        change(jump3, CharacterSpriteName::Jump);
        change(footJumpR, CharacterSpriteName::Foot_Jump_R);
        change(fall, CharacterSpriteName::Fall);
        change(footJumpC2, CharacterSpriteName::Foot_Jump_C);
    }
    SetCharacterAction(CharacterActionType::IDLE);
}

void Item_Character::SetCharacterAction(CharacterActionType _type) {
    SetActiveIf(characterAction_Idle, _type == CharacterActionType::IDLE);
    SetActiveIf(characterAction_Fall, _type == CharacterActionType::FALL);
    SetActiveIf(characterAction_JumpC, _type == CharacterActionType::JUMP_CENTER);
    SetActiveIf(characterAction_JumpR, _type == CharacterActionType::JUMP_RIGHT);
    SetActiveIf(characterAction_JumpL, _type == CharacterActionType::JUMP_LEFT);
}

void Item_Character::OnDeadCharacter(DeadType cause) {
    // Stopping the routines also stops CheckMagneticTimer before it can silence its own loop, so
    // that happens here.
    if (enableMagnetic) StopSound(sound_key::kMagnetLoop);
    switch (cause) {
        case DeadType::ThrowtheBrokenWood:
        case DeadType::ThrowtheSign:
            StopAllRoutines();
            StartRoutine(kOnlyFalling, Only_FallingCharacter());
            ShowDeathMoment(cause);
            break;
        case DeadType::HittheThorn:
        case DeadType::HittheFire:
            // Fire shares the thorn's motion and flag; the flag makes OnTriggerEnter ignore
            // footholds until a reset or revival clears it.
            isHitThorn = true;
            StopAllRoutines();
            StartRoutine(kHitThorn, HitThorn());
            ShowDeathMoment(cause);
            break;
        default:
            break;
    }
}

const char* Item_Character::DeathClip(DeadType cause) {
    switch (cause) {
        case DeadType::HittheThorn:
            return kDeathClipThorn;
        case DeadType::HittheFire:
            return kDeathClipFire;
        case DeadType::ThrowtheBrokenWood:
            return kDeathClipBrokenWood;
        case DeadType::ThrowtheSign:
            return kDeathClipSign;
        default:
            return nullptr;
    }
}

namespace {
// Thorns leave the body flushed, fire leaves it sooty.
constexpr engine::Color kHurtTint{1.0f, 0.55f, 0.55f, 1.0f};
constexpr engine::Color kSootTint{0.38f, 0.34f, 0.32f, 1.0f};
}  // namespace

void Item_Character::ShowDeathMoment(DeadType cause) {
    // Must come before the tint and the clip, since it whitens the sprites and stops the
    // animation.
    ClearFeedbackLook();
    if (cause == DeadType::HittheThorn || cause == DeadType::HittheFire) {
        const engine::Color tint = cause == DeadType::HittheThorn ? kHurtTint : kSootTint;
        for (engine::Sprite* s : {fall, footJumpC2})
            if (s) s->color = tint;
    }
    const char* clip = DeathClip(cause);
    if (feedbackAnim && clip) MotionRule::Play(feedbackAnim, clip);
}

// A clip stopped midway can leave a pose scaled, shifted or tinted, so each of these is put back
// by hand.
void Item_Character::ClearFeedbackLook() {
    if (feedbackAnim) feedbackAnim->Stop();
    for (engine::Node* pose : {characterAction_Idle, characterAction_Fall, characterAction_JumpC,
                               characterAction_JumpR, characterAction_JumpL}) {
        if (!pose) continue;
        pose->SetLocalScale(engine::Vec3::One());
        pose->SetLocalPosition({});
    }
    for (engine::Sprite* s : {fall, footJumpC2})
        if (s) s->color = engine::Color::White();
    for (engine::Node* fx : {fxHitFlash, fxSoot, fxCrack}) SetActiveIf(fx, false);
}

void Item_Character::OnChangeState(GameState before, GameState current) {
    currentState = current;
    // Only the change from jumping to idle counts as a landing; other ways into idle must not
    // launch an automatic jump.
    if (before != GameState::InPlay_Jumping || current != GameState::InPlay_Idle) return;
    const Property property = PropertyOf(currentGroundedItem().Get());
    if (property == Property::plate_spring || property == Property::plate_trampoline) {
        const bool spring = property == Property::plate_spring;
        // The same variable is the result and the default handed in: 5 for springs, 10 for
        // trampolines.
        int passCount = spring ? 5 : 10;
        TableManager::Instance()->GetConstraints(
            spring ? "spring_pass_count" : "trampoline_pass_count", passCount, passCount);
        PlaySound(sound_key::kSpring);
        QXUtil::Send<GameEventType::Auto_Jump>(true, passCount,
                                               spring ? JumpType::Spring : JumpType::Trampoline);
        return;
    }
    QXUtil::Send<GameEventType::Auto_Jump>(false, 0, JumpType::Normal);
}

void Item_Character::OnEnableMagnetic() {
    // A second magnet starts the full time again; what was left of the first is not added.
    magnetTime = 0.0f;
    StopRoutine(kMagneticTimer);
    StartRoutine(kMagneticTimer, CheckMagneticTimer());
}

void Item_Character::OnResurrection() {
    // Without a revive foothold nothing changes and no completion event is sent.
    // Complete_CheckedReviveFoothold fills the slot, so it has to come first.
    if (!reviveFootholdItem()) return;
    StopAllRoutines();
    ClearFeedbackLook();
    PlaySound(sound_key::kRevive);
    StopSound(sound_key::kMagnetLoop);
    enableMagnetic = false;
    SetActiveIf(magnetCollider, false);
    SetActiveIf(fxMagnet, false);
    // Both flags must be cleared, or OnTriggerEnter would go on ignoring footholds after the
    // revival.
    isHitThorn = false;
    isOnlyFall = false;
    isStickyFoothold = false;
    stickyCheckCount = 0;
    GetNode()->SetLocalPosition(reviveFootholdItem()->GetLandingPosition());
    SetCharacterAction(CharacterActionType::IDLE);
    currentGroundedItem() = reviveFootholdItem();
    reviveFootholdItem()->SetGrounded();
    SetActiveIf(fxRevive, false);
    SetActiveIf(fxRevive, true);
    DataManager::GetData().commonInfo.CharacterRevive();
    QXUtil::Send<GameEventType::CheckNextItem>();
    QXUtil::Send<GameEventType::Revive_Character_SetComplete>();
}

void Item_Character::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState: {
            const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
            OnChangeState(info.beforeState, info.currentState);
            break;
        }
        case GameEventType::Dead_Character:
            OnDeadCharacter(std::get<0>(ReadEventArgs<GameEventType::Dead_Character>(ge)));
            break;
        case GameEventType::Update_CharacterIndex:
            SetImage();
            break;
        case GameEventType::Resurrection_Character:
            OnResurrection();
            break;
        case GameEventType::Enable_Magnetic:
            OnEnableMagnetic();
            break;
        case GameEventType::Complete_CheckedReviveFoothold:
            reviveFootholdItem() = FootholdController::reviveFootholdItem();
            break;
        case GameEventType::GetItem_Foothold:
            switch (std::get<0>(ReadEventArgs<GameEventType::GetItem_Foothold>(ge))) {
                case RespawnItemType::JETPACK:
                    QXUtil::Send<GameEventType::Enable_JetPack>();
                    break;
                case RespawnItemType::MAGNET:
                    // Comes back to this handler as Enable_Magnetic, so the magnet starts by the
                    // same path whoever asks for it.
                    QXUtil::Send<GameEventType::Enable_Magnetic>();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace glumhop
