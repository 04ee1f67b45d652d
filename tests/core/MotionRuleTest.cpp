/*
 * Checks how flashes, pulses and shakes are toned down when calm motion is asked for, and the
 * helpers that build a flash curve and swap a track in a clip. The flash curve takes its length
 * from the same halving rule that the first test checks on its own. The calls are static and the
 * tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MotionRule.h"

namespace glumhop::test {
namespace {

// The bool asks for calm. A pulse is dropped to zero rather than halved, and the wait between
// flashes includes its limit: 0.33 seconds is still too soon, exactly 1.0 / 3.0 is enough.
TEST(MotionRule, CalmFlashesLastHalfAsLongAndRelightNoSoonerThanAThirdOfASecond) {
    EXPECT_FLOAT_EQ(MotionRule::FlashSeconds(0.36f, false), 0.36f);
    EXPECT_FLOAT_EQ(MotionRule::FlashSeconds(0.36f, true), 0.18f);
    EXPECT_FLOAT_EQ(MotionRule::PulseAmount(0.2f, false), 0.2f);
    EXPECT_FLOAT_EQ(MotionRule::PulseAmount(0.2f, true), 0.0f);
    EXPECT_TRUE(MotionRule::Shakes(false));
    EXPECT_FALSE(MotionRule::Shakes(true));
    EXPECT_TRUE(MotionRule::MayFlashAgain(0.1, false));
    EXPECT_FALSE(MotionRule::MayFlashAgain(0.1, true));
    EXPECT_FALSE(MotionRule::MayFlashAgain(0.33, true));
    EXPECT_TRUE(MotionRule::MayFlashAgain(1.0 / 3.0, true));
}

// With a length of 0.5, a flash from 1.0 ends at 1.5, or at 1.25 when calm.
TEST(MotionRule, AFlashIsDarkBeforeItsStartUpAtItAndGoneAtItsEnd) {
    const struct {
        float start;
        bool calm;
        float end;
    } cases[] = {
        {0.0f, false, 0.5f}, {0.0f, true, 0.25f}, {1.0f, false, 1.5f}, {1.0f, true, 1.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.calm ? " calm" : " made"));
        const engine::AnimationCurve f = MotionRule::Flash(c.start, 0.9f, 0.5f, c.calm);
        // A flash that starts at zero has no dark time to sample, so it must be at its peak from
        // the very first value.
        if (c.start > 0.0f) {
            EXPECT_FLOAT_EQ(f.Evaluate(0.0f), 0.0f);
            EXPECT_FLOAT_EQ(f.Evaluate(c.start * 0.5f), 0.0f);
            EXPECT_FLOAT_EQ(f.Evaluate(c.start + 0.05f), 0.9f);
        } else {
            EXPECT_FLOAT_EQ(f.Evaluate(0.0f), 0.9f);
        }
        EXPECT_FLOAT_EQ(f.Evaluate(c.end), 0.0f);
        EXPECT_FLOAT_EQ(f.Evaluate(c.end + 1.0f), 0.0f);
        EXPECT_GT(f.Evaluate(c.end - 0.02f), 0.0f);
    }
}

// A track is found by node name and property together: both tracks here belong to Dust, and only
// the alpha one changes, keeping its place in the order. The source clip is left alone, so adding
// Stars to it later gives three tracks.
TEST(MotionRule, RetrackingSwapsOneTrackAndKeepsTheRestOfTheClip) {
    using P = engine::AnimationClip::Property;
    engine::AnimationClip clip("Shot", 2.0f, engine::AnimationClip::WrapMode::Loop);
    clip.AddTrack("Dust", P::WidgetAlpha, engine::AnimationCurve::Constant(0.0f, 2.0f, 1.0f));
    clip.AddTrack("Dust", P::LocalScaleX, engine::AnimationCurve::Constant(0.0f, 2.0f, 3.0f));
    clip.AddEvent(1.0f, "Bang");
    const auto out = MotionRule::Retracked(clip, "Dust", P::WidgetAlpha,
                                           engine::AnimationCurve::Constant(0.0f, 2.0f, 0.25f));
    EXPECT_EQ(out.name, "Shot");
    EXPECT_EQ(out.length, 2.0f);
    EXPECT_EQ(out.wrapMode, engine::AnimationClip::WrapMode::Loop);
    ASSERT_EQ(out.Tracks().size(), 2u);
    EXPECT_FLOAT_EQ(out.Tracks()[0].curve.Evaluate(1.0f), 0.25f);
    EXPECT_FLOAT_EQ(out.Tracks()[1].curve.Evaluate(1.0f), 3.0f);
    ASSERT_EQ(out.Events().size(), 1u);
    EXPECT_EQ(out.Events()[0].name, "Bang");
    // A track the clip lacks is added.
    const auto added = MotionRule::Retracked(clip, "Stars", P::WidgetAlpha,
                                             engine::AnimationCurve::Constant(0.0f, 2.0f, 0.5f));
    EXPECT_EQ(added.Tracks().size(), 3u);
}

}  // namespace
}  // namespace glumhop::test
