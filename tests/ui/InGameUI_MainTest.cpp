/*
 * Tests the in-run HUD at two levels: its number formatting through static calls, and the live
 * node tree after changes to the shared record, sent events and stepped frames. The fixture makes
 * the HUD at the first Hud() call and keeps it, so a test that sends events calls Hud() beforehand
 * to have a listener. Expected values are written into the DataManager record, and the results are
 * read back as label text, visibility or raised events.
 */
#include <climits>
#include <cmath>

#include "engine/ui/ProgressBar.h"
#include "ui/InGameUI_Main.h"
#include "ui/OverlayFixture.h"

namespace glumhop::test {
namespace {

TEST(InGameUI_MainFormat, CountsGroupThousandsAndPercentsKeepOneDecimal) {
    // The rows sit on the edges of the grouping: 999 takes no comma and 1000 takes the first. The
    // magnitude of LLONG_MIN does not fit in a long long, so a formatter that merely negated its
    // input would overflow on the last row.
    const struct {
        long long value;
        const char* text;
    } counts[] = {{0, "0"},
                  {999, "999"},
                  {1000, "1,000"},
                  {12345, "12,345"},
                  {1234567, "1,234,567"},
                  {-4500, "-4,500"},
                  {INT_MAX, "2,147,483,647"},
                  {LLONG_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& c : counts) EXPECT_EQ(InGameUI_Main::FormatCount(c.value), c.text) << c.value;

    // The fraction is scaled by 100, kept to one decimal, and a zero decimal is dropped: 0.333
    // gives "33.3", 0.5 gives "50", and 0.0004 is 0.04 percent and gives "0". Grouping applies
    // here too, and NAN must come out as "0".
    const struct {
        float fraction;
        const char* text;
    } percents[] = {{0.5f, "50"},     {0.125f, "12.5"}, {0.0f, "0"},      {1.0f, "100"},
                    {0.333f, "33.3"}, {0.0004f, "0"},   {12.5f, "1,250"}, {NAN, "0"}};
    for (const auto& c : percents)
        EXPECT_EQ(InGameUI_Main::FormatPercent(c.fraction), c.text) << c.fraction;
}

class InGameUI_MainTest : public OverlayTest {
protected:
    // Made on demand, so a test can prepare the record before the HUD is first shown.
    InGameUI_Main* Hud() {
        if (!hud_) hud_ = Create<InGameUI_Main>(TemplateName::InGameUI_Main);
        return hud_;
    }
    // Hidden and shown again, as the screen manager does around a pause.
    void Reshow() {
        Hud()->GetNode()->SetActive(false);
        Hud()->GetNode()->SetActive(true);
    }
    InGameUI_Main* hud_ = nullptr;
};

TEST_F(InGameUI_MainTest, ShowsTheRecordAndOnlyTheBadgeOfTheBoostInUse) {
    const struct {
        int boost;
        float scorePercent;
        bool scoreBadge, coinBadge;
        const char* badgeText;
    } cases[] = {
        {3, 0.5f, true, false, "+50%"},     {4, 0.5f, false, true, "+50%"},
        {3, 0.125f, true, false, "+12.5%"}, {0, 0.5f, false, false, ""},
        {1, 0.5f, false, false, ""},        {2, 0.5f, false, false, ""},
        {5, 0.5f, false, false, ""},
    };
    // Held by reference, because the writes must reach the record that the HUD reads.
    auto& info = DataManager::GetData().commonInfo;
    info.lastScore = 4321;
    info.highScore = 98765;
    info.coin = 1200;
    for (const auto& c : cases) {
        info.usedBoostItemIndex = c.boost;
        // Making the HUD fills this field from the table, so the case's value goes in after Hud()
        // and before the reshow that draws it.
        Hud()->scoreAddPercent = c.scorePercent;
        Reshow();
        SCOPED_TRACE(c.boost);
        EXPECT_EQ(Shown("ScoreItem"), c.scoreBadge);
        EXPECT_EQ(Shown("CoinItem"), c.coinBadge);
        // The label is compared only when its badge is visible, so the empty text in the other
        // rows is not checked.
        if (c.scoreBadge) {
            EXPECT_EQ(Text("ScoreItem/Label"), c.badgeText);
        }
        if (c.coinBadge) {
            EXPECT_EQ(Text("CoinItem/Label"), c.badgeText);
        }
        EXPECT_EQ(Text("ScorePanel/ScoreLabel"), "4,321");
        EXPECT_EQ(Text("ScorePanel/Best/BestLabel"), "98,765");
        EXPECT_EQ(Text("CoinPanel/CoinLabel"), "1,200");
        EXPECT_FALSE(Shown("Combo"));
        EXPECT_FALSE(Shown("Fever/FeverLabel"));
        EXPECT_FALSE(Shown("Fever/FeverBar"));
    }
}

// The percentages come from the gameplay table when the HUD is made.
TEST_F(InGameUI_MainTest, TakesTheBonusesFromTheTable) {
    float trophy = 0.0f, wallet = 0.0f;
    TableManager::Instance()->GetConstraints("trophy_percent", trophy, -1.0f);
    TableManager::Instance()->GetConstraints("wallet_percent", wallet, -1.0f);
    EXPECT_FLOAT_EQ(Hud()->scoreAddPercent, trophy);
    EXPECT_FLOAT_EQ(Hud()->coinAddPercent, wallet);
}

TEST_F(InGameUI_MainTest, FollowsScoreAndCoinsOnlyWhileShown) {
    Hud();
    QXUtil::Send<GameEventType::Update_InGame_Score>(std::int32_t{12345});
    QXUtil::Send<GameEventType::Update_Coin>(std::int32_t{7});
    EXPECT_EQ(Text("ScorePanel/ScoreLabel"), "12,345");
    EXPECT_EQ(Text("CoinPanel/CoinLabel"), "7");
    EXPECT_EQ(Text("Combo/ComboLabel"), TableManager::Instance()->GetCaption("fever_0001"));

    Hud()->GetNode()->SetActive(false);
    QXUtil::Send<GameEventType::Update_InGame_Score>(std::int32_t{99});
    QXUtil::Send<GameEventType::Update_Coin>(std::int32_t{99});
    // 99 differs from both earlier values, so a hidden HUD that still listened would show here.
    EXPECT_EQ(Text("ScorePanel/ScoreLabel"), "12,345");
    EXPECT_EQ(Text("CoinPanel/CoinLabel"), "7");

    // Shown again, it reads the record afresh and listens once, not twice.
    DataManager::GetData().commonInfo.lastScore = 50;
    Hud()->GetNode()->SetActive(true);
    EXPECT_EQ(Text("ScorePanel/ScoreLabel"), "50");
    Reshow();
    // This is the third show of the same HUD. If each one added a listener that hiding did not
    // remove, the count would be 3.
    int listens = 0;
    for (GameEventType t : *Hud()->HandlingEventTypes())
        listens += t == GameEventType::Update_InGame_Score ? 1 : 0;
    EXPECT_EQ(listens, 1);
}

TEST_F(InGameUI_MainTest, ThePauseButtonAndTheBackgroundDuringPlayPause) {
    Hud();
    game.StepFrames(1);
    ClickPart("PauseButton");
    game.StepFrames(1);
    // ASSERT stops the test here when the list is empty, since the next line indexes it. The first
    // argument is the pause flag, true for pausing.
    ASSERT_EQ(game.EventsOf(GameEventType::InGame_Pause).size(), 1u);
    EXPECT_EQ(game.EventsOf(GameEventType::InGame_Pause)[0]["args"][0], true);

    // In the lobby the background pauses nothing.
    game.ClearEvents();
    game.Host().NotifyApplication(engine::ApplicationEvent::Background);
    game.Host().NotifyApplication(engine::ApplicationEvent::Foreground);
    EXPECT_TRUE(game.EventsOf(GameEventType::InGame_Pause).empty());

    // The same notification now has to pause, because isPlaying is set once a run has started.
    StartRun();
    EXPECT_TRUE(Hud()->isPlaying);
    game.ClearEvents();
    game.Host().NotifyApplication(engine::ApplicationEvent::Background);
    // No frame is stepped after the notification, so the event has to be raised within that call.
    ASSERT_EQ(game.EventsOf(GameEventType::InGame_Pause).size(), 1u);
    EXPECT_EQ(game.EventsOf(GameEventType::InGame_Pause)[0]["args"][0], true);
    game.Host().NotifyApplication(engine::ApplicationEvent::Foreground);

    // A hidden HUD (the pause screen is up) does not pause again.
    Hud()->GetNode()->SetActive(false);
    game.ClearEvents();
    game.Host().NotifyApplication(engine::ApplicationEvent::Background);
    EXPECT_TRUE(game.EventsOf(GameEventType::InGame_Pause).empty());
}

TEST_F(InGameUI_MainTest, TheFeverGaugeFollowsTheRecord) {
    auto& info = DataManager::GetData().commonInfo;
    Hud();
    info.isFever = true;
    game.StepFrames(1);
    EXPECT_FLOAT_EQ(Hud()->feverBar->Value(), 1.0f);
    info.isFever = false;
    info.comboValue = 0.6f;
    info.minusFeverNum = 0.1f;
    game.StepFrames(1);
    // Compared with the record as it stands after the frame, not with 0.6, since the frame may
    // have changed comboValue. The check below rules out a match of two zeros.
    EXPECT_FLOAT_EQ(Hud()->feverBar->Value(), info.comboValue);
    EXPECT_GT(info.comboValue, 0.0f);
}

}  // namespace
}  // namespace glumhop::test
