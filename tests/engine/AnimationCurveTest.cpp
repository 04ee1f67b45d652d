/*
 * Checks how a curve turns a list of keys into values: by Hermite blending in Evaluate and by
 * holding the left key in EvaluateStep. Curves come either from the Linear, EaseInOut and Constant
 * factories or from keys added by hand, and each test compares samples with numbers worked out
 * from the formula. Times outside the keys are expected to give the nearest end value.
 */
#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine {
namespace {

struct CurveCase {
    std::string name;
    AnimationCurve curve;
    float t;
    float expected;
};

TEST(AnimationCurveTest, LinearAndEaseInOutValues) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 10.0f);
    // Starts away from time 0 and falls by 2 per unit, so a missing time offset or a wrong sign
    // shows up: at 3.0 it gives 1 - 2 = -1, at 2.5 it gives 1 - 1 = 0.
    const AnimationCurve offset = AnimationCurve::Linear(2.0f, 1.0f, 4.0f, -3.0f);
    const CurveCase cases[] = {
        {"linear before", linear, -1.0f, 0.0f},
        {"linear quarter", linear, 0.25f, 2.5f},
        {"linear half", linear, 0.5f, 5.0f},
        {"linear three quarters", linear, 0.75f, 7.5f},
        {"linear after", linear, 3.0f, 10.0f},
        // Smoothstep: 3s^2 - 2s^3.
        {"ease quarter", ease, 0.25f, 1.5625f},
        {"ease half", ease, 0.5f, 5.0f},
        {"ease three quarters", ease, 0.75f, 8.4375f},
        {"ease after", ease, 1.5f, 10.0f},
        {"falling line off zero", offset, 3.0f, -1.0f},
        {"falling line, quarter", offset, 2.5f, 0.0f},
    };
    for (const CurveCase& c : cases) EXPECT_FLOAT_EQ(c.curve.Evaluate(c.t), c.expected) << c.name;
}

TEST(AnimationCurveTest, EndsAreExact) {
    // Values no sum of float terms lands on by accident.
    const AnimationCurve curves[] = {
        AnimationCurve::Linear(0.0f, 0.1f, 1.0f, 0.7f),
        AnimationCurve::EaseInOut(0.0f, 0.1f, 1.0f, 0.7f),
        AnimationCurve::EaseInOut(0.3f, -3.3f, 0.9f, 123.456f),
        AnimationCurve::Constant(0.0f, 1.0f, 0.3f),
    };
    for (const AnimationCurve& c : curves) {
        const auto& keys = c.Keys();
        ASSERT_EQ(keys.size(), 2u);
        // Compared with EXPECT_EQ and not EXPECT_FLOAT_EQ: at a key and beyond it the stored value
        // must come back bit for bit, without rounding from the blend.
        EXPECT_EQ(c.Evaluate(keys[0].time), keys[0].value);
        EXPECT_EQ(c.Evaluate(keys[1].time), keys[1].value);
        EXPECT_EQ(c.Evaluate(keys[0].time - 5.0f), keys[0].value);
        EXPECT_EQ(c.Evaluate(keys[1].time + 5.0f), keys[1].value);
    }
}

TEST(AnimationCurveTest, HermiteUsesOutAndInTangentsScaledBySpan) {
    // Only k0's out and k1's in shape the segment; the other two are decoys.
    AnimationCurve c;
    // The order is time, value, in tangent, out tangent, so the 100 here is an in tangent and the
    // 100 on the next key an out tangent. Using either would throw the result far off.
    c.AddKey({0.0f, 0.0f, 100.0f, 4.0f});
    c.AddKey({2.0f, 1.0f, -2.0f, 100.0f});
    // h00*0 + h10*2*4 + h01*1 + h11*2*(-2) at s = 0.5: 0 + 1 + 0.5 + 0.5.
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 2.0f);
    // At s = 0.25 the terms are 0.140625*2*4 = 1.125, 0.15625*1 and -0.046875*2*(-2) = 0.1875,
    // which add up to 1.46875.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.46875f);
}

TEST(AnimationCurveTest, EmptySingleAndSortedKeys) {
    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(c.EvaluateStep(0.5f), 0.0f);

    c.AddKey(1.0f, 10.0f);
    EXPECT_EQ(c.Evaluate(-3.0f), 10.0f);
    EXPECT_EQ(c.Evaluate(3.0f), 10.0f);

    // AddKey returns the index at which the key ended up. The key at 1.0 was added first, yet 0.0
    // goes in front of it and 0.5 between the two.
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(0.5f, 100.0f), 1);
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_EQ(c.Keys()[2].time, 1.0f);
    EXPECT_EQ(c.Evaluate(0.5f), 100.0f);

    // Same time replaces, so the curve never holds two values at one time.
    EXPECT_EQ(c.AddKey(0.5f, 50.0f), 1);
    EXPECT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Evaluate(0.5f), 50.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 30.0f);  // zero tangents: halfway between 50 and 10
}

TEST(AnimationCurveTest, StepsHoldTheLeftKey) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve c;
    // An infinite out tangent marks the segment as a step. It has to be caught before the Hermite
    // sum, where infinity would spoil the result.
    c.AddKey({0.0f, 1.0f, 0.0f, inf});
    c.AddKey({0.5f, 0.0f, 0.0f, 0.0f});
    c.AddKey({1.0f, 2.0f, 0.0f, 0.0f});
    EXPECT_EQ(c.Evaluate(0.49f), 1.0f);  // infinite out tangent: no blend
    EXPECT_EQ(c.Evaluate(0.5f), 0.0f);
    EXPECT_GT(c.Evaluate(0.75f), 0.0f);  // the next segment blends again

    EXPECT_EQ(c.EvaluateStep(-1.0f), 1.0f);
    EXPECT_EQ(c.EvaluateStep(0.49f), 1.0f);
    EXPECT_EQ(c.EvaluateStep(0.5f), 0.0f);
    // EvaluateStep ignores tangents: 0.99 still belongs to the key at 0.5, although that segment
    // blends under Evaluate.
    EXPECT_EQ(c.EvaluateStep(0.99f), 0.0f);
    EXPECT_EQ(c.EvaluateStep(7.0f), 2.0f);
}

}  // namespace
}  // namespace engine
