// The desktop's rewarded break card: real seconds, a reward only at the
// end, one close report however it goes away.
#include <gtest/gtest.h>

#include <cmath>

#include "data/AssetBundleManager.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "services/LocalAdNetwork.h"
#include "templates/AdvertBreakTemplate.h"
#include "ui/AdvertBreakCard.h"

namespace glumhop {
namespace {

class BreakCard : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::SetPackagedDataFolder(GLUMHOP_SOURCE_DIR "/content/tables");
        ASSERT_TRUE(TableManager::Instance()->SetLocalData());
        AdBreakRequest r;
        r.lengthSeconds = 3.0;
        r.onReward = [this] { ++rewards; };
        r.onClosed = [this] { ++closes; };
        ASSERT_TRUE(AdvertBreakTemplate::Present(r));
        card = host.FindObjectOfType<AdvertBreakCard>();
        ASSERT_NE(card, nullptr);
    }
    void TearDown() override { AssetBundleManager::SetPackagedDataFolder({}); }
    // Rounds to whole frames at 60 a second, so 1.1 s is 66 frames even if the product falls a
    // hair short of it.
    void Seconds(double s) { host.StepFrames(static_cast<int>(std::lround(s * 60.0))); }

    engine::Host host{5};
    AdvertBreakCard* card = nullptr;
    int rewards = 0, closes = 0;
};

TEST_F(BreakCard, APausedGameStillPlaysTheBreakToItsReward) {
    // A time scale of 0 stands for the paused game; the card has to count unscaled time to get
    // anywhere below.
    host.SetTimeScale(0.0f);
    EXPECT_EQ(card->countLabel->text, "3");
    EXPECT_EQ(card->titleLabel->text, TableManager::Instance()->GetCaption("advert_0001"));
    EXPECT_GT(card->GetNode()->GetComponent<engine::Panel>()->depth, 2000) << "above the title";
    Seconds(1.1);
    // The label rounds up: 1.1 s into a 3 s break leaves 1.9 s, shown as 2. The next two steps
    // bracket the end, at 2.9 s without a reward and at 3.1 s with one.
    EXPECT_EQ(card->countLabel->text, "2");
    Seconds(1.8);
    EXPECT_EQ(rewards, 0);
    Seconds(0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(card->titleLabel->text, TableManager::Instance()->GetCaption("advert_0006"));
    EXPECT_EQ(closes, 0);
    // The finished card stays up for its linger time, and only then reports its close and goes;
    // card must not be used after this.
    Seconds(AdvertBreakCard::kLingerSeconds + 0.1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(host.FindObjectOfType<AdvertBreakCard>(), nullptr);
    EXPECT_EQ(rewards, 1);
}

TEST_F(BreakCard, TheCloseButtonEndsItEarlyWithoutAReward) {
    Seconds(2.0);
    EXPECT_TRUE(card->GetNode()->Find("CloseButton")->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(closes, 1);
    // Runs to 5 s in all, past the 3 s length, so a countdown still alive after the click would
    // show as a reward or a second close.
    Seconds(3.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(BreakCard, ACardTakenAwayStillReportsItsCloseOnce) {
    card->GetNode()->Destroy();
    // Six frames, in which the removal must neither repeat the close report nor pay out.
    Seconds(0.1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace glumhop
