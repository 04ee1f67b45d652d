#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "support/GameHarness.h"

namespace glumhop {
namespace {

TEST(GameHarnessTest, StartsTheGameOnItsPackagedTablesAndRecordsEveryRaise) {
    test::GameHarness game(7);
    game.StepFrames(2);
    ASSERT_NE(TableManager::Instance()->GetData(), nullptr);
    EXPECT_FALSE(DataManager::IsNull());
    const auto changes = game.EventsOf(GameEventType::ChangeState);
    ASSERT_EQ(changes.size(), 1u);
    // Two frames of the title come first: the tables, then the held load.
    EXPECT_EQ(changes[0].dump(), R"({"frame":3,"event":"ChangeState","args":["Invalid","Init"]})");

    game.ClearEvents();
    game.StepSeconds(0.5);
    EXPECT_EQ(game.Host().GetTime().frameCount, 34u);
}

}  // namespace
}  // namespace glumhop
