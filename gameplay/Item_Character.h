#pragma once

#include <cstdint>

#include "core/GameEventHandler.h"
#include "core/GameState.h"
#include "core/SharedEnums.h"
#include "engine/AnimationCurve.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace engine {
class Animation;
class Collider;
class Node;
class Sprite;
}  // namespace engine

namespace glumhop {

class Item_Foothold;

// The player's character: jumps between footholds (tapped, automatic and the
// hop on a sticky foothold), lands, falls after a miss, dies, carries the
// magnet and comes back on a revive.
class Item_Character : public GameEventHandler {
public:
    using JumpType = glumhop::JumpType;

    // Where a revive puts the character; copied from the foothold controller.
    // Both kept in the game session; a foothold destroyed since reads as null.
    static engine::Ref<Item_Foothold>& reviveFootholdItem();
    // The foothold stood on, or during a targeted jump the one jumped to.
    static engine::Ref<Item_Foothold>& currentGroundedItem();

    Item_Character();

    // Sprite slots and pose objects, wired by the template.
    engine::Sprite* idle1 = nullptr;
    engine::Sprite* idle2 = nullptr;
    engine::Sprite* footIdle = nullptr;
    engine::Sprite* jump1 = nullptr;
    engine::Sprite* footJumpC1 = nullptr;
    engine::Sprite* jump2 = nullptr;
    engine::Sprite* footJumpL = nullptr;
    engine::Sprite* jump3 = nullptr;
    engine::Sprite* footJumpR = nullptr;
    engine::Sprite* fall = nullptr;
    engine::Sprite* footJumpC2 = nullptr;
    engine::Node* characterAction_Idle = nullptr;
    engine::Node* characterAction_Fall = nullptr;
    engine::Node* characterAction_JumpC = nullptr;
    engine::Node* characterAction_JumpR = nullptr;
    engine::Node* characterAction_JumpL = nullptr;
    engine::Node* landingPosition = nullptr;
    engine::AnimationCurve animCurve;
    engine::Node* magnetCollider = nullptr;
    engine::Node* fxJetpack = nullptr;
    engine::Node* fxMagnet = nullptr;
    engine::Node* fxRevive = nullptr;

    // Feedback for the eye only: nothing of the motion, its timing or the bus
    // depends on these. `feedbackAnim` plays the landing squash and each
    // death's moment on the pose objects and the death effects below.
    engine::Animation* feedbackAnim = nullptr;
    engine::Node* fxHitFlash = nullptr;  // thorn: a flash over the body
    engine::Node* fxSoot = nullptr;      // fire: smoke rising off the body
    engine::Node* fxCrack = nullptr;     // broken plank: splinters at the feet
    static constexpr const char* kLandingClip = "character_land";
    static constexpr const char* kDeathClipThorn = "death_thorn";
    static constexpr const char* kDeathClipFire = "death_fire";
    static constexpr const char* kDeathClipBrokenWood = "death_brokenwood";
    static constexpr const char* kDeathClipSign = "death_sign";
    // The death clip of a cause; null for a cause without one.
    static const char* DeathClip(DeadType cause);

    engine::Vec3 targetPosition;
    int characterMaxDistance = 300;
    float springJumpSpeed = 5.5f;
    float trampolineJumpSpeed = 5.5f;
    float jetpackJumpSpeed = 2.0f;
    GameState currentState = GameState::Init;
    bool isFirstMoveEnd = false;
    bool isTargetingMove = false;
    float jumpSpeed = 0.2f;
    float fallingSpeed = 0.05f;
    bool isHitThorn = false;
    bool isOnlyFall = false;
    bool isStickyFoothold = false;
    engine::Vec3 stickyFoothold_originPos;
    bool isAutoJump = false;
    JumpType currentJumpType = JumpType::Normal;
    int stickyEscapeCount = 2;
    int stickyCheckCount = 0;
    int magneticMaxTime = 20;
    bool enableMagnetic = false;
    float magnetTime = 0.0f;

    // A jump to `target`, landing at `targetPos` (a jetpack's goes there even
    // without one); otherwise a full jump's height up, to x `xPos`.
    void Jump(JumpType _jumpType, float xPos, engine::Vec3 targetPos, Item_Foothold* target);
    // Puts the character at `pos` in its initial state for a new run.
    void ResetPosition(engine::Vec3 pos);
    void SetImage();
    void SetCharacterAction(CharacterActionType _type);
    // The character's height: its local position.
    engine::Vec3 GetLandingPosition() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    void LandOn(Item_Foothold* foothold);
    void OnDeadCharacter(DeadType cause);
    void OnChangeState(GameState before, GameState current);
    void OnResurrection();
    void OnEnableMagnetic();
    void FinishFlight();
    // The death moment of a cause: its clip and the body's tint.
    void ShowDeathMoment(DeadType cause);
    // Back to the plain look: scales, offsets, tints and effects of the
    // landing squash and the death moments undone.
    void ClearFeedbackLook();

    // The automatic jumps' duration for a reference length, by jump type.
    float GlideSeconds() const;

    // The jump: its sound, then the flight, then landing or falling.
    engine::Routine ExcuteJump();
    // The tapped jump's flight along its arc.
    engine::Routine ArcFlight(engine::Vec3 from, engine::Vec3 to);
    // The automatic jumps' flight: straight, eased by animCurve.
    engine::Routine GlideFlight(engine::Vec3 from, engine::Vec3 to);
    engine::Routine StickyJump();
    engine::Routine FallingCharacter();
    engine::Routine HitThorn();
    engine::Routine Only_FallingCharacter();
    engine::Routine CheckMagneticTimer();
};

}  // namespace glumhop
