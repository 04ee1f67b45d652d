/*
 * Lays a single foothold with a character on it and checks when each hazard raises Dead_Character.
 * Lay comes first in a hazard test, as it also starts the log; State, SetGrounded and Tap then
 * play the part of the game, and the stepped frames let contacts and timers run. Deaths are read
 * from the log as a whole list, so both the cause and the number of raises are checked. Times are
 * counted in frames, 60 to a second.
 */
#include <gtest/gtest.h>

#include "core/QXUtil.h"
#include "gameplay/FieldFixture.h"
#include "data/TemplateRegistry.h"
#include "engine/Collider.h"
#include "gameplay/FootholdSpecialTrigger.h"

namespace glumhop {
namespace {

class FieldHazard : public ::testing::Test {
protected:
    // A foothold of the given kind with the character standing on it.
    Item_Foothold* Lay(Property p) {
        auto tmpl = AssetBundleManager::Instance()->Load_Template(TemplateName::Item_Foothold);
        Item_Foothold* item = tmpl->Instantiate(f.layer)->GetComponent<Item_Foothold>();
        auto info = std::make_shared<FootHold_Info>();
        info->number = 5;
        info->firstTableInfo = std::make_shared<FootHold_Node>();
        info->firstTableInfo->fh_property = p;
        // The property must be in the record before this call, which lays the foothold out from
        // it.
        item->SetItem(info);
        // A bare tagged node with a collider and a body, without the game's character component.
        engine::Node* c = f.layer->AddChild("Character");
        c->SetTag("Character");
        c->AddComponent<engine::Collider>(engine::Vec3{60.0f, 60.0f, 0.0f});
        c->AddComponent<engine::Body>();
        // Deaths are recorded only from here on.
        f.log->Listen({GameEventType::Dead_Character});
        return item;
    }
    void State(GameState s) {
        QXUtil::Send<GameEventType::ChangeState>(GameStateInfo{GameState::Init, s});
    }
    void Tap() { QXUtil::Send<GameEventType::Touched>(TouchPosition::Center, 0.0f); }
    int Dead() const { return static_cast<int>(f.log->deadTypes.size()); }

    test::FieldTest f;
};

TEST_F(FieldHazard, UnknownTemplateIsNullAndTemplatesAreCached) {
    auto* bundles = AssetBundleManager::Instance();
    // A value no screen or object will ever take.
    EXPECT_EQ(bundles->Load_Template(static_cast<TemplateName>(9999)), nullptr);
    EXPECT_EQ(bundles->Load_Template(TemplateName::Item_Foothold),
              bundles->Load_Template(TemplateName::Item_Foothold));
}

TEST_F(FieldHazard, ThornKillsAtTheFirstIdleContact) {
    Item_Foothold* item = Lay(Property::plate_thorn);
    item->SetGrounded();
    f.host.StepFrames(3);
    EXPECT_EQ(Dead(), 0);  // not idle yet
    State(GameState::InPlay_Idle);
    f.host.StepFrames(3);
    // Comparing the whole list also shows that three frames of contact raise one death, not three.
    ASSERT_EQ(f.log->deadTypes, (std::vector<int>{static_cast<int>(DeadType::HittheThorn)}));
    EXPECT_FALSE(item->landingEffect->ActiveSelf());
}

TEST_F(FieldHazard, BrokenPlankHoldsForItsTimeAndATapSavesIt) {
    Item_Foothold* item = Lay(Property::plate_brokenwood);
    State(GameState::InPlay_Idle);
    item->SetGrounded();
    EXPECT_TRUE(item->landingEffect->ActiveSelf());
    f.host.StepFrames(24);  // 0.4 s
    EXPECT_EQ(Dead(), 0);
    Tap();
    // Long enough to tell: the untapped landing below breaks the plank within 33 frames, so a
    // timer the tap had not stopped would have run out here.
    f.host.StepFrames(60);
    EXPECT_EQ(Dead(), 0);

    State(GameState::InPlay_Idle);
    item->SetGrounded();
    // With the 24 frames survived above, this puts the hold between 0.4 and 0.55 s.
    f.host.StepFrames(33);
    ASSERT_EQ(f.log->deadTypes, (std::vector<int>{static_cast<int>(DeadType::ThrowtheBrokenWood)}));
    auto* hazard = item->GetNode()->GetComponentInChildren<FootholdSpecialTrigger>();
    ASSERT_NE(hazard, nullptr);
    // Entry 0 is the whole plank and entry 1 the broken one; exactly one of them shows.
    EXPECT_FALSE(hazard->valueObjs[0]->ActiveSelf());
    EXPECT_TRUE(hazard->valueObjs[1]->ActiveSelf());

    item->SetItem(item->mData);  // a new layout shows it whole again
    EXPECT_TRUE(hazard->valueObjs[0]->ActiveSelf());
    EXPECT_FALSE(hazard->valueObjs[1]->ActiveSelf());
}

TEST_F(FieldHazard, FireKillsOnlyWhileBurning) {
    Item_Foothold* item = Lay(Property::plate_fire);
    auto* fire = item->GetNode()->GetComponentInChildren<FootholdSpecialTrigger>();
    ASSERT_EQ(fire->specialType, Property::plate_fire);
    State(GameState::InPlay_Idle);
    f.host.StepFrame();
    // The idle state alone does not light it; the fire starts only after a landing.
    EXPECT_FALSE(fire->isFireOn);
    item->SetGrounded();
    int frames = 0;
    // The cap of 120 frames ends the loop when no death comes, and the list check below then
    // fails.
    while (Dead() == 0 && frames < 120) {
        f.host.StepFrame();
        ++frames;
    }
    ASSERT_EQ(f.log->deadTypes, (std::vector<int>{static_cast<int>(DeadType::HittheFire)}));
    EXPECT_TRUE(fire->isFireOn);
    EXPECT_LT(frames, 12);  // lit after the first out phase
}

// No idle state is sent here, unlike in the thorn test, so the sign has to kill without it.
TEST_F(FieldHazard, SignKillsWhenItComesDownUnlessTheCharacterLeft) {
    Item_Foothold* item = Lay(Property::plate_sign);
    auto* sign = item->GetNode()->GetComponentInChildren<FootholdSpecialTrigger>();
    ASSERT_EQ(sign->specialType, Property::plate_sign);
    // The sign comes down at once and stays down for 1 s, then up for 1 s.
    f.host.StepFrames(2);
    EXPECT_TRUE(sign->valueObj->ActiveSelf());
    f.host.StepFrames(60);
    EXPECT_FALSE(sign->valueObj->ActiveSelf());
    // About 62 frames have passed, so the sign has just gone up and stays up until about frame
    // 120. The next 30 frames end near 92, still up; 40 more end near 132, after it has come down.
    item->SetGrounded();  // landing while it is up
    f.host.StepFrames(30);
    EXPECT_EQ(Dead(), 0);
    f.host.StepFrames(40);
    ASSERT_EQ(f.log->deadTypes, (std::vector<int>{static_cast<int>(DeadType::ThrowtheSign)}));
}

TEST_F(FieldHazard, OtherKindsNeverArm) {
    Item_Foothold* item = Lay(Property::plate_wood3);
    State(GameState::InPlay_Idle);
    item->SetGrounded();
    // Three seconds, longer than any hazard above needed to kill after the landing.
    f.host.StepFrames(180);
    EXPECT_EQ(Dead(), 0);
}

TEST_F(FieldHazard, StickyGooIsFlattenedOnLayout) {
    Item_Foothold* item = Lay(Property::plate_sticky);
    EXPECT_FLOAT_EQ(item->stickyChild->LocalScale().y, 0.0f);
    // Stretched by hand, so the second SetItem has something to flatten.
    item->stickyChild->SetLocalScale(engine::Vec3::One());
    item->SetItem(item->mData);
    EXPECT_FLOAT_EQ(item->stickyChild->LocalScale().y, 0.0f);
}

// A hop on the sticky plank shows its goo pulling up and the plank wobbling;
// the plank comes back to its shape and the goo stays on until the next laying.
TEST_F(FieldHazard, AStickyHopPullsTheGooUpAndWobblesThePlank) {
    Item_Foothold* item = Lay(Property::plate_sticky);
    // The property objects are indexed by the property's own numeric value.
    engine::Node* plank = item->fhPropertyObj[static_cast<std::size_t>(Property::plate_sticky)];
    item->SetGrounded();
    QXUtil::Send<GameEventType::Sticky_Jumped>();
    f.host.StepFrames(3);
    // Three frames in, the plank is out of shape; at six the goo is above its full height; by 36
    // both rest at 1, the goo not going back to 0.
    EXPECT_NE(plank->LocalScale().y, 1.0f);
    f.host.StepFrames(3);
    EXPECT_GT(item->stickyChild->LocalScale().y, 1.0f) << "the goo pulls up with the feet";
    f.host.StepFrames(30);
    EXPECT_FLOAT_EQ(plank->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(plank->LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(item->stickyChild->LocalScale().y, 1.0f);
    item->SetItem(item->mData);
    EXPECT_FLOAT_EQ(item->stickyChild->LocalScale().y, 0.0f);
}

}  // namespace
}  // namespace glumhop
