/*
 * Flies a collected coin to the character and reports the hit. Switching the node on starts the
 * Homing routine; contact or the end of the flight calls Hit, which sends the event and switches
 * the node off, and OnDisable then stops the routine. mInfo.isHit is shared by both ways in, so
 * one flight reports once.
 */
#include "gameplay/InGameEffect_HomingCoin.h"

#include <algorithm>

#include "core/EnumNames.h"
#include "core/NodeHelpers.h"
#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/Item_Character.h"
#include "gameplay/PlayerController.h"

namespace glumhop {

namespace {
constexpr const char* kHoming = "Homing";

}  // namespace

void InGameEffect_HomingCoin::OnEnable() {
    mInfo.isActiveItem = true;
    mInfo.isHit = false;
    StartRoutine(kHoming, Homing());
}

void InGameEffect_HomingCoin::OnDisable() {
    mInfo.isActiveItem = false;
    StopAllRoutines();
}

void InGameEffect_HomingCoin::OnTriggerEnter(engine::Collider& other) {
    if (mInfo.isHit || !other.CompareTag(EnumName(TagNames::Character))) return;
    Hit();
}

void InGameEffect_HomingCoin::Hit() {
    // Set before the event and the switch-off, so a contact raised by either finds the coin
    // already spent.
    mInfo.isHit = true;
    QXUtil::Send<GameEventType::HittheHomingCoin>(mInfo.uniqueIndex);
    GetNode()->SetActive(false);
}

engine::Routine InGameEffect_HomingCoin::Homing() {
    engine::Node* node = GetNode();
    const engine::Vec3 from = node->LocalPosition();
    // Summed in double so that 24 frames make the 0.4 s flight exactly.
    const double total = kFlightSeconds;
    double elapsed = 0.0;
    for (;;) {
        // The clamp makes the equality test below certain to be met.
        if (elapsed > total) elapsed = total;
        if (mInfo.isHit) co_return;
        if (elapsed == total) {
            Hit();
            co_return;
        }
        // Without a character there is nothing to aim at: the coin holds.
        if (Item_Character* character = PlayerController::charInstanceObj().Get()) {
            const engine::Vec3 to = character->GetNode()->LocalPosition();
            const float f = static_cast<float>(std::clamp(elapsed / total, 0.0, 1.0));
            // Each frame blends from the fixed start to where the character is now: after 0.2 s
            // the coin is halfway to it.
            node->SetLocalPosition(from + (to - from) * f);
            elapsed += FrameTime(*this);
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace glumhop
