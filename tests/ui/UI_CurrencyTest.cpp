/*
 * Drives the coins screen in the running game: offers are watched for coins, then count down until
 * they are ready again. The tests click or press keys through the harness, let frames pass, and
 * read the labels, the player's record and the events sent. Time comes from a clock the fixture
 * controls and ad breaks from a local network, so waits can be skipped by moving an offset. The
 * last tests check where the back key leads from the lobby and from the game-over sequence.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "services/AdNetworkManager.h"
#include "services/LocalAdNetwork.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/FocusNavigator.h"
#include "ui/UI_Currency.h"
#include "ui/UI_GameOver.h"
#include "ui/UI_Main.h"

namespace glumhop::test {
namespace {

TEST(CurrencyCountDown, MinutesAndSecondsWithoutLeadingZerosAndMinutesPastAnHour) {
    const struct {
        int seconds;
        // 605 seconds are 10 minutes and 5 seconds, shown as "10:5" without padding. 3700 gives
        // 61:40, as there is no hours part, and a negative rest is shown as 0:0.
        const char* shown;
    } cases[] = {{605, "10:5"}, {3700, "61:40"}, {59, "0:59"}, {60, "1:0"},
                 {1, "0:1"},    {0, "0:0"},      {-5, "0:0"},  {7199, "119:59"}};
    for (const auto& c : cases) EXPECT_EQ(UI_Currency::FormatRemain(c.seconds), c.shown);
}

// The real game in its lobby with a clock the test moves, the coins screen
// opened by the lobby's coin button.
class CoinsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        game.StepFrames(2);
        // The clock stands still until a test changes offset, however many frames are run. It
        // reads the fixture through this, so TearDown() has to take it out before the fixture is
        // gone.
        QXUtil::SetClock([this] { return kStart + offset; });
        // Half-second breaks keep the tests short. TearDown() puts back a network with default
        // settings, because the manager is reached through a shared instance.
        AdNetworkManager::Instance().SetNetwork(
            std::make_unique<LocalAdNetwork>(LocalAdSettings{.lengthSeconds = 0.5}));
    }
    void TearDown() override {
        QXUtil::SetClock(nullptr);
        AdNetworkManager::Instance().SetNetwork(std::make_unique<LocalAdNetwork>());
    }
    UserData& Record() { return DataManager::GetData(); }
    const std::vector<std::shared_ptr<Currency_Node>>& Offers() {
        return TableManager::Instance()->GetData()->currency_list;
    }
    UI_Currency* Open() {
        game.Click("UI_Main/CoinButton");
        game.StepFrames(1);
        return game.Host().FindObjectOfType<UI_Currency>();
    }
    std::string Badge(UI_Currency* c, int slot) {
        const auto* label =
            c->purchaseTypeAds[static_cast<std::size_t>(slot)]->GetComponent<engine::Label>();
        return label ? label->text : "<no label>";
    }
    // Clicks an offer's button by its path and waits for the break to end.
    void Watch(int slot) {
        const std::string idx = std::to_string(Offers()[static_cast<std::size_t>(slot)]->idx);
        // A finished break adds two LoadingUIControl events. The target is worked out before the
        // click, so neither of them can be missed.
        const std::size_t done = game.EventsOf(GameEventType::LoadingUIControl).size() + 2;
        // Rows are numbered from 1 while slots count from 0, and the button's node is named after
        // the offer's idx.
        game.Click("UI_Currency/Window/Offers/Row" + std::to_string(slot + 1) + "/" + idx);
        for (int i = 0; i < 300 && game.EventsOf(GameEventType::LoadingUIControl).size() < done;
             ++i)
            game.StepFrames(1);
        game.StepFrames(1);
    }
    std::string Ready() { return TableManager::Instance()->GetCaption("btn_0003"); }
    UIController& Screens() { return *game.Host().FindObjectOfType<UIController>(); }

    static inline const std::chrono::system_clock::time_point kStart =
        std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    std::chrono::system_clock::duration offset{};
    GameHarness game{8};
};

TEST_F(CoinsScreen, AFreshPlayerHasEveryOfferReadyAndAWatchedOnePaysAndCountsDown) {
    // The loops and slot lookups below rely on the table having one offer for each slot.
    ASSERT_EQ(Offers().size(), static_cast<std::size_t>(UI_Currency::kSlotCount));
    Record().commonInfo.coin = 1000;
    UI_Currency* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->titleLabel->text, TableManager::Instance()->GetCaption("lobby_0005"));
    EXPECT_EQ(c->coinLabel->text, "1,000");
    for (int slot = 0; slot < UI_Currency::kSlotCount; ++slot) {
        const auto& offer = Offers()[static_cast<std::size_t>(slot)];
        EXPECT_EQ(c->buttonObjs[static_cast<std::size_t>(slot)]->Name(),
                  std::to_string(offer->idx));
        EXPECT_EQ(c->coinValueLabel[static_cast<std::size_t>(slot)]->text,
                  std::to_string(offer->coin_value));
        EXPECT_EQ(Badge(c, slot), Ready()) << slot;
    }

    Watch(1);
    const auto& offer = *Offers()[1];
    EXPECT_EQ(Record().commonInfo.coin, 1000 + offer.coin_value);
    EXPECT_EQ(c->coinLabel->text, UI_Main::WithThousands(1000 + offer.coin_value));
    EXPECT_EQ(game.EventsOf(GameEventType::ViewAD_Shop).size(), 1u);
    EXPECT_EQ(game.EventsOf(GameEventType::Watch_Ads_Currency_Complete).size(), 1u);
    // Without a version document the wait is the offer's own minutes.
    EXPECT_EQ(Badge(c, 1), std::to_string(offer.purchase_value) + ":0");
    EXPECT_EQ(Badge(c, 0), Ready());
    EXPECT_EQ(Badge(c, 2), Ready());

    // Pressed again while it cools down: nothing, not even a break.
    const auto loads = game.EventsOf(GameEventType::LoadingUIControl).size();
    game.Click("UI_Currency/Window/Offers/Row2/" + std::to_string(offer.idx));
    game.StepFrames(120);
    EXPECT_EQ(game.EventsOf(GameEventType::LoadingUIControl).size(), loads);
    EXPECT_EQ(Record().commonInfo.coin, 1000 + offer.coin_value);
    EXPECT_TRUE(game.EventsOf(GameEventType::ShowAlertMessage).empty());
}

TEST_F(CoinsScreen, TheVersionDocumentsWaitIsShownInMinutesAndSecondsAndEndsByItself) {
    std::optional<int> adTime = 605;
    // Reads the local adTime by reference, so giving it a new value below changes the wait of the
    // next watch. It is cleared at the end of the test because the local goes away there.
    UserDataContext::shopAdTime() = [&adTime] { return adTime; };
    UI_Currency* c = Open();
    ASSERT_NE(c, nullptr);
    Watch(0);
    EXPECT_EQ(Badge(c, 0), "10:5");
    // The label follows the clock once a second.
    offset = std::chrono::seconds(5);
    // 61 frames take the label past its next once-a-second update. The wait is then 605 - 5 = 600
    // seconds, shown as 10:0.
    game.StepFrames(61);
    EXPECT_EQ(Badge(c, 0), "10:0");
    // Two seconds before the end, then past it: ready again by itself.
    offset = std::chrono::seconds(603);
    game.StepFrames(61);
    EXPECT_EQ(Badge(c, 0), "0:2");
    offset = std::chrono::seconds(606);
    game.StepFrames(61);
    EXPECT_EQ(Badge(c, 0), Ready());

    // An hour and more shows all its minutes.
    adTime = 3700;
    Watch(2);
    EXPECT_EQ(Badge(c, 2), "61:40");
    UserDataContext::shopAdTime() = {};
}

TEST_F(CoinsScreen, AFailedBreakPaysNothingAndStartsNoWait) {
    Record().commonInfo.coin = 0;
    UI_Currency* c = Open();
    ASSERT_NE(c, nullptr);
    // The network is swapped once the screen is open, so the offers are on show as ready and the
    // failure comes from the click itself.
    AdNetworkManager::Instance().SetNetwork(
        std::make_unique<LocalAdNetwork>(LocalAdSettings{.offline = true}));
    game.Click("UI_Currency/Window/Offers/Row1/" + std::to_string(Offers()[0]->idx));
    game.StepFrames(2);
    EXPECT_EQ(Record().commonInfo.coin, 0);
    EXPECT_EQ(Badge(c, 0), Ready());
    const auto alerts = game.EventsOf(GameEventType::ShowAlertMessage);
    ASSERT_EQ(alerts.size(), 1u);
    // The player is told by one alert, and the offer stays ready to be tried again at once.
    EXPECT_EQ(alerts[0]["args"][0], TableManager::Instance()->GetCaption("warning_0007"));
}

TEST_F(CoinsScreen, KeysChooseAnOfferAndWatchIt) {
    Record().commonInfo.coin = 0;
    UI_Currency* c = Open();
    ASSERT_NE(c, nullptr);
    auto* focus = game.Host().FindObjectOfType<FocusNavigator>();
    ASSERT_NE(focus, nullptr);
    const auto key = [this](engine::Key k) {
        game.Key(k);
        game.StepFrames(1);
    };
    // The first Tab shows the focus on the first offer, two more reach the
    // third.
    for (int i = 0; i < 3; ++i) key(engine::Key::Tab);
    ASSERT_NE(focus->Focused(), nullptr);
    EXPECT_EQ(focus->Focused()->GetNode(), c->buttonObjs[2]);
    key(engine::Key::Return);
    for (int i = 0; i < 300 && game.EventsOf(GameEventType::Watch_Ads_Currency_Complete).empty();
         ++i)
        game.StepFrames(1);
    // The coins started at 0, so the total equals the third offer's value and shows which offer
    // was paid.
    EXPECT_EQ(Record().commonInfo.coin, Offers()[2]->coin_value);
    // Up goes back, round from the first offer to the close button.
    for (int i = 0; i < 3; ++i) key(engine::Key::Up);
    EXPECT_EQ(focus->Focused()->GetNode()->Name(), "CloseButton");
}

TEST_F(CoinsScreen, ATableOfAnotherLengthShowsNoOffers) {
    // With one entry fewer than there are slots, all the rows are hidden, not just the last, while
    // the title is still filled in.
    TableManager::Instance()->GetData()->currency_list.pop_back();
    UI_Currency* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->titleLabel->text, TableManager::Instance()->GetCaption("lobby_0005"));
    for (engine::Node* row : c->rowObjs) EXPECT_FALSE(row->ActiveSelf());
}

TEST_F(CoinsScreen, InTheLobbyTheBackKeyClosesItOnce) {
    UI_Currency* c = Open();
    ASSERT_NE(c, nullptr);
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_FALSE(c->GetNode()->ActiveSelf());
    // Not also the lobby: that would ask whether to quit.
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
}

TEST_F(CoinsScreen, TheBackKeyDuringTheGameOverSequenceReturnsToTheGameOverScreen) {
    Record().commonInfo.isTutorial = false;
    game.Click("UI_Main/StartButton");
    for (int i = 0; i < 300 && Screens().currentState != GameState::InPlay_Idle; ++i)
        game.StepFrames(1);
    ASSERT_EQ(Screens().currentState, GameState::InPlay_Idle);
    // Asks for the game over directly, so the test need not play until the run is lost.
    QXUtil::Send<GameEventType::Request_GameOver>();
    // The death scene plays, the game-over screen counts up and slides in.
    for (int i = 0;
         i < 900 && !(UIController::isCurrentDeathScene() && UI_GameOver::isEnableClose() &&
                      !UI_GameOver::isMainAnimationPlaying());
         ++i)
        game.StepFrames(1);
    ASSERT_TRUE(UIController::isCurrentDeathScene());
    ASSERT_TRUE(UI_GameOver::isEnableClose());
    const std::vector<TemplateName> gameOver{TemplateName::UI_Main, TemplateName::UI_GameOver};
    ASSERT_EQ(Screens().stackWindows, gameOver);
    auto* over = game.Host().FindObjectOfType<UI_GameOver>();
    ASSERT_NE(over, nullptr);

    game.Click("UI_GameOver/CoinButton");
    game.StepFrames(1);
    UI_Currency* c = game.Host().FindObjectOfType<UI_Currency>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->GetNode()->ActiveSelf());
    EXPECT_FALSE(over->GetNode()->ActiveSelf());
    // The coins screen takes the place of the game-over screen without joining the stack, so the
    // stack is the same before, during and after the visit.
    EXPECT_EQ(Screens().stackWindows, gameOver);

    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_FALSE(c->GetNode()->ActiveSelf());
    EXPECT_TRUE(over->GetNode()->ActiveSelf());
    EXPECT_EQ(Screens().stackWindows, gameOver);
    // One press, one step back: the game-over screen stays.
    game.StepFrames(10);
    EXPECT_TRUE(over->GetNode()->ActiveSelf());
    EXPECT_TRUE(UIController::isCurrentDeathScene());
    EXPECT_EQ(Screens().currentState, GameState::GameOver);
}

}  // namespace
}  // namespace glumhop::test
