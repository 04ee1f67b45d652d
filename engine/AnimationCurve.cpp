/*
 * Builds keyframed curves and samples them. The constructor and the factories all go through
 * AddKey, which keeps keys_ ordered by time; both samplers rely on that order for their binary
 * searches. Evaluate blends the two keys around a time, while EvaluateStep takes the left one
 * unchanged.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With t0 == t1 the slope falls back to 0 instead of dividing by zero, and the second AddKey
    // replaces the first key, leaving v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    AnimationCurve c;
    c.AddKey({t0, v0, slope, slope});
    c.AddKey({t1, v1, slope, slope});
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.AddKey({t0, v0, 0.0f, 0.0f});
    c.AddKey({t1, v1, 0.0f, 0.0f});
    return c;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    AnimationCurve c;
    c.AddKey({t0, value, 0.0f, 0.0f});
    c.AddKey({t1, value, 0.0f, 0.0f});
    return c;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, which is either the key to overwrite or
    // the insertion point: with keys at 0 and 2, a key at 1 gets index 1.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // Written so that NaN lands on the first key instead of an empty range.
    if (!(t > first.time)) return first.value;
    if (t >= last.time) return last.value;

    // The clamps above leave t strictly between the first and last times, so next and the key
    // before it both exist.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    // Double precision keeps straight lines straight to the last float bit.
    const double span = static_cast<double>(k1.time) - k0.time;
    const double s = (static_cast<double>(t) - k0.time) / span;
    const double s2 = s * s;
    const double s3 = s2 * s;
    // Hermite weights, at s = 0.5 equal to 0.5, 0.125, 0.5 and -0.125. Tangents are slopes over
    // time, so span rescales them to s.
    const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
    const double h10 = s3 - 2.0 * s2 + s;
    const double h01 = -2.0 * s3 + 3.0 * s2;
    const double h11 = s3 - s2;
    const double v =
        h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
    return static_cast<float>(v);
}

float AnimationCurve::EvaluateStep(float t) const {
    if (keys_.empty()) return 0.0f;
    // Also catches NaN, for which the search would end on the last key.
    if (!(t >= keys_.front().time)) return keys_.front().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float x, const Keyframe& k) { return x < k.time; });
    return (next - 1)->value;
}

}  // namespace engine
