/*
 * Drives the game-over screen on a host stepped by hand and checks what it writes to the player's
 * record, shows in its labels and raises as game events. A fixture test sets up the record or the
 * chest table, calls GameOver() to show the screen as a first showing, then usually Settle(),
 * since Play and Close do nothing until the count-up and the appear animation are over. BusLog
 * listens on the same host and keeps the events for comparison. The record, the tables and the
 * screen's first-open, view-count and may-close values are static, so they outlive a single
 * showing and the order of calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameEventLayout.h"
#include "core/GameManager.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Label.h"
#include "platform/AtomicFile.h"
#include "platform/UserFolders.h"
#include "services/AdNetworkManager.h"
#include "services/Links.h"
#include "services/LocalAdNetwork.h"
#include "services/ScreenCapture.h"
#include "services/ShareSheet.h"
#include "support/UserFoldersScope.h"
#include "templates/GameTemplates.h"
#include "ui/CaptureScreenShotStatic.h"
#include "ui/UI_GameOver.h"

namespace glumhop::test {
namespace {

// What the screen raises, in order.
class BusLog : public GameEventHandler {
public:
    // The text is filled for PlaySound (the sound's name) and ShowAlertMessage (the alert's text)
    // and stays empty for the other kinds.
    struct Entry {
        GameEventType kind;
        std::string text;
    };
    std::vector<Entry> entries;
    void Awake() override {
        // Only the kinds listed here reach the log. Tests that compare Kinds() with an exact list
        // depend on this: adding a kind can lengthen their lists, and dropping one would hide an
        // unwanted event.
        for (GameEventType t : {GameEventType::DeathScene_End, GameEventType::Close_UI,
                                GameEventType::OnClickButton_GameStart, GameEventType::PlaySound,
                                GameEventType::ShowAlertMessage, GameEventType::Close_GameOverUI,
              GameEventType::ViewAD_Result})
            RegisterGameEvent(t);
    }
    void HandleGameEvent(GameEvent& ge) override {
        Entry e{ge.event_type, {}};
        if (ge.event_type == GameEventType::PlaySound)
            e.text = std::get<0>(ReadEventArgs<GameEventType::PlaySound>(ge));
        if (ge.event_type == GameEventType::ShowAlertMessage)
            e.text = std::get<0>(ReadEventArgs<GameEventType::ShowAlertMessage>(ge));
        entries.push_back(e);
    }
    // Drops the texts and keeps the order, for tests that check the exact sequence and that
    // nothing else was raised.
    std::vector<GameEventType> Kinds() const {
        std::vector<GameEventType> out;
        for (const auto& e : entries) out.push_back(e.kind);
        return out;
    }
    // Order and repeats are ignored. An empty text matches an entry of that kind whatever its
    // text, so pass one when the sound or message matters.
    bool Has(GameEventType kind, const std::string& text = {}) const {
        for (const auto& e : entries)
            if (e.kind == kind && (text.empty() || e.text == text)) return true;
        return false;
    }
};

// The weight goes into probability. In these tests coin rows use the count and leave the id 0,
// while character and boost rows use the id and leave the count 0.
std::shared_ptr<Gacha_Node> Row(int idx, GachaRewardType type, int id, int count, int weight) {
    auto r = std::make_shared<Gacha_Node>();
    r->idx = idx;
    r->reward_type = type;
    r->reward_id = id;
    r->reward_count = count;
    r->probability = weight;
    return r;
}

// A bare host with the shipped tables and the screen built from its
// template under a "Base" node, shown again for each game over.
class GameOverScreen : public ::testing::Test {
protected:
    // The tables folder is set before SetLocalData() loads the tables, and a failed load ends the
    // test here, as every fixture test needs them.
    void SetUp() override {
        DataManager::Reset();
        RegisterGameTemplates();
        AssetBundleManager::SetPackagedDataFolder(std::filesystem::path(GLUMHOP_SOURCE_DIR) /
                                                  "content" / "tables");
        ASSERT_TRUE(TableManager::Instance()->SetLocalData());
        log = host.CreateNode("Log")->AddComponent<BusLog>();
        base = host.CreateNode("Base");
    }
    // The folder and the data are process-wide, so they are put back for whatever test runs next
    // in the same process.
    void TearDown() override {
        AssetBundleManager::SetPackagedDataFolder({});
        DataManager::Reset();
    }
    UserData::CommonInfo& Info() { return DataManager::GetData().commonInfo; }
    // A game over: the screen shown for the first time this run, as the
    // screen manager shows it at the death scene's start.
    UI_GameOver* GameOver() {
        // Set before the node is created or switched on, because the screen looks at it while it
        // is being shown: the bonuses and the view count apply to a first showing only.
        UI_GameOver::isFirstOpen() = true;
        if (!screen) {
            auto tpl = AssetBundleManager::Instance()->Load_Template(TemplateName::UI_GameOver);
            // ASSERT_TRUE cannot be used in a function that returns a value, so a missing template
            // is reported here and the caller gets null.
            EXPECT_TRUE(tpl);
            if (!tpl) return nullptr;
            screen = tpl->Instantiate(base)->GetComponent<UI_GameOver>();
        } else {
            // One screen serves the whole test. Switching it off and on again makes a later game
            // over run through the showing again, so a pointer from an earlier call stays good.
            screen->GetNode()->SetActive(false);
            screen->GetNode()->SetActive(true);
        }
        return screen;
    }
    // Shown again, as on the way back from the coins screen.
    void ShowAgain() {
        screen->GetNode()->SetActive(false);
        screen->GetNode()->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.StepFrame();
    }
    // The count-up over and the appear animation played to its end.
    void Settle() {
        Frames(70);
        QXUtil::Send<GameEventType::GameOver_MainAnimation_Start>();
        Frames(40);
    }
    // A missing label gives a readable mismatch in the failing check instead of a crash.
    std::string Text(engine::Label* label) { return label ? label->text : "<no label>"; }
    // Replaces the chest rows in the loaded tables themselves, so the screen draws from them until
    // SetLocalData() loads the tables again in the next SetUp.
    void SetChest(std::vector<std::shared_ptr<Gacha_Node>> rows) {
        TableManager::Instance()->GetData()->gacha_list = std::move(rows);
    }
    // A character the player owns: the table's first.
    int OwnedCharacter() {
        const auto& rows = TableManager::Instance()->GetData()->character_list;
        if (rows.empty()) return -1;
        auto& info = DataManager::GetData().characterInfo;
        if (!info.HasCharacter(rows.front()->idx))
            info.ownedCharacterList.push_back(rows.front()->idx);
        return rows.front()->idx;
    }
    // One the chest can give: not owned, won rather than bought.
    int UnownedCharacter() {
        for (const auto& c : TableManager::Instance()->GetData()->character_list)
            if (c && c->char_type == CharacterPurchaseType::GACHA &&
                !DataManager::GetData().characterInfo.HasCharacter(c->idx))
                return c->idx;
        return -1;
    }

    // The raw pointers below refer to nodes and components living in this host and own nothing.
    // The test framework builds a new fixture for each test, so screen starts as null and the
    // first GameOver() creates it.
    engine::Host host{5};
    BusLog* log = nullptr;
    engine::Node* base = nullptr;
    UI_GameOver* screen = nullptr;
};

TEST_F(GameOverScreen, EveryFourthGameOverOffersTheChestForAVideoTheOthersForCoins) {
    std::vector<int> video;
    for (int i = 1; i <= 12; ++i) {
        UI_GameOver* s = GameOver();
        ASSERT_TRUE(s);
        // Exactly one of the two labels may show: the video label when isAdView is set, the price
        // label otherwise.
        EXPECT_EQ(s->gachaAdsLabel->GetNode()->ActiveSelf(), s->isAdView) << i;
        EXPECT_NE(s->gachaPriceLabel->GetNode()->ActiveSelf(), s->isAdView) << i;
        if (s->isAdView) video.push_back(i);
    }
    // Twelve game overs give three full rounds of four, so a count that restarted wrongly after
    // the first offer would show. The counter has to stand at 0 when the test begins.
    EXPECT_EQ(video, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(UI_GameOver::viewCount(), 12);
    // A showing on the way back from the coins screen is not a game over.
    Frames(61);
    ShowAgain();
    EXPECT_EQ(UI_GameOver::viewCount(), 12);
}

TEST_F(GameOverScreen, TrophyAddsHalfTheScoreOnceAndWalletHalfTheCoinsOnce) {
    // Boost 3 adds half the score with the fraction dropped: 101 / 2 gives 50, and 101 + 50 is
    // 151. The odd score pins the rounding.
    Info().usedBoostItemIndex = 3;
    Info().lastScore = 101;
    UI_GameOver* s = GameOver();
    EXPECT_EQ(Info().lastScore, 151);
    EXPECT_EQ(s->rewardScoreValue, 151);
    Settle();
    EXPECT_EQ(Text(s->rScoreLabel), "151");
    // The first-open flag is down by now, so the bonus is not added a second time; otherwise 151
    // would grow to 226.
    ShowAgain();
    EXPECT_EQ(Info().lastScore, 151);

    // Starts the second half from a new record, with the tables loaded again, while the screen
    // node stays the same.
    DataManager::Reset();
    ASSERT_TRUE(TableManager::Instance()->SetLocalData());
    // Boost 4 adds half the run's coins to the wallet: 7 / 2 gives 3, so 10 becomes 13. The 7
    // itself is not added here.
    Info().usedBoostItemIndex = 4;
    Info().lastCoin = 7;
    Info().coin = 10;
    GameOver();
    EXPECT_EQ(Text(s->rCoinLabel), "7 +3");
    EXPECT_EQ(Info().coin, 13);
    EXPECT_EQ(Text(s->coinLabel), "13");
    Settle();
    // The label still names the bonus on a later showing, but the wallet keeps its 13.
    ShowAgain();
    EXPECT_EQ(Text(s->rCoinLabel), "7 +3");
    EXPECT_EQ(Info().coin, 13);
}

TEST_F(GameOverScreen, ANewBestScorePlaysItsSoundAndShowsItsMark) {
    Info().isNewHighScore = true;
    UI_GameOver* s = GameOver();
    EXPECT_TRUE(log->Has(GameEventType::PlaySound, "SFX_27"));
    EXPECT_TRUE(s->newHighScoreFXObj->ActiveSelf());
    EXPECT_EQ(Text(s->rHishScoreLabel), TableManager::Instance()->GetCaption("lobby_0018"));
    // The same screen is shown for an ordinary score, so the mark and the caption have to be put
    // back and not merely left unset.
    Info().isNewHighScore = false;
    GameOver();
    EXPECT_FALSE(s->newHighScoreFXObj->ActiveSelf());
    EXPECT_EQ(Text(s->rHishScoreLabel), TableManager::Instance()->GetCaption("lobby_0008"));
}

// Needs no fixture, as CountUpValue works on its arguments alone. Half of 101 is 50.5 and shows
// 50, and 7 at 0.99 is 6.93 and shows 6. Times before 0 and after 1 are held at the ends. The
// largest int must come out exact: as a float it rounds up to 2147483648, which no longer fits an
// int.
TEST(GameOverCountUp, ValuesAreTruncatedAndHeldAtTheEnd) {
    const struct {
        int end;
        float elapsed;
        int shown;
    } cases[] = {{1000, 0.0f, 0},    {1000, 0.5f, 500},  {101, 0.5f, 50},
                 {1000, 1.0f, 1000}, {1000, 3.0f, 1000}, {1000, -1.0f, 0},
                 {7, 0.99f, 6},      {0, 0.5f, 0},       {2147483647, 1.0f, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(UI_GameOver::CountUpValue(c.end, c.elapsed), c.shown)
            << c.end << " at " << c.elapsed;
}

TEST_F(GameOverScreen, TheScoreCountsUpOverOneSecondAndOnlyThenMayTheScreenBeLeft) {
    Info().lastScore = 1200;
    UI_GameOver* s = GameOver();
    EXPECT_EQ(Text(s->rScoreLabel), "0");
    EXPECT_TRUE(UI_GameOver::isMainAnimationPlaying());
    // About half of the count-up. The value is only checked to lie off both ends, so the test does
    // not hang on the exact frame time.
    Frames(30);
    const std::string half = Text(s->rScoreLabel);
    EXPECT_NE(half, "0");
    EXPECT_NE(half, "1,200");
    EXPECT_FALSE(UI_GameOver::isEnableClose());
    // Play and Close during the count-up do nothing.
    s->OnClickButton_Play();
    s->OnClickButton_Close();
    EXPECT_FALSE(log->Has(GameEventType::DeathScene_End));
    // That makes 65 frames in all, past the full second. The end of the count writes the final
    // score, allows closing and clears the first-open flag.
    Frames(35);
    EXPECT_EQ(Text(s->rScoreLabel), "1,200");
    EXPECT_TRUE(UI_GameOver::isEnableClose());
    EXPECT_FALSE(UI_GameOver::isFirstOpen());
    // Still blocked until the appear animation has played.
    s->OnClickButton_Close();
    EXPECT_FALSE(log->Has(GameEventType::DeathScene_End));
    // The opening asks the start-up controller for its interstitial, which
    // counts the game over (wired by the game; here, by the test).
    int counted = 0;
    // The hook is static and holds a reference to a local variable, so it has to be cleared below
    // before the test returns.
    GameManager::hooks().countGameOver = [&counted] { ++counted; };
    QXUtil::Send<GameEventType::GameOver_MainAnimation_Start>();
    // Checked with no frame in between: the event is handled within Send.
    EXPECT_EQ(counted, 1);
    GameManager::hooks().countGameOver = nullptr;
    // Partway through the appear animation, so this Close must still be ignored although
    // isEnableClose() is already true.
    Frames(5);
    s->OnClickButton_Close();
    EXPECT_FALSE(log->Has(GameEventType::DeathScene_End));
    Frames(35);
    EXPECT_FALSE(UI_GameOver::isMainAnimationPlaying());
    s->OnClickButton_Close();
    // An exact list, so it also shows that the three earlier presses of Close and the one of Play
    // raised nothing that the log hears.
    EXPECT_EQ(log->Kinds(),
              (std::vector<GameEventType>{GameEventType::DeathScene_End, GameEventType::Close_UI}));
}

TEST_F(GameOverScreen, PlayByItsButtonEndsTheDeathSceneAndStartsARun) {
    GameOver();
    Settle();
    // Set after the count-up so that only the press can bring it back to 0.
    Info().lastScore = 55;
    // The click is queued by node path and takes effect in the next StepFrame, so it goes through
    // the host's input and not straight to the handler.
    host.GetInput().QueueClick("Base/UI_GameOver/Content/PlayButton");
    Frames(1);
    EXPECT_EQ(log->Kinds(), (std::vector<GameEventType>{GameEventType::DeathScene_End,
                                                        GameEventType::OnClickButton_GameStart}));
    EXPECT_EQ(Info().lastScore, 0);  // the run's record starts afresh
}

TEST_F(GameOverScreen, TheChestNeverGivesAnOwnedCharacterAndGrantsAnUnownedOne) {
    const int mine = OwnedCharacter();
    ASSERT_GE(mine, 0);
    const int other = UnownedCharacter();
    ASSERT_GE(other, 0);
    // The owned character has 90 of the 100 weight. If its share still counted, nine draws in ten
    // would hit it, and 500 draws would not miss that.
    std::vector<std::shared_ptr<Gacha_Node>> rows{Row(1, GachaRewardType::CHAR, mine, 0, 90),
                                                  Row(2, GachaRewardType::CHAR, other, 0, 10)};
    engine::Random random(9);
    auto isOwned = [&](const Gacha_Node& r) { return r.reward_id == mine; };
    for (int i = 0; i < 500; ++i) {
        const Gacha_Node* got = UI_GameOver::DrawGacha(rows, random, isOwned);
        ASSERT_TRUE(got);
        ASSERT_EQ(got->reward_id, other);
    }

    // With only one row left to win, the screen's own draw has a certain outcome whatever its
    // random state.
    SetChest(rows);
    Info().coin = 250;
    UI_GameOver* s = GameOver();
    Settle();
    s->OnClickButton_Gacha();
    EXPECT_EQ(Info().coin, 250 - s->gachaPrice);
    EXPECT_TRUE(DataManager::GetData().characterInfo.HasCharacter(other));
    // A character won is also put in play at once, not just added to the owned list.
    EXPECT_EQ(DataManager::GetData().characterInfo.currentCharacter, other);
    EXPECT_TRUE(s->rewardCharacter->ActiveSelf());
    EXPECT_TRUE(log->Has(GameEventType::PlaySound, "SFX_6"));
    // Back from the coins screen: the opened chest is not offered again.
    Frames(60);
    ShowAgain();
    EXPECT_FALSE(s->gachaButtonObj->ActiveSelf());
}

// A character the tables sell for coins can also sit in the chest: won
// there, it must not be charged for as well.
TEST_F(GameOverScreen, ACoinPricedCharacterWonInTheChestCostsOnlyTheChest) {
    // Looks for a character sold for coins at a real price and not owned yet. The price is kept
    // only for the failure message.
    int priced = -1, price = 0;
    for (const auto& c : TableManager::Instance()->GetData()->character_list)
        if (c && c->char_type == CharacterPurchaseType::COIN && c->char_price > 0 &&
            !DataManager::GetData().characterInfo.HasCharacter(c->idx)) {
            priced = c->idx;
            price = c->char_price;
            break;
        }
    ASSERT_GE(priced, 0);
    SetChest({Row(1, GachaRewardType::CHAR, priced, 0, 10)});
    Info().coin = 150;
    UI_GameOver* s = GameOver();
    Settle();
    s->OnClickButton_Gacha();
    // Time passes before the coins are checked, so a second charge made during the opening would
    // show as well as one made on the press.
    Frames(60);
    EXPECT_TRUE(DataManager::GetData().characterInfo.HasCharacter(priced));
    EXPECT_EQ(Info().coin, 150 - s->gachaPrice) << "charged " << price << " coins as well";
}

// Many seeded draws: each row comes out in its weight's share, an owned
// character's share spread over the rest in proportion, and a repeated idx
// counting for the first row of that idx.
TEST_F(GameOverScreen, ChestDrawsFollowTheWeights) {
    const auto& shipped = TableManager::Instance()->GetData()->gacha_list;
    ASSERT_FALSE(shipped.empty());
    std::vector<int> shippedCharacters;
    for (const auto& r : shipped)
        if (r->reward_type == GachaRewardType::CHAR) shippedCharacters.push_back(r->reward_id);
    // The second case owns two characters, so the shipped chest must hold at least that many.
    ASSERT_GE(shippedCharacters.size(), 2u);
    // The weights are 1, 3 and 4, and the last two rows share idx 2. The first row should get 1/8
    // of the draws, the second (3 + 4)/8, and the third none.
    const auto dup = std::vector<std::shared_ptr<Gacha_Node>>{
        Row(1, GachaRewardType::COIN, 0, 10, 1), Row(2, GachaRewardType::COIN, 0, 20, 3),
        Row(2, GachaRewardType::COIN, 0, 30, 4)};
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Gacha_Node>> rows;
        std::vector<int> owned;  // character ids
    };
    const Case cases[] = {
        {"the shipped table", shipped, {}},
        {"the shipped table, two characters owned",
         shipped,
         {shippedCharacters[0], shippedCharacters[1]}},
        {"a repeated idx", dup, {}},
    };
    // With this many draws the spread of a share is at most about 0.0016, so the 0.005 allowed
    // below is roughly three times that. The fixed seed makes the result repeatable.
    constexpr int kDraws = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = [&c](const Gacha_Node& r) {
            return r.reward_type == GachaRewardType::CHAR &&
                   std::find(c.owned.begin(), c.owned.end(), r.reward_id) != c.owned.end();
        };
        // What each row should get: the weight of every row naming its idx,
        // when it is the first of that idx and can be won.
        std::map<const Gacha_Node*, double> expected;
        double total = 0.0;
        for (const auto& r : c.rows) {
            const Gacha_Node* first = nullptr;
            for (const auto& f : c.rows)
                if (f->idx == r->idx) {
                    first = f.get();
                    break;
                }
            // Ownership is judged on the first row of the idx, so an owned first row takes the
            // weight of its repeats out as well. Leaving it out of the total is what spreads its
            // share over the others.
            if (owned(*first)) continue;
            expected[first] += r->probability;
            total += r->probability;
        }
        std::map<const Gacha_Node*, int> got;
        engine::Random random(2024);
        for (int i = 0; i < kDraws; ++i) {
            const Gacha_Node* row = UI_GameOver::DrawGacha(c.rows, random, owned);
            ASSERT_NE(row, nullptr);
            ++got[row];
        }
        // Catches rows that should never come out: those of an owned character, or a repeat of an
        // earlier idx.
        for (const auto& [row, count] : got)
            EXPECT_TRUE(expected.count(row)) << "row " << row->idx << " cannot be drawn";
        // Walks the expected rows, so a row that was never drawn is checked too: got[row] then
        // adds a 0 and the share fails unless its weight is tiny.
        for (const auto& [row, weight] : expected)
            EXPECT_NEAR(static_cast<double>(got[row]) / kDraws, weight / total, 0.005)
                << "row " << row->idx;
    }
}

TEST_F(GameOverScreen, ChestCoinsArriveOnlyWhenTheOpeningAnimationEnds) {
    SetChest({Row(1, GachaRewardType::COIN, 0, 40, 1)});
    Info().coin = 100;
    UI_GameOver* s = GameOver();
    Settle();
    // Before the chest is opened it is offered again after the coins screen.
    ShowAgain();
    EXPECT_TRUE(s->gachaButtonObj->ActiveSelf());
    s->OnClickButton_Gacha();
    // The price is taken on the press and the reward label is filled at once, while the 40 coins
    // are still to come.
    EXPECT_EQ(Info().coin, 100 - s->gachaPrice);
    EXPECT_EQ(Text(s->rewardCoinValueLabel), "40");
    EXPECT_FALSE(UI_GameOver::isEnableClose());
    // Still inside the opening animation: no coins yet, and Play is refused because
    // isEnableClose() is down.
    Frames(30);
    EXPECT_EQ(Info().coin, 100 - s->gachaPrice);
    s->OnClickButton_Play();
    EXPECT_FALSE(log->Has(GameEventType::DeathScene_End));
    // Now 70 frames after the press, the opening is over: the coins are in and the screen may be
    // left again.
    Frames(40);
    EXPECT_EQ(Info().coin, 100 - s->gachaPrice + 40);
    EXPECT_TRUE(UI_GameOver::isEnableClose());
}

TEST_F(GameOverScreen, ABoostFromTheChestIsAddedAndShown) {
    const auto& boosts = TableManager::Instance()->GetData()->boost_list;
    ASSERT_FALSE(boosts.empty());
    const auto boost = boosts.back();
    SetChest({Row(1, GachaRewardType::BOOST, boost->idx, 0, 3)});
    Info().coin = 100;
    UI_GameOver* s = GameOver();
    Settle();
    // Compared with the count before, so the test does not depend on what a new record holds. The
    // row's own count is 0, yet one item is added.
    const int before = Info().GetItemCount(boost->idx);
    s->OnClickButton_Gacha();
    EXPECT_EQ(Info().GetItemCount(boost->idx), before + 1);
    EXPECT_EQ(s->itemSprite->spriteName, boost->boost_resource);
    EXPECT_TRUE(s->rewardItem->ActiveSelf());
}

TEST_F(GameOverScreen, AChestWithNothingLeftToWinPaysItsPriceBack) {
    const int mine = OwnedCharacter();
    ASSERT_GE(mine, 0);
    engine::Random random(1);
    // Treats every row as not owned, so only the weights can rule a row out.
    auto none = [](const Gacha_Node&) { return false; };
    // No positive weight at all, or only owned characters: no draw.
    EXPECT_EQ(UI_GameOver::DrawGacha(
                  {Row(1, GachaRewardType::COIN, 0, 5, 0), Row(2, GachaRewardType::COIN, 0, 5, -3)},
                  random, none),
              nullptr);
    EXPECT_EQ(UI_GameOver::DrawGacha({}, random, none), nullptr);

    // Both ways of being impossible to win at once: an owned character with weight 10 and a coin
    // row with weight 0.
    SetChest({Row(1, GachaRewardType::CHAR, mine, 0, 10), Row(2, GachaRewardType::COIN, 0, 9, 0)});
    Info().coin = 300;
    UI_GameOver* s = GameOver();
    Settle();
    s->OnClickButton_Gacha();
    EXPECT_EQ(Info().coin, 300);
    EXPECT_TRUE(log->Has(GameEventType::ShowAlertMessage,
                         TableManager::Instance()->GetCaption("gameover_0001")));
    // The chest counts as unopened, so its button stays and the player may leave the screen.
    EXPECT_FALSE(s->isRewardGacha);
    EXPECT_TRUE(s->gachaButtonObj->ActiveSelf());
    EXPECT_TRUE(UI_GameOver::isEnableClose());
}

TEST_F(GameOverScreen, TheVideoChestOpensFreeAfterAWatchedBreakAndAlertsWithoutOne) {
    SetChest({Row(1, GachaRewardType::COIN, 0, 40, 1)});
    // An empty wallet shows that the video chest takes no payment: any price would leave less than
    // 40 at the end.
    Info().coin = 0;
    AdNetworkManager::Instance().SetNetwork(
        std::make_unique<LocalAdNetwork>(LocalAdSettings{.offline = true}));
    UI_GameOver* s = nullptr;
    // The fourth game over is the one that offers the video.
    for (int i = 0; i < 4; ++i) s = GameOver();
    ASSERT_TRUE(s->isAdView);
    Settle();
    s->OnClickButton_Gacha();
    EXPECT_TRUE(log->Has(GameEventType::ShowAlertMessage,
                         TableManager::Instance()->GetCaption("warning_0007")));
    EXPECT_FALSE(s->isRewardGacha);

    // The same press now meets a network that can play a break. The first try left the chest
    // unopened, so it can be pressed again.
    AdNetworkManager::Instance().SetNetwork(
        std::make_unique<LocalAdNetwork>(LocalAdSettings{.lengthSeconds = 0.5}));
    s->OnClickButton_Gacha();
    // Covers the half-second break and then the chest's opening, as the coins arrive only when
    // that animation ends.
    Frames(180);
    EXPECT_TRUE(log->Has(GameEventType::ViewAD_Result));
    EXPECT_TRUE(s->isRewardGacha);
    EXPECT_EQ(Info().coin, 40);  // nothing paid, the chest's coins won
}

TEST_F(GameOverScreen, TooFewCoinsForTheChestOnlyAlerts) {
    SetChest({Row(1, GachaRewardType::COIN, 0, 40, 1)});
    Info().coin = 5;
    UI_GameOver* s = GameOver();
    Settle();
    s->OnClickButton_Gacha();
    EXPECT_EQ(Info().coin, 5);
    EXPECT_TRUE(log->Has(GameEventType::ShowAlertMessage,
                         TableManager::Instance()->GetCaption("warning_0005")));
    EXPECT_FALSE(s->isRewardGacha);
}

// The share, with the player's folders in a temporary home and a stand-in
// for the window's frame reader and clipboard.
class GameOverShare : public GameOverScreen {
protected:
    // The grabber and clipboard are static and hold lambdas that refer to this fixture or to a
    // test's local variables, so they are dropped before those can be called again.
    void TearDown() override {
        ScreenCapture::SetGrabber(nullptr);
        ShareSheet::SetClipboard(nullptr);
        GameOverScreen::TearDown();
    }
    std::string Caption(const char* key) { return TableManager::Instance()->GetCaption(key); }
    // A member, so the temporary home is in place before SetUp runs and lasts through TearDown.
    UserFoldersScope folders;
    std::vector<std::string> clipboard;
};

// Headless nothing is drawn: no picture is kept, the screen goes on, and a
// picture left from an earlier game is not passed off as this run's.
TEST_F(GameOverShare, WithoutAWindowNoPictureIsKeptAndTheShareSaysSo) {
    std::filesystem::create_directories(folders.SharedImage().parent_path());
    // The temporary stream closes at the end of the statement, so the old picture is on disk
    // before the game over.
    std::ofstream(folders.SharedImage()) << "an earlier game's picture";
    ShareSheet::SetClipboard([this](const std::string& text) {
        clipboard.push_back(text);
        return true;
    });
    Info().lastScore = 77;
    UI_GameOver* s = GameOver();
    Settle();
    EXPECT_FALSE(UI_GameOver::isFirstOpen());
    EXPECT_TRUE(UI_GameOver::isEnableClose());
    s->OnClickButton_Share();
    EXPECT_TRUE(log->Has(GameEventType::ShowAlertMessage, Caption("share_0003")));
    EXPECT_TRUE(UserFoldersScope::Files(folders.Home() / "Pictures").empty());
    // The text goes out all the same.
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(clipboard[0], CaptureScreenShotStatic::ShareText(77));
}

TEST_F(GameOverShare, TheCountUpsEndKeepsThePictureAndTheShareCopiesItAndTheText) {
    // The hex escape ends at the P, which is not a hex digit. The bytes are only compared, never
    // drawn.
    const std::string picture = "\x89PNG a drawn frame";
    ScreenCapture::SetGrabber([&](std::string& png, std::string&) {
        png = picture;
        return true;
    });
    ShareSheet::SetClipboard([this](const std::string& text) {
        clipboard.push_back(text);
        return true;
    });
    folders.SetPicturesFolder("Shots");
    // The new folder is looked up through that tool, so without it the rest of the test cannot
    // run.
    if (!platform::XdgUserDir("PICTURES")) GTEST_SKIP() << "xdg-user-dir is not installed";
    Info().lastScore = 1234;
    UI_GameOver* s = GameOver();
    // Not while the score counts up.
    Frames(10);
    EXPECT_FALSE(std::filesystem::exists(folders.SharedImage()));
    s->OnClickButton_Share();
    EXPECT_TRUE(clipboard.empty());
    Settle();
    ASSERT_EQ(platform::ReadWholeFile(folders.SharedImage(), 1 << 20), picture);

    s->OnClickButton_Share();
    ASSERT_EQ(clipboard.size(), 1u);
    // The caption holds a {0} for the score. The expected text puts 1,234 in its place, where + 3
    // steps over the placeholder, and adds a space and the store address.
    const std::string caption = Caption("share_0001");
    ASSERT_NE(caption.find("{0}"), std::string::npos);
    EXPECT_EQ(clipboard[0], caption.substr(0, caption.find("{0}")) + "1,234" +
                                caption.substr(caption.find("{0}") + 3) + " " +
                                Links::Addresses().store);
    const auto shots = UserFoldersScope::Files(folders.Home() / "Shots");
    ASSERT_EQ(shots.size(), 1u);
    // rfind with position 0 tests for a prefix. The file name carries the score without a
    // separator, unlike the shared text.
    EXPECT_EQ(shots[0].filename().string().rfind("Glumhop-1234-", 0), 0u) << shots[0];
    EXPECT_EQ(shots[0].extension(), ".png");
    EXPECT_EQ(platform::ReadWholeFile(shots[0], 1 << 20), picture);
    std::string saved = Caption("share_0002");
    // The alert shows the folder relative to the home, not its full path.
    saved.replace(saved.find("{0}"), 3, "~/Shots");
    EXPECT_TRUE(log->Has(GameEventType::ShowAlertMessage, saved));

    // A second share keeps the first copy.
    s->OnClickButton_Share();
    // Both copies have the same score, so the part of the name after it has to differ or the first
    // file would be overwritten.
    EXPECT_EQ(UserFoldersScope::Files(folders.Home() / "Shots").size(), 2u);

    // A pictures folder that cannot be made: the alert says so.
    folders.SetPicturesFolder("Blocked");
    // A plain file of that name stops the folder from being created.
    std::ofstream(folders.Home() / "Blocked") << "a file, not a folder";
    // Emptied so that the failure alert can only come from the next share.
    log->entries.clear();
    s->OnClickButton_Share();
    EXPECT_TRUE(log->Has(GameEventType::ShowAlertMessage, Caption("share_0003")));
}

}  // namespace
}  // namespace glumhop::test
