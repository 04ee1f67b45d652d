#pragma once

#include <vector>

namespace engine {

// A value over time: keyframes joined by cubic Hermite segments. Before the
// first key and after the last one the curve holds the end values exactly, so
// eased motion on [0, 1] starts and lands where it should.
class AnimationCurve {
public:
    // Tangents are slopes (value per second). An infinite tangent on either
    // side of a segment holds the left key's value until the next key.
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Starts and ends at rest (zero tangents): smoothstep between the keys.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value from t0 to t1 (and, clamped, everywhere).
    static AnimationCurve Constant(float t0, float t1, float value);

    // Inserts in time order and returns the key's index. A key at the time of
    // an existing one replaces it, so the curve stays a function of time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // Time of the first and last key (0 without keys).
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // 0 without keys, the key's value with one.
    float Evaluate(float t) const;
    // The value of the last key at or before t (the first key's before it),
    // for tracks that switch rather than blend.
    float EvaluateStep(float t) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
