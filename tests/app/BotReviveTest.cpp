// The bot answers the revive offer by clicking its buttons: taking or
// declining it by a draw of its own stream, the same for the same seed.
#include <gtest/gtest.h>

#include <set>

#include "app/AutoPlayer.h"
#include "data/TemplateRegistry.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "support/GameHarness.h"

namespace glumhop::test {
namespace {

// The choice the bot makes for a seed, or -1 when it makes none.
int BotChoice(std::uint64_t seed) {
    GameHarness game(seed);
    game.StepFrames(2);
    auto* bot = game.Host().PersistentScene()->CreateNode("AutoPlayer")->AddComponent<app::AutoPlayer>();
    bot->startDelayFrames = 1000000;  // stays in the lobby
    engine::Node* anchor = game.Host().FindNode("UIRoot");
    EXPECT_NE(anchor, nullptr);
    if (!anchor) return -1;
    TemplateRegistry::Instance().Find(TemplateName::InGameUI_ViewAds)->Instantiate(anchor);
    game.ClearEvents();
    // Long enough for a five-second break, its report and the decline.
    game.StepSeconds(8.0);
    const auto choices = game.EventsOf(GameEventType::Choose_Revive);
    EXPECT_EQ(choices.size(), 1u) << "seed " << seed;
    if (choices.size() != 1) return -1;
    return choices[0]["args"][0].get<bool>() ? 1 : 0;
}

TEST(BotRevive, TakesOrDeclinesTheOfferBySeedAndTheSameSeedChoosesTheSame) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) seen.insert(BotChoice(seed));
    EXPECT_EQ(seen, (std::set<int>{0, 1})) << "both answers over eight seeds";
    EXPECT_EQ(BotChoice(3), BotChoice(3));
}

}  // namespace
}  // namespace glumhop::test
