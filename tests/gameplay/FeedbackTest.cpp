/*
 * Steps a climb frame by frame and reads scales, offsets, alphas and draw positions back from the
 * nodes, so an effect is judged by what is on screen. The feedback cases start a run, re-lay row 1
 * as some property, tap it and wait for the landing or death event before sampling. Reduced motion
 * is a static setting: the calm cases switch it on before the landing, and where a comparison is
 * wanted they switch it off before MotionRule::Play starts the same clip again. The draw order
 * cases build the play field camera's draw list and compare indices, a lower index lying further
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AccessSettings.h"
#include "core/EnumNames.h"
#include "core/MotionRule.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/ClimbFixture.h"
#include "gameplay/PlayField.h"
#include "support/FlashMeter.h"

// What a player sees happen around a landing, a pickup and a death: each
// effect shows, moves and goes, and none of it moves the character.
namespace glumhop::test {
namespace {

// The parameterised suites derive from this class and add WithParamInterface themselves, because
// TestWithParam would bring in a second Test base.
class Feedback : public ClimbTest {
protected:
    // A tap to row 1, re-laid as `property`; returns that foothold once
    // the character has landed on it.
    Item_Foothold* LandOnRowOne(Property property) {
        Item_Foothold* target = Row(1).at(0);
        Relay(target, property);
        // The lane is read after re-laying, so the tap follows the foothold to wherever it stands
        // now.
        game.Tap(LaneOf(target->GetSpawnPosition()));
        // A fatal assertion cannot be used in a function that returns a value, so a missed landing
        // is only recorded here and the caller still goes on with the pointer.
        EXPECT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "1", 60));
        return target;
    }
    // Only the two poses the death checks compare are mapped; another type gives null.
    static engine::Node* Pose(Item_Character* c, CharacterActionType type) {
        switch (type) {
            case CharacterActionType::IDLE:
                return c->characterAction_Idle;
            case CharacterActionType::FALL:
                return c->characterAction_Fall;
            default:
                return nullptr;
        }
    }
    // The node must carry a widget, since the lookup result is dereferenced at once.
    static float Alpha(engine::Node* n) { return n->GetComponent<engine::Widget>()->alpha; }
};

TEST_F(Feedback, ALandingSquashesTheBodyPuffsDustAndRaisesItsScoreThenAllGoes) {
    StartRun();
    // Read before the tap, so the later difference is what this one landing added.
    const int before = Score();
    Item_Foothold* plank = LandOnRowOne(Property::plate_wood1);
    Item_Character* c = Character();
    engine::Node* idle = c->characterAction_Idle;
    engine::Node* puff = plank->landingEffect;
    engine::Node* label = plank->textLabel->GetNode();

    // The score the HUD was given for this landing, over the plank.
    EXPECT_EQ(plank->textLabel->text, "+" + std::to_string(Score() - before));
    // The label, the score and lastStage must agree: a gain of 1 needs the text "+1" and a
    // lastStage of 1.
    EXPECT_EQ(Score() - before, DataManager::GetData().commonInfo.lastStage);

    // One entry per frame, taken after the step: samples[0] is one frame after the landing was
    // seen, samples[i] is i + 1 frames after it.
    struct Sample {
        float squashY, puffScale, puffAlpha, labelY, labelAlpha;
        bool puffShown;
    };
    std::vector<Sample> samples;
    for (int i = 0; i < 50; ++i) {
        game.StepFrames(1);
        samples.push_back({idle->LocalScale().y, puff->LocalScale().x, Alpha(puff),
                           label->LocalPosition().y, plank->textLabel->alpha, puff->ActiveSelf()});
        // The body only looks squashed: the character stands where it landed.
        EXPECT_EQ(c->GetLandingPosition().y, plank->GetLandingPosition().y);
    }
    // Squashed at first, then back to full size within a quarter second.
    EXPECT_LT(samples[0].squashY, 0.95f);
    // Sample 20 lies 21 frames, or 0.35 s, after the landing, well past the quarter second, so the
    // exact full size can be asked for.
    EXPECT_FLOAT_EQ(samples[20].squashY, 1.0f);
    // The puff spreads and thins every frame while shown, and is gone by
    // 0.4 s: a plank passed later shows no dust.
    ASSERT_TRUE(samples[0].puffShown);
    // Index of the last frame in the first unbroken run of shown frames; the loop stops at the
    // first hidden one.
    int lastShown = 0;
    for (int i = 1; i < static_cast<int>(samples.size()) && samples[i].puffShown; ++i) {
        // Growth must be strict, while the alpha may hold for a frame: 1.0 followed by 1.0 passes,
        // a rise fails.
        EXPECT_GT(samples[i].puffScale, samples[i - 1].puffScale) << "frame " << i;
        EXPECT_LE(samples[i].puffAlpha, samples[i - 1].puffAlpha) << "frame " << i;
        lastShown = i;
    }
    // Indices 15 to 24 mean 16 to 25 shown frames, about 0.27 to 0.42 s.
    EXPECT_GE(lastShown, 15);
    EXPECT_LE(lastShown, 24);
    EXPECT_FALSE(samples[25].puffShown);
    // The score rises and has faded by 0.75 s, its text then cleared.
    EXPECT_GT(samples[40].labelY, samples[0].labelY + 60.0f);
    // Sample 40 is about 0.68 s in, so the label is caught late in its fade; the text is read only
    // after the full 50 frames, about 0.83 s.
    EXPECT_LT(samples[40].labelAlpha, 0.5f);
    EXPECT_EQ(plank->textLabel->text, "");
}

TEST_F(Feedback, ALandingOnAHazardShowsItsScoreButNoDust) {
    StartRun();
    Item_Foothold* sticky = LandOnRowOne(Property::plate_sticky);
    // Both are read at the landing itself, before the score pop runs out and empties the text.
    EXPECT_FALSE(sticky->landingEffect->ActiveSelf());
    EXPECT_EQ(sticky->textLabel->text.front(), '+');
}

struct DeathCase {
    const char* name;
    Property property;
    // Serves twice: as the event argument to wait for, and as the key that picks the bounds for
    // this cause in the test body.
    const char* cause;
    const char* clip;
    // A pointer to member, because no character exists yet when the parameters are built;
    // c->*effect finds the node once the run has one.
    engine::Node* Item_Character::*effect;  // null: no effect node of its own
};

class DeathMoment : public Feedback, public ::testing::WithParamInterface<DeathCase> {};

// The checks follow the clip in time: pose, image and tint at the death event, twelve frames of
// movement, one second for the effect to go, then the reset. An extra step in between would read
// another part of the clip.
TEST_P(DeathMoment, EachCauseHasItsOwnMomentInTheFallPoseThenGoesBackOnReset) {
    const DeathCase& d = GetParam();
    StartRun();
    LandOnRowOne(d.property);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, d.cause, 200));
    Item_Character* c = Character();
    engine::Node* fallPose = Pose(c, CharacterActionType::FALL);

    // The way down is in the Fall pose, with the character's own Fall image.
    EXPECT_TRUE(fallPose->ActiveSelf());
    EXPECT_FALSE(Pose(c, CharacterActionType::IDLE)->ActiveSelf());
    // The expected image is looked up for the character chosen at the moment, so the test is not
    // tied to one sprite name.
    auto row = TableManager::Instance()->GetCharacterList(
        DataManager::GetData().characterInfo.currentCharacter);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(c->fall->spriteName, QXUtil::ToCharacterSpriteName(*row, CharacterSpriteName::Fall));
    EXPECT_TRUE(c->feedbackAnim->IsPlaying(d.clip));

    // Held as a std::string because == between two const char pointers would compare addresses.
    const std::string cause = d.cause;
    // No frame has been stepped since the death event, so the tint has to be on from that very
    // moment.
    const engine::Color tint = c->fall->color;
    if (cause == "HittheThorn") {
        EXPECT_LT(tint.g, 0.8f);  // flushed red
        EXPECT_EQ(tint.r, 1.0f);
    } else if (cause == "HittheFire") {
        EXPECT_LT(tint.r, 0.5f);  // sooty
    } else {
        EXPECT_EQ(tint.r, 1.0f);
        EXPECT_EQ(tint.g, 1.0f);
    }

    // Over the first frames: the effect shows and changes; the pose is bent
    // (hunched, shaken, dropped or flattened).
    float minScaleY = 1.0f, maxOffset = 0.0f;
    std::vector<float> effectAlpha;
    for (int i = 0; i < 12; ++i) {
        game.StepFrames(1);
        // The extremes start from the plain look, scale 1 and offset 0, so a pose that never bends
        // leaves them there and fails the bounds below.
        minScaleY = std::min(minScaleY, fallPose->LocalScale().y);
        // Absolute values let a move to either side count: x = -4 with y = 2 gives 4.
        maxOffset = std::max({maxOffset, std::abs(fallPose->LocalPosition().x),
                              std::abs(fallPose->LocalPosition().y)});
        if (d.effect) {
            engine::Node* fx = c->*d.effect;
            // Recorded only while active, so a hidden frame cannot supply the change in alpha that
            // is asked for below.
            if (fx->ActiveSelf()) effectAlpha.push_back(Alpha(fx));
        }
    }
    // The sign has to flatten the pose, the thorn has to hunch and move it, and the other two only
    // have to move it by more than 3.
    if (cause == "ThrowtheSign") {
        EXPECT_LT(minScaleY, 0.6f);
    } else if (cause == "HittheThorn") {
        EXPECT_LT(minScaleY, 0.95f);
        EXPECT_GT(maxOffset, 3.0f);
    } else {
        EXPECT_GT(maxOffset, 3.0f);
    }
    if (d.effect) {
        // Fatal, since on an empty list min_element returns end(), which must not be dereferenced.
        ASSERT_FALSE(effectAlpha.empty());
        // A constant alpha fails here; readings of 0.9 and 0.4 within the twelve frames pass.
        EXPECT_NE(*std::min_element(effectAlpha.begin(), effectAlpha.end()),
                  *std::max_element(effectAlpha.begin(), effectAlpha.end()));
        // And it goes once the moment is over.
        game.StepSeconds(1.0);
        EXPECT_FALSE((c->*d.effect)->ActiveSelf());
    }
    EXPECT_TRUE(fallPose->ActiveSelf());

    // A new run starts from the plain look.
    c->ResetPosition({});
    // No frame is stepped after the reset, so the reset itself must stop the clip and put scale,
    // offset and tint back.
    EXPECT_EQ(fallPose->LocalScale().y, 1.0f);
    EXPECT_EQ(fallPose->LocalPosition().x, 0.0f);
    EXPECT_EQ(fallPose->LocalPosition().y, 0.0f);
    EXPECT_EQ(c->fall->color.g, 1.0f);
    EXPECT_FALSE(c->feedbackAnim->IsPlaying());
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// The sign's null effect skips both effect blocks of the test.
INSTANTIATE_TEST_SUITE_P(
    Causes, DeathMoment,
    ::testing::Values(DeathCase{"Thorn", Property::plate_thorn, "HittheThorn",
                                Item_Character::kDeathClipThorn, &Item_Character::fxHitFlash},
                      DeathCase{"Fire", Property::plate_fire, "HittheFire",
                                Item_Character::kDeathClipFire, &Item_Character::fxSoot},
                      DeathCase{"BrokenPlank", Property::plate_brokenwood, "ThrowtheBrokenWood",
                                Item_Character::kDeathClipBrokenWood, &Item_Character::fxCrack},
                      DeathCase{"Sign", Property::plate_sign, "ThrowtheSign",
                                Item_Character::kDeathClipSign, nullptr}),
    [](const ::testing::TestParamInfo<DeathCase>& param) { return std::string(param.param.name); });

// Reduced motion: each death moment's effect is sampled as played calm in
// the run, then played again as made, on the same character.
struct CalmCase {
    const char* name;
    Property property;
    const char* cause;
    const char* clip;
    // Must not be null here, unlike in DeathCase: the test samples it without a check.
    engine::Node* Item_Character::*effect;
    // False only drops the lower bound on the made shake; the calm shake must be zero either way.
    bool shakes;  // as made, the body trembles
};

class CalmDeathMoment : public Feedback, public ::testing::WithParamInterface<CalmCase> {
protected:
    struct Seen {
        FlashMeter effect;
        float shake = 0.0f;
    };
    // Steps 60 frames and gathers one run of the moment, starting from wherever the clip stands at
    // the call.
    Seen Watch(Item_Character* c, engine::Node* fx) {
        Seen seen;
        for (int i = 0; i < 60; ++i) {
            game.StepFrames(1);
            // A hidden effect, or one under a hidden parent, is fed in as 0 instead of being
            // skipped, so the meter gets one reading per frame and dark gaps keep their length.
            seen.effect.Sample(fx->ActiveInHierarchy() ? Alpha(fx) : 0.0f);
            // Only sideways movement counts as trembling; a vertical drop does not.
            seen.shake = std::max(seen.shake, std::abs(c->characterAction_Fall->LocalPosition().x));
        }
        return seen;
    }
};

TEST_P(CalmDeathMoment, FlashesHalfAsLongNeverStrobesAndNothingTrembles) {
    const CalmCase& d = GetParam();
    StartRun();
    // Switched on before the landing, so the moment runs under the setting from its first frame.
    AccessSettings::SetReducedMotion(true);
    LandOnRowOne(d.property);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, d.cause, 200));
    Item_Character* c = Character();
    engine::Node* fx = c->*d.effect;
    ASSERT_TRUE(c->feedbackAnim->IsPlaying(d.clip));
    const Seen calm = Watch(c, fx);

    // Must go off before the replay; otherwise the second run would be calm too and there would be
    // nothing to compare with.
    AccessSettings::SetReducedMotion(false);
    ASSERT_TRUE(MotionRule::Play(c->feedbackAnim, d.clip));
    EXPECT_TRUE(c->feedbackAnim->IsPlaying(d.clip));
    const Seen made = Watch(c, fx);

    // A floor for the comparison: if the made flash were hardly lit, the half-length bound below
    // would say little.
    ASSERT_GT(made.effect.LitFrames(), 10);
    EXPECT_GT(calm.effect.LitFrames(), 0);
    // Half the made length plus one frame for rounding: 21 lit frames as made allow 21 / 2 + 1 =
    // 11 calm ones.
    EXPECT_LE(calm.effect.LitFrames(), made.effect.LitFrames() / 2 + 1);
    EXPECT_LE(calm.effect.FlashStarts().size(), 1u);
    // With at most one flash there is no gap to measure, so the meter has to answer that case with
    // a value no smaller than kFps / 3.
    EXPECT_GE(calm.effect.ShortestFlashGap(), FlashMeter::kFps / 3);
    EXPECT_LE(calm.effect.MostFlashesInASecond(), 3);
    EXPECT_EQ(calm.shake, 0.0f);
    if (d.shakes) {
        EXPECT_GT(made.shake, 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, CalmDeathMoment,
    ::testing::Values(CalmCase{"Thorn", Property::plate_thorn, "HittheThorn",
                               Item_Character::kDeathClipThorn, &Item_Character::fxHitFlash, true},
                      CalmCase{"BrokenPlank", Property::plate_brokenwood, "ThrowtheBrokenWood",
                               Item_Character::kDeathClipBrokenWood, &Item_Character::fxCrack,
                               false}),
    [](const ::testing::TestParamInfo<CalmCase>& param) { return std::string(param.param.name); });

TEST_F(Feedback, AsMadeTheThornFlashComesTwiceFasterThanThreeASecond) {
    // The case the calm rule is for: the made flash re-lights within a
    // sixth of a second.
    StartRun();
    LandOnRowOne(Property::plate_thorn);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "HittheThorn", 200));
    FlashMeter meter;
    for (int i = 0; i < 40; ++i) {
        // Sampled before the step, unlike in Watch, so the first reading is the death frame
        // itself.
        meter.Sample(Character()->fxHitFlash->ActiveInHierarchy() ? Alpha(Character()->fxHitFlash)
                                                                  : 0.0f);
        game.StepFrames(1);
    }
    EXPECT_EQ(meter.FlashStarts().size(), 2u);
    // kFps / 3 frames are a third of a second, so two starts closer than that come at a rate above
    // three a second.
    EXPECT_LT(meter.ShortestFlashGap(), FlashMeter::kFps / 3);
}

TEST_F(Feedback, CalmTheFireMomentKeepsItsSootButTheBodyStaysStill) {
    StartRun();
    AccessSettings::SetReducedMotion(true);
    LandOnRowOne(Property::plate_fire);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "HittheFire", 200));
    Item_Character* c = Character();
    bool sooted = false;
    for (int i = 0; i < 40; ++i) {
        game.StepFrames(1);
        // The soot has to show on at least one frame, while stillness is checked on each.
        sooted = sooted || c->fxSoot->ActiveSelf();
        EXPECT_EQ(c->characterAction_Fall->LocalPosition().x, 0.0f) << "frame " << i;
    }
    EXPECT_TRUE(sooted);
}

TEST_F(Feedback, CalmALandingsScorePopsForHalfAsLong) {
    StartRun();
    AccessSettings::SetReducedMotion(true);
    Item_Foothold* plank = LandOnRowOne(Property::plate_wood1);
    const auto watch = [&] {
        FlashMeter m;
        for (int i = 0; i < 60; ++i) {
            game.StepFrames(1);
            // An emptied text counts as dark even if the label's alpha is left above 0.
            m.Sample(plank->textLabel->text.empty() ? 0.0f : plank->textLabel->alpha);
        }
        return m;
    };
    const FlashMeter calm = watch();
    EXPECT_EQ(plank->textLabel->text, "");  // cleared at the calm pop's end
    AccessSettings::SetReducedMotion(false);
    // The calm pop emptied the text and the sampler takes empty as dark, so some text must be put
    // back before the replay.
    plank->textLabel->text = "+1";
    ASSERT_TRUE(MotionRule::Play(plank->scoreAnim, Item_Foothold::kLandingScoreClip));
    const FlashMeter made = watch();
    ASSERT_GE(made.LitFrames(), 40);
    EXPECT_LE(calm.LitFrames(), made.LitFrames() / 2 + 1);
    EXPECT_GT(calm.LitFrames(), 0);
}

// The order the play field's camera draws its widgets in.
class DrawOrder : public Feedback {
protected:
    // Position of the widget in the play field camera's list, or -1 when it is not drawn. The list
    // is rebuilt on each call, so compare indices only when no frame was stepped in between.
    int IndexOf(const engine::Widget* w) {
        // The loop does not stop at a match, so the last camera that shows the play layer is the
        // one used.
        const engine::Camera* field = nullptr;
        for (const engine::Camera* cam : game.Host().Cameras())
            if (cam->Shows(field_layers::kPlay)) field = cam;
        const auto items = engine::DrawList::Build(game.Host(), field);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].widget == w) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(DrawOrder, TheMagnetsGlowAndItsHomingCoinsPassBehindTheFace) {
    StartRun();
    Item_Character* c = Character();
    QXUtil::Send<GameEventType::Enable_Magnetic>();
    // The coin starts on the character, 90 above the point where it stands.
    const engine::Vec3 chest = c->GetLandingPosition() + engine::Vec3{0.0f, 90.0f, 0.0f};
    QXUtil::Send<GameEventType::Start_HomingCoin>(chest.x, chest.y, chest.z);
    game.StepFrames(1);
    auto* bg = game.Host().FindObjectOfType<BackGroundManager>();
    const auto flying = std::find_if(bg->homingCoins.begin(), bg->homingCoins.end(),
                                     [](engine::Node* n) { return n->ActiveSelf(); });
    ASSERT_NE(flying, bg->homingCoins.end());
    const int coin = IndexOf((*flying)->GetComponentInChildren<engine::Sprite>());
    const int glow = IndexOf(c->fxMagnet->GetComponent<engine::Sprite>());
    // When idle1 is off, idle2 is taken; if that is not drawn either, the check for -1 below
    // catches it.
    const int face = IndexOf(c->idle1->IsActiveAndEnabled() ? c->idle1 : c->idle2);
    // Needed before the comparisons: a widget missing from the list gives -1, which would pass as
    // lying behind the face.
    ASSERT_GE(coin, 0);
    ASSERT_GE(glow, 0);
    ASSERT_GE(face, 0);
    EXPECT_LT(coin, face);
    EXPECT_LT(glow, face);
}

TEST_F(DrawOrder, AJetpackFlightShowsThePackOnTheBackWithItsFlames) {
    auto& common = DataManager::GetData().commonInfo;
    // Done before StartRun, because the check right after it already expects the jetpack jump.
    common.CompleteTutorial();
    common.UpdateItem(1, 1);
    ASSERT_TRUE(common.EnableItem(1));
    StartRun();
    ASSERT_EQ(Character()->currentJumpType, Item_Character::JumpType::Jetpack);
    game.StepFrames(3);
    Item_Character* c = Character();
    engine::Node* pack = c->fxJetpack->Find("Pack");
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(pack->ActiveInHierarchy());
    auto* packSprite = pack->GetComponent<engine::Sprite>();
    EXPECT_EQ(packSprite->spriteName, "item_jetpack");
    // Behind the body, its top above the feet: on the back.
    const engine::Sprite* body = c->jump1->IsActiveAndEnabled()   ? c->jump1
                                 : c->jump2->IsActiveAndEnabled() ? c->jump2
                                                                  : c->jump3;
    ASSERT_GE(IndexOf(packSprite), 0);
    EXPECT_LT(IndexOf(packSprite), IndexOf(body));
    EXPECT_GT(pack->WorldPosition().y, c->GetNode()->WorldPosition().y);
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "10", 200));
    // Read at the landing with no further step, so the pack must be hidden by then.
    EXPECT_FALSE(pack->ActiveInHierarchy());
}

}  // namespace
}  // namespace glumhop::test
