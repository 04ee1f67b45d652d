/*
 * Works out how effects play with and without reduced motion. The timing functions take the choice
 * as an argument, while Play reads it afresh at each call and picks between the two clips a
 * CalmClips holds, so a changed setting applies from the next play.
 */
#include "core/MotionRule.h"

#include <algorithm>

#include "core/AccessSettings.h"
#include "engine/Animation.h"
#include "engine/Node.h"

namespace glumhop {

bool MotionRule::Calm() {
    return AccessSettings::ReducedMotion();
}

float MotionRule::FlashSeconds(float normalSeconds, bool calm) {
    return calm ? normalSeconds * kCalmFlashShare : normalSeconds;
}

bool MotionRule::MayFlashAgain(double secondsSinceLast, bool calm) {
    return !calm || secondsSinceLast >= 1.0 / kCalmMaxBlinkHz;
}

float MotionRule::PulseAmount(float normalAmount, bool calm) {
    return calm ? 0.0f : normalAmount;
}

// With start 1, normalSeconds 0.1 and calm, the length is 0.05 s and the rise 0.0125 s: the curve
// leaves 0 at 1, peaks at 1.0125 and is back to 0 at 1.05.
engine::AnimationCurve MotionRule::Flash(float start, float peak, float normalSeconds, bool calm) {
    const float length = FlashSeconds(normalSeconds, calm);
    engine::AnimationCurve c;
    if (start > 0.0f) {
        c.AddKey(0.0f, 0.0f);
        c.AddKey(start, 0.0f);
        c.AddKey(start + std::min(0.05f, length * 0.25f), peak);
    } else {
        c.AddKey(0.0f, peak);
    }
    c.AddKey(start + length, 0.0f);
    return c;
}

engine::AnimationClip MotionRule::Retracked(const engine::AnimationClip& clip,
                                            std::string_view path,
                                            engine::AnimationClip::Property property,
                                            engine::AnimationCurve curve) {
    engine::AnimationClip out(clip.name, clip.length, clip.wrapMode);
    bool swapped = false;
    // The first matching track takes the new curve in its old place; further tracks on the same
    // path and property are dropped, so they cannot compete with it.
    for (const auto& t : clip.Tracks()) {
        if (t.path == path && t.property == property) {
            if (!swapped) out.AddTrack(t.path, t.property, curve);
            swapped = true;
        } else {
            out.AddTrack(t.path, t.property, t.curve);
        }
    }
    if (!swapped) out.AddTrack(std::string(path), property, std::move(curve));
    for (const auto& e : clip.Events()) out.AddEvent(e.time, e.name, e.callback);
    return out;
}

bool MotionRule::Play(engine::Animation* anim, std::string_view name) {
    if (!anim) return false;
    // A node without CalmClips, or a name it does not hold, plays the clip already on the
    // animation.
    if (const auto* set = anim->GetNode()->GetComponent<CalmClips>())
        if (auto clip = set->Variant(name, Calm())) anim->AddClip(std::move(clip));
    return anim->Play(name);
}

void CalmClips::Add(engine::Animation& anim, engine::AnimationClip normal,
                    engine::AnimationClip calm) {
    // Must come before normal is moved from below. Variant searches by the normal clip's name
    // alone.
    calm.name = normal.name;
    Pair pair{std::make_shared<const engine::AnimationClip>(std::move(normal)),
              std::make_shared<const engine::AnimationClip>(std::move(calm))};
    anim.AddClip(pair.normal);
    clips_.push_back(std::move(pair));
}

std::shared_ptr<const engine::AnimationClip> CalmClips::Variant(std::string_view name,
                                                                bool calm) const {
    for (const Pair& p : clips_)
        if (p.normal->name == name) return calm ? p.calm : p.normal;
    return nullptr;
}

}  // namespace glumhop
