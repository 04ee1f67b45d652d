/*
 * Checks that game-wide state belongs to a host's session and not to the process. The static
 * accessors of the controllers, managers and QXUtil answer for the current host, so the tests
 * change that state under one host, then create another and look through the same accessors. They
 * cover two hosts alive together, a game started after another has ended, and references to
 * footholds that have been destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "core/StateManager.h"
#include "gameplay/FieldFixture.h"
#include "data/DataManager.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/FootholdController.h"
#include "gameplay/FootholdSpecialTrigger.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "support/GameHarness.h"

namespace glumhop {
namespace {

// Sets one piece of every kind of game-wide state away from its fresh value.
void Dirty(Item_Foothold* foothold) {
    FootholdController::InRangedItem() = {foothold};
    FootholdController::reviveFootholdItem() = foothold;
    Item_Character::currentGroundedItem() = foothold;
    Item_Character::reviveFootholdItem() = foothold;
    // The fresh value is true, so false is the changed one here.
    FootholdSpecialTrigger::isChecking() = false;
    StateManager::usedItemIndex() = [] {};
    DataManager::captionSource() = [](const std::string&) { return std::string("x"); };
    UserDataContext::floatConstraint() = [](const std::string&, float) { return 9.0f; };
    QXUtil::SetResolutionSource([] { return ResolutionType::resolution_3v4; });
}

// The counterpart of Dirty: each value set there is checked here. A new piece of session state has
// to be added to both, or a leak of it would go unnoticed.
void ExpectFresh() {
    EXPECT_TRUE(FootholdController::InRangedItem().empty());
    EXPECT_FALSE(FootholdController::reviveFootholdItem());
    EXPECT_FALSE(Item_Character::currentGroundedItem());
    EXPECT_FALSE(Item_Character::reviveFootholdItem());
    EXPECT_TRUE(FootholdSpecialTrigger::isChecking());
    EXPECT_FALSE(StateManager::usedItemIndex());
    EXPECT_FALSE(DataManager::captionSource());
    // With no constraint hook the default passed in comes back, so 0.5 is expected; 9.0 would mean
    // that Dirty's hook had carried over.
    EXPECT_EQ(UserDataContext::getFloatConstraint("jump_time", 0.5f), 0.5f);
    EXPECT_EQ(QXUtil::CurrentResolution(), ResolutionType::resolution_9v16);
}

TEST(GameSession, ANewHostStartsFromFreshStateAndLiveHostsKeepTheirOwn) {
    // Held by pointer so that the whole field can be destroyed in the middle of the test.
    auto first = std::make_unique<test::FieldTest>();
    first->NewField();
    Item_Foothold* foothold = first->controller->footholdItems.front();
    Dirty(foothold);
    {
        // A second host alive beside the first sees none of it...
        engine::Host second{2};
        // Creating a host makes it the current one, and the accessors used by ExpectFresh depend
        // on that. When second goes out of scope, first becomes current again.
        ASSERT_EQ(engine::Host::Current(), &second);
        ExpectFresh();
        FootholdSpecialTrigger::isChecking() = false;
        EXPECT_NE(&GameSession::Of(second), &GameSession::Of(first->host));
    }
    // ...and the first still has its own once it runs again.
    ASSERT_EQ(engine::Host::Current(), &first->host);
    EXPECT_EQ(FootholdController::reviveFootholdItem().Get(), foothold);
    EXPECT_FALSE(FootholdSpecialTrigger::isChecking());
    EXPECT_EQ(QXUtil::CurrentResolution(), ResolutionType::resolution_3v4);

    // Both earlier hosts are gone before the next is made, so a value that outlived its session
    // would show up in the last check.
    first.reset();
    engine::Host later{3};
    ExpectFresh();
}

TEST(GameSession, ASecondGameHasItsOwnStoreAndHooks) {
    auto first = std::make_unique<test::GameHarness>(4);
    first->StepFrames(5);
    platform::PrefsStore* firstPrefs = &first->Session().Prefs();
    EXPECT_EQ(&QXUtil::Prefs(), firstPrefs);
    ASSERT_TRUE(DataManager::tableSource());  // wired by the game's start
    FootholdSpecialTrigger::isChecking() = false;
    FootholdController::InRangedItem() = {first->Host().FindObjectOfType<Item_Foothold>()};
    first.reset();

    test::GameHarness second(4);
    // Compared with the second session's own store and not with firstPrefs, since that store is
    // gone and its address may have been used again.
    EXPECT_EQ(&QXUtil::Prefs(), &second.Session().Prefs());
    EXPECT_TRUE(DataManager::tableSource());
    EXPECT_TRUE(FootholdSpecialTrigger::isChecking());
    EXPECT_TRUE(FootholdController::InRangedItem().empty());
}

TEST(GameSession, ADestroyedFootholdReadsAsNull) {
    test::FieldTest f;
    f.NewField();
    // One foothold is destroyed and one stays, so the checks show both that dead references read
    // as null and that live ones are left alone.
    Item_Foothold* gone = f.controller->footholdItems[0];
    Item_Foothold* kept = f.controller->footholdItems[1];
    FootholdController::InRangedItem() = {gone, kept};
    FootholdController::reviveFootholdItem() = gone;
    Item_Character::currentGroundedItem() = gone;
    Item_Character::reviveFootholdItem() = kept;

    gone->GetNode()->Destroy();
    // The frame has to be stepped before the checks so that the destruction is complete.
    f.host.StepFrame();

    EXPECT_EQ(FootholdController::reviveFootholdItem().Get(), nullptr);
    EXPECT_EQ(Item_Character::currentGroundedItem().Get(), nullptr);
    EXPECT_EQ(Item_Character::reviveFootholdItem().Get(), kept);
    // The list was filled with both footholds; the live view leaves out the destroyed one. From
    // here on gone is a dangling pointer and must not be followed.
    EXPECT_EQ(FootholdController::LiveInRangedItems(), std::vector<Item_Foothold*>{kept});
}

}  // namespace
}  // namespace glumhop
