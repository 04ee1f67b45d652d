// The revive offer on a bare host with the packaged tables: its count-down
// in real seconds, the end button from 8, the video, coin and end choices,
// and the one Choose_Revive each showing raises.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameEventLayout.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/TemplateRegistry.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/AdNetworkManager.h"
#include "services/LocalAdNetwork.h"
#include "support/BusTestSupport.h"
#include "templates/GameTemplates.h"
#include "ui/AdvertBreakCard.h"
#include "ui/InGameUI_ViewAds.h"

namespace glumhop {
namespace {

// One host carries both the offer and a probe node that records the six events the offer can
// raise, so a test drives buttons and frames and then reads the recorders. The recorders start
// empty for each test, because GoogleTest builds a new fixture object every time.
class ReviveOffer : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTemplates();
        // The folder has to be set before SetLocalData loads from it. A failed ASSERT here in
        // SetUp makes GoogleTest skip the test body, so no test runs on missing tables.
        AssetBundleManager::SetPackagedDataFolder(GLUMHOP_SOURCE_DIR "/content/tables");
        ASSERT_TRUE(TableManager::Instance()->SetLocalData());
        // The user data is shared by the whole process, so the balance left by an earlier test
        // must be cleared.
        DataManager::GetData().commonInfo.coin = 0;
        auto* probe = test::AddProbe(host, "Probe");
        for (GameEventType k : {GameEventType::Choose_Revive, GameEventType::ShowAlertMessage,
                                GameEventType::UI_View_Complete, GameEventType::UI_Hide,
                                GameEventType::ViewAD_Ingame, GameEventType::LoadingUIControl})
            probe->RegisterGameEvent(k);
        // Choices, alerts and overlay switches are kept in order of arrival, so a test can prove
        // both their values and that nothing extra came. The other three events are only counted.
        probe->onEvent = [this](GameEvent& ge) {
            switch (ge.event_type) {
                case GameEventType::Choose_Revive:
                    choices.push_back(std::get<0>(ReadEventArgs<GameEventType::Choose_Revive>(ge)));
                    break;
                case GameEventType::ShowAlertMessage:
                    alerts.push_back(std::get<0>(ReadEventArgs<GameEventType::ShowAlertMessage>(ge)));
                    break;
                case GameEventType::UI_View_Complete: ++shown; break;
                case GameEventType::UI_Hide: ++hidden; break;
                case GameEventType::ViewAD_Ingame: ++videosCounted; break;
                case GameEventType::LoadingUIControl:
                    overlay.push_back(std::get<0>(ReadEventArgs<GameEventType::LoadingUIControl>(ge)));
                    break;
                default: break;
            }
        };
        anchor = host.CreateNode("InGameUI_ViewAds_Anchor");
    }
    // The folder setting is static and would otherwise reach tests that run later in the same
    // process.
    void TearDown() override { AssetBundleManager::SetPackagedDataFolder({}); }

    void UseNetwork(LocalAdSettings settings) {
        AdNetworkManager::Instance().SetNetwork(std::make_unique<LocalAdNetwork>(settings));
    }
    // The screen manager's part: the offer made from its template and shown.
    InGameUI_ViewAds* Show() {
        // Each call makes another offer and points root at it. A test that shows a second one has
        // to destroy the first itself, as the coin test does.
        root = TemplateRegistry::Instance().Find(TemplateName::InGameUI_ViewAds)->Instantiate(anchor);
        return root->GetComponent<InGameUI_ViewAds>();
    }
    // False means either that the path has no node or that the button refused the press. A node
    // found without a Button is not handled and would crash the test.
    bool Click(const std::string& path) {
        engine::Node* n = root->Find(path);
        return n && n->GetComponent<engine::Button>()->Click();
    }
    std::string Count() const { return offer()->countLabel->text; }
    // This needs every parent active too, so a hidden offer also reads as having no end button.
    bool EndShown() const { return offer()->endGameObj->ActiveInHierarchy(); }
    InGameUI_ViewAds* offer() const { return root->GetComponent<InGameUI_ViewAds>(); }
    AdvertBreakCard* Card() const { return host.FindObjectOfType<AdvertBreakCard>(); }
    // A second is 60 frames. Rounding matters because callers pass differences such as 1.1 - 0.9,
    // whose product with 60 may land just under 12, and a plain cast would then lose a frame.
    void Seconds(double s) { host.StepFrames(static_cast<int>(std::lround(s * 60.0))); }
    std::string Caption(const char* key) const { return TableManager::Instance()->GetCaption(key); }

    engine::Host host{3};
    engine::Node* anchor = nullptr;
    engine::Node* root = nullptr;
    std::vector<bool> choices;
    std::vector<std::string> alerts;
    std::vector<bool> overlay;
    int shown = 0, hidden = 0, videosCounted = 0;
};

TEST_F(ReviveOffer, ShowingFillsTheLabelsAndTellsTheScreenManager) {
    // The balance is set before the offer is made, since its labels are filled on showing.
    DataManager::GetData().commonInfo.coin = 12345;
    Show();
    EXPECT_EQ(root->Name(), "InGameUI_ViewAds");
    EXPECT_EQ(offer()->contentLabel->text, Caption("btn_0019"));
    EXPECT_EQ(offer()->freeLabel->text, Caption("btn_0004"));
    EXPECT_EQ(offer()->endLabel->text, Caption("btn_0018"));
    // If a missing caption came back as its key, the three comparisons above would still agree.
    // This line rules that out.
    EXPECT_NE(offer()->contentLabel->text, "btn_0019") << "captions are loaded";
    EXPECT_EQ(offer()->priceLabel->text, "100");
    EXPECT_EQ(offer()->coinLabel->text, "12,345");
    EXPECT_EQ(shown, 1);
    root->SetActive(false);
    EXPECT_EQ(hidden, 1);
}

// The label reads 10 .. 1 a second each, the end button shows at 8 and the
// offer expires one second after 1, also with the game's time standing still.
TEST_F(ReviveOffer, TheCountDownShowsTheEndButtonAt8AndExpiresAt10Seconds) {
    // With the time scale at 0 game time does not advance, so a count-down that used it would stay
    // at 10 for ever.
    host.SetTimeScale(0.0f);
    Show();
    // Times are seconds since the showing and sit 0.1 s to either side of a change: 0.9 still
    // reads 10, 1.1 reads 9, and 2.1 reads 8 with the end button visible.
    const struct {
        double at;
        const char* label;
        bool endShown;
    } steps[] = {{0.0, "10", false}, {0.9, "10", false}, {1.1, "9", false},
                 {1.9, "9", false},  {2.1, "8", true},   {9.1, "1", true}};
    double now = 0.0;
    for (const auto& s : steps) {
        // Only the difference to the previous row is stepped, for instance 12 frames from 0.9 to
        // 1.1.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(Count(), s.label) << s.at;
        EXPECT_EQ(EndShown(), s.endShown) << s.at;
    }
    // 9.9 s is still inside the last number's second. The 0.2 s after it carries the offer to 10.1
    // s, just past its end.
    Seconds(9.9 - now);
    EXPECT_TRUE(choices.empty());
    Seconds(0.2);
    EXPECT_EQ(choices, std::vector<bool>{false});
    Seconds(5.0);
    EXPECT_EQ(choices.size(), 1u) << "one choice per showing";
}

TEST_F(ReviveOffer, TheEndButtonDeclinesOnceItShows) {
    Show();
    EXPECT_FALSE(Click("EndGameButton")) << "hidden for the first two seconds";
    Seconds(2.1);
    EXPECT_TRUE(Click("EndGameButton"));
    EXPECT_EQ(choices, std::vector<bool>{false});
    // The press itself is not checked, only that it adds no second choice after the decline.
    Click("CoinButton");
    EXPECT_EQ(choices.size(), 1u);
}

TEST_F(ReviveOffer, CoinsPayTheRevivePriceOrRaiseTheAlert) {
    // The price is 100: 100 coins pay exactly and leave 0, 99 is one short and stays untouched,
    // and 1500 leaves 1400.
    const struct {
        int coins;
        int left;
        bool revived;
    } cases[] = {{100, 0, true}, {99, 99, false}, {1500, 1400, true}, {0, 0, false}};
    for (const auto& c : cases) {
        choices.clear();
        alerts.clear();
        DataManager::GetData().commonInfo.coin = c.coins;
        Show();
        EXPECT_TRUE(Click("CoinButton"));
        EXPECT_EQ(DataManager::GetData().commonInfo.coin, c.left) << c.coins;
        if (c.revived) {
            EXPECT_EQ(choices, std::vector<bool>{true}) << c.coins;
            EXPECT_TRUE(alerts.empty()) << c.coins;
        } else {
            EXPECT_TRUE(choices.empty()) << c.coins;
            EXPECT_EQ(alerts, std::vector<std::string>{Caption("warning_0005")}) << c.coins;
            // The offer stays and counts on.
            Seconds(10.1);
            EXPECT_EQ(choices, std::vector<bool>{false}) << c.coins;
        }
        // The old offer is destroyed and a frame stepped before the next case shows another under
        // the same anchor, so an unfinished count-down cannot add its choice to the next case.
        root->Destroy();
        host.StepFrame();
    }
}

TEST_F(ReviveOffer, AWatchedVideoRevivesAndIsCounted) {
    UseNetwork({.lengthSeconds = 5.0});
    Show();
    Seconds(1.0);
    EXPECT_TRUE(Click("ViewAdsButton"));
    // Counted from the press, the card is up by 0.1 s, the 5 s video is rewarded by 5.1 s and the
    // revive is chosen by 5.6 s.
    Seconds(0.1);
    ASSERT_NE(Card(), nullptr);
    Seconds(5.0);
    EXPECT_TRUE(Card()->Rewarded());
    Seconds(0.5);
    EXPECT_EQ(choices, std::vector<bool>{true});
    EXPECT_EQ(videosCounted, 1);
    EXPECT_TRUE(alerts.empty());
    Seconds(1.0);
    EXPECT_EQ(Card(), nullptr) << "the card closes itself after the reward";
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    // Long enough for a whole count-down, so one still running after the reward would show up as a
    // second choice.
    Seconds(10.0);
    EXPECT_EQ(choices.size(), 1u);
}

// The count stands still while the break plays; a break closed early
// raises the alert and the count goes on from where it stood.
TEST_F(ReviveOffer, TheCountDownStandsStillDuringAVideoAndAnEarlyCloseAlerts) {
    // At 30 s the video cannot finish within this test, so closing it always comes before the
    // reward.
    UseNetwork({.lengthSeconds = 30.0});
    Show();
    // Three whole seconds have gone, and the offer is halfway through showing 7.
    Seconds(3.5);
    EXPECT_EQ(Count(), "7");
    EXPECT_TRUE(Click("ViewAdsButton"));
    EXPECT_TRUE(offer()->ViewVideoStart);
    Seconds(8.0);  // 11.5 s since the offer showed
    EXPECT_EQ(Count(), "7");
    EXPECT_TRUE(choices.empty());
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Card()->Rewarded());
    EXPECT_TRUE(Card()->GetNode()->Find("CloseButton")->GetComponent<engine::Button>()->Click());
    Seconds(0.6);  // the report comes half a second after the close
    EXPECT_FALSE(offer()->ViewVideoStart);
    EXPECT_EQ(alerts, std::vector<std::string>{Caption("warning_0007")});
    EXPECT_EQ(videosCounted, 0);
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    // The count goes on with 6 rather than finishing the second of 7. With 6 starting at the
    // report, 0.5 s after the close, the offer ends 6.5 s after the close. The checks below fall
    // at 6.4 s and 6.7 s.
    EXPECT_EQ(Count(), "6");
    // Six more numbers, a second each: 6 .. 1.
    Seconds(5.8);
    EXPECT_TRUE(choices.empty());
    Seconds(0.3);
    EXPECT_EQ(choices, std::vector<bool>{false});
}

TEST_F(ReviveOffer, WithoutANetworkTheVideoAlertsAtOnce) {
    UseNetwork({.offline = true});
    Show();
    EXPECT_TRUE(Click("ViewAdsButton"));
    // No frame is stepped between the press and this check, so the alert has to be raised within
    // the click itself.
    EXPECT_EQ(alerts, std::vector<std::string>{Caption("warning_0007")});
    EXPECT_FALSE(offer()->ViewVideoStart);
    EXPECT_TRUE(overlay.empty());
    Seconds(10.1);
    EXPECT_EQ(choices, std::vector<bool>{false});
}

TEST_F(ReviveOffer, ANewShowingCountsFromTenAgain) {
    Show();
    Seconds(4.0);
    // The offer is hidden at 4 s and stays so for 3 s. Had the first count gone on, it would
    // expire 3 s into the second showing and leave two choices at the end instead of one.
    root->SetActive(false);
    Seconds(3.0);
    root->SetActive(true);
    EXPECT_EQ(Count(), "10");
    EXPECT_FALSE(EndShown());
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 1);
    Seconds(10.1);
    EXPECT_EQ(choices, std::vector<bool>{false});
}

}  // namespace
}  // namespace glumhop
