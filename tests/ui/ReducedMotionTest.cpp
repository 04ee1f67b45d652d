// Reduced motion across the game: every clip a template makes, as it plays
// with the setting on, and the effects driven frame by frame (the tap
// ripple, the coin counter's pulse), sampled over frames with the setting
// on and off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/AccessSettings.h"
#include "core/EnumNames.h"
#include "core/MotionRule.h"
#include "data/TemplateRegistry.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/TouchController.h"
#include "support/FlashMeter.h"
#include "ui/InGameUI_Main.h"
#include "ui/OverlayFixture.h"

namespace glumhop::test {
namespace {

using ClipProperty = engine::AnimationClip::Property;

// What a track shows frame by frame over a few passes of its clip.
FlashMeter CalmSampleTrack(const engine::AnimationClip& clip,
                           const engine::AnimationClip::Track& t) {
    FlashMeter m;
    using Wrap = engine::AnimationClip::WrapMode;
    const bool repeats = clip.wrapMode == Wrap::Loop || clip.wrapMode == Wrap::PingPong;
    const double span = repeats ? 3.0 * clip.length : clip.length + 0.5;
    for (int f = 0; f * (1.0 / 60.0) <= span; ++f) {
        double at = f / 60.0;
        if (repeats && clip.length > 0.0f) {
            const double pass = std::floor(at / clip.length);
            at -= pass * clip.length;
            if (clip.wrapMode == Wrap::PingPong && static_cast<long>(pass) % 2 == 1)
                at = clip.length - at;
        } else {
            at = std::min(at, static_cast<double>(clip.length));
        }
        const float u = static_cast<float>(at);
        m.Sample(t.property == ClipProperty::Active ? (t.curve.EvaluateStep(u) > 0.5f ? 1.0f : 0.0f)
                                                    : t.curve.Evaluate(u));
    }
    return m;
}

class CalmMotion : public OverlayTest {};

TEST_F(CalmMotion, NoClipAnyTemplateMakesLightsUpMoreThanThreeTimesASecondWhenCalm) {
    engine::Node* holder = game.Host().CreateNode("CalmAudit");
    holder->SetActive(false);  // made, never run
    int tracks = 0, calmVariants = 0, strobingAsMade = 0;
    for (const auto& entry : EnumTable<TemplateName>::entries) {
        auto tpl = TemplateRegistry::Instance().Find(entry.value);
        if (!tpl) continue;
        engine::Node* made = tpl->Instantiate(holder);
        ASSERT_NE(made, nullptr) << entry.name;
        std::vector<engine::Animation*> anims;
        made->GetComponentsInChildren<engine::Animation>(anims, true);
        for (engine::Animation* anim : anims) {
            const auto* calm = anim->GetNode()->GetComponent<CalmClips>();
            for (const std::string& name : anim->ClipNames()) {
                for (const auto& t : anim->GetClip(name)->Tracks())
                    if (t.property == ClipProperty::Active ||
                        t.property == ClipProperty::WidgetAlpha)
                        strobingAsMade +=
                            CalmSampleTrack(*anim->GetClip(name), t).ShortestFlashGap() <
                            FlashMeter::kFps / 3;
                auto variant = calm ? calm->Variant(name, true) : nullptr;
                calmVariants += variant != nullptr;
                const engine::AnimationClip& clip = variant ? *variant : *anim->GetClip(name);
                for (const auto& t : clip.Tracks()) {
                    if (t.property != ClipProperty::Active &&
                        t.property != ClipProperty::WidgetAlpha)
                        continue;
                    ++tracks;
                    const FlashMeter m = CalmSampleTrack(clip, t);
                    EXPECT_GE(m.ShortestFlashGap(), FlashMeter::kFps / 3)
                        << entry.name << " " << name << " " << t.path;
                    EXPECT_LE(m.MostFlashesInASecond(), 3) << entry.name << " " << name;
                }
            }
        }
        made->Destroy();
    }
    game.StepFrames(1);
    EXPECT_GT(tracks, 20);
    EXPECT_GE(strobingAsMade, 1);  // the thorn's flash, as made, re-lights at once
    EXPECT_GE(calmVariants, 7);    // three death moments, the score pop, three death shots...
}

// A lane tapped ten times a second: as made its ripple lights on each tap;
// calm, at most three times a second and for half as long each time.
TEST_F(CalmMotion, QuickTapsLightTheirRippleAtMostThreeTimesASecond) {
    StartRun();
    auto* touch = game.Host().FindObjectOfType<TouchController>();
    ASSERT_NE(touch, nullptr);
    engine::Node* ring = touch->animCObj;
    ASSERT_NE(ring, nullptr);
    const auto tapAway = [&](bool calm) {
        ReducedMotionScope scope(calm);
        FlashMeter m;
        for (int i = 0; i < 60; ++i) {
            if (i % 6 == 0) QXUtil::Send<GameEventType::Touched>(TouchPosition::Center, 0.0f);
            game.StepFrames(1);
            m.Sample(ring->ActiveInHierarchy() ? ring->GetComponent<engine::Widget>()->alpha
                                               : 0.0f);
        }
        game.StepFrames(30);
        return m;
    };
    const FlashMeter made = tapAway(false);
    const FlashMeter calm = tapAway(true);
    // A re-lit ripple rises from where the last one had faded to.
    constexpr float kSwing = 0.2f;
    EXPECT_GE(made.FlashStarts(kSwing).size(), 8u);
    EXPECT_LT(made.ShortestFlashGap(kSwing), FlashMeter::kFps / 3);
    EXPECT_GE(calm.FlashStarts(kSwing).size(), 2u);
    EXPECT_LE(calm.MostFlashesInASecond(kSwing), 3);
    EXPECT_GE(calm.ShortestFlashGap(kSwing), FlashMeter::kFps / 3);
    EXPECT_LE(calm.LitFrames(), made.LitFrames() / 2);
}

TEST_F(CalmMotion, TheCoinCountersPulseIsHalfAsLongWhenCalm) {
    auto* hud = Create<InGameUI_Main>(TemplateName::InGameUI_Main);
    ASSERT_NE(hud, nullptr);
    StartRun();
    const auto pulseFrames = [&](bool calm) {
        ReducedMotionScope scope(calm);
        DataManager::GetData().commonInfo.InGameAddCoin(1);
        int grown = 0;
        for (int i = 0; i < 90; ++i) {
            game.StepFrames(1);
            grown += hud->coinIcon->LocalScale().x > 1.001f;
        }
        return grown;
    };
    const int made = pulseFrames(false);
    const int calm = pulseFrames(true);
    ASSERT_GE(made, 10);
    EXPECT_GT(calm, 0);
    EXPECT_LE(calm, made / 2 + 1);
}

}  // namespace
}  // namespace glumhop::test
