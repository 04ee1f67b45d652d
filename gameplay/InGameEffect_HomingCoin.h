#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "gameplay/HomingCoinInfo.h"

namespace engine {
class Collider;
}  // namespace engine

namespace glumhop {

// A coin the magnet collected, flying from the foothold to the character.
// Each switch-on starts a flight that re-aims at the character every frame
// and arrives after kFlightSeconds; the coin reports itself once, on contact
// or on arrival, whichever comes first, and switches itself off (back into
// its pool). Positions are local: the coin's parent and the character's
// share one frame.
class InGameEffect_HomingCoin : public engine::Component {
public:
    static constexpr double kFlightSeconds = 0.4;

    HomingCoinInfo mInfo;

    void Init(int uniqueIndex) { mInfo.uniqueIndex = uniqueIndex; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Homing();
    void Hit();
};

}  // namespace glumhop
