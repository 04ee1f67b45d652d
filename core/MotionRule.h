#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace engine {
class Animation;
}

namespace glumhop {

// How flashes, blinks and pulses play under the player's reduced-motion
// choice (AccessSettings). Every effect that lights up, blinks or shakes
// asks here rather than reading the setting itself, so the limits hold in
// one place: under reduced motion a flash lasts at most half its length, a
// blink runs at most three times a second, soft pulses hold still and
// nothing shakes.
struct MotionRule {
    static constexpr float kCalmFlashShare = 0.5f;
    static constexpr float kCalmMaxBlinkHz = 3.0f;

    // The player's choice, read from the store each time.
    static bool Calm();

    // A flash's length in seconds.
    static float FlashSeconds(float normalSeconds, bool calm);
    static float FlashSeconds(float normalSeconds) { return FlashSeconds(normalSeconds, Calm()); }
    // How far a soft pulse (a breathing frame, a glowing highlight) swings:
    // 0, a steady highlight, when calm.
    static float PulseAmount(float normalAmount, bool calm);
    static float PulseAmount(float normalAmount) { return PulseAmount(normalAmount, Calm()); }
    // Whether an effect that last lit `secondsSinceLast` ago may light again
    // (a lane's tap ripple under quick taps): calm, not within a third of a
    // second, so nothing blinks faster than kCalmMaxBlinkHz. The loops the
    // templates make all blink slower than that as made.
    static bool MayFlashAgain(double secondsSinceLast, bool calm);
    static bool MayFlashAgain(double secondsSinceLast) {
        return MayFlashAgain(secondsSinceLast, Calm());
    }
    // Whether a body or the screen may tremble.
    static bool Shakes(bool calm) { return !calm; }
    static bool Shakes() { return Shakes(Calm()); }

    // One flash of `peak` starting at `start` and gone FlashSeconds(
    // normalSeconds, calm) later: at 0 it is up at once, later it rises in
    // a twentieth of a second (at most a quarter of its length). It is 0
    // before `start` and after its end.
    static engine::AnimationCurve Flash(float start, float peak, float normalSeconds, bool calm);

    // The clip with the curve of its track on (path, property) swapped for
    // `curve` (added when it has none); name, length, wrap and events kept.
    static engine::AnimationClip Retracked(const engine::AnimationClip& clip, std::string_view path,
                                           engine::AnimationClip::Property property,
                                           engine::AnimationCurve curve);

    // Plays the clip `name` on `anim`: the calm variant a CalmClips on the
    // same node keeps under reduced motion, else the clip as made.
    static bool Play(engine::Animation* anim, std::string_view name);
};

// The calm variants of an animation's clips, kept beside it on its node.
// Each variant has its clip's name, so end handlers, IsPlaying and the
// clip's events see one clip whichever plays.
class CalmClips : public engine::Component {
public:
    // Gives `anim` the clip as made and keeps both for MotionRule::Play.
    // The calm variant must carry the same name.
    void Add(engine::Animation& anim, engine::AnimationClip normal, engine::AnimationClip calm);
    // The variant for the setting, or null when `name` has none here.
    std::shared_ptr<const engine::AnimationClip> Variant(std::string_view name, bool calm) const;

private:
    struct Pair {
        std::shared_ptr<const engine::AnimationClip> normal, calm;
    };
    std::vector<Pair> clips_;
};

}  // namespace glumhop
