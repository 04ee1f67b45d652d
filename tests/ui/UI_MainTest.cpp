/*
 * Builds the lobby from its template on a bare host and checks it through clicks, keys, drags and
 * game events. A test fills the player's record first and then calls Show(), because the lobby
 * reads the record when it becomes active; later changes are shown by switching its node off and
 * on. Input is queued and takes effect in the next StepFrame, which Click() and Key() run
 * themselves. What the lobby does is read back from its labels and sprites, from the chosen boost
 * in the record, and from LobbyLog, which turns the events it hears into strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameEventLayout.h"
#include "core/GameState.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/TemplateRegistry.h"
#include "data/UserDataContext.h"
#include "engine/Animation.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "support/FlashMeter.h"
#include "templates/GameTemplates.h"
#include "ui/FocusNavigator.h"
#include "ui/UI_Main.h"

namespace glumhop::test {
namespace {

// What the lobby raises: "View_UI UI_Shop", "OnClickButton_GameStart",
// "ShowAlertMessage <text>".
class LobbyLog : public GameEventHandler {
public:
    // Compared as a whole list, so an event raised twice or in the wrong order fails as well.
    // Tests clear it when only the next action matters.
    std::vector<std::string> raised;
    void Awake() override {
        // Only these three kinds are heard. The lists the tests expect would change if another one
        // were registered.
        RegisterGameEvent(GameEventType::View_UI);
        RegisterGameEvent(GameEventType::OnClickButton_GameStart);
        RegisterGameEvent(GameEventType::ShowAlertMessage);
    }
    void HandleGameEvent(GameEvent& ge) override {
        switch (ge.event_type) {
            case GameEventType::View_UI:
                raised.push_back("View_UI " + std::string(EnumName(std::get<0>(
                                                  ReadEventArgs<GameEventType::View_UI>(ge)))));
                break;
            case GameEventType::OnClickButton_GameStart:
                raised.push_back("OnClickButton_GameStart");
                break;
            case GameEventType::ShowAlertMessage:
                raised.push_back("ShowAlertMessage " +
                                 std::get<0>(ReadEventArgs<GameEventType::ShowAlertMessage>(ge)));
                break;
            default:
                break;
        }
    }
};

// The lobby from its template on a bare host with the shipped tables, under
// "UI_BaseParent" as the screen manager places it; no camera, so layout
// (360, 640) is world (0, 0).
class Lobby : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::Reset();
        RegisterGameTemplates();
        AssetBundleManager::SetPackagedDataFolder(std::filesystem::path(GLUMHOP_SOURCE_DIR) /
                                                  "content" / "tables");
        ASSERT_TRUE(TableManager::Instance()->SetLocalData());
        // A fresh record built against the tables, as the game builds it.
        DataManager::tableSource() = [] { return TableManager::Instance()->GetData().get(); };
        UserDataContext::tableData() = DataManager::tableSource();
        log = host.CreateNode("Log")->AddComponent<LobbyLog>();
        // The keyboard reaches the lobby's buttons as it does in the game.
        focus = host.CreateNode("Focus")->AddComponent<FocusNavigator>();
    }
    // The table sources and the record are process-wide and must not carry over into the next
    // test.
    void TearDown() override {
        AssetBundleManager::SetPackagedDataFolder({});
        DataManager::tableSource() = {};
        UserDataContext::Reset();
        DataManager::Reset();
    }

    UserData::CommonInfo& Common() { return DataManager::GetData().commonInfo; }

    // Creates and shows the lobby; a frame lets its parts find their places.
    UI_Main* Show() {
        auto tpl = TemplateRegistry::Instance().Find(TemplateName::UI_Main);
        EXPECT_TRUE(tpl);
        if (!tpl) return nullptr;
        engine::Node* parent = host.CreateNode("UI_BaseParent");
        lobby = tpl->Instantiate(parent)->GetComponent<UI_Main>();
        host.StepFrame();
        return lobby;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.StepFrame();
    }
    // The name is a path below the lobby's node. One frame is run, so the press has been handled
    // on return, but an animation it started has not ended.
    void Click(const std::string& button) {
        host.GetInput().QueueClick("UI_BaseParent/UI_Main/" + button);
        host.StepFrame();
    }
    // One key per frame, so each key acts on the focus and carousel left by the one before.
    void Key(engine::Key k) {
        host.GetInput().QueueKey(k);
        host.StepFrame();
    }
    // Where a node is on the screen, as a finger would touch it.
    engine::Tap LayoutOf(const engine::Node* n) const {
        const engine::Vec3 w = n->WorldPosition();
        return {w.x + 360.0f, 640.0f - w.y};
    }
    // Slots are named by their number, so the result is "1" to "5", or empty when nothing is
    // centred.
    std::string Centred() const {
        engine::Node* n = lobby->mCenter->CenteredObject();
        return n ? n->Name() : "";
    }
    // Takes the slot number from 1, while the array counts from 0; a 0 would turn into a huge
    // index. The 30 frames let the move finish.
    void CentreOn(int slot) {
        lobby->mCenter->CenterOn(lobby->itemSlotObj[static_cast<std::size_t>(slot - 1)]);
        Frames(30);
    }

    // The pointers below refer to parts of this host and own nothing. lobby stays null until
    // Show() has run.
    engine::Host host;
    LobbyLog* log = nullptr;
    FocusNavigator* focus = nullptr;
    UI_Main* lobby = nullptr;
};

TEST_F(Lobby, ShowsCoinsBestScoreAndTheCharacterFromTheRecord) {
    Common().coin = 1234567;
    Common().highScore = 98765;
    DataManager::GetData().characterInfo.currentCharacter = 3;
    ASSERT_TRUE(Show());
    EXPECT_EQ(lobby->coinLabel->text, "1,234,567");
    EXPECT_EQ(lobby->highScoreLabel->text, "98,765");
    EXPECT_EQ(lobby->highScoreTitleLabel->text, TableManager::Instance()->GetCaption("lobby_0015"));
    // A lookup that merely gave back its key would pass the line above, so this makes sure a real
    // caption was found.
    EXPECT_NE(lobby->highScoreTitleLabel->text, "lobby_0015");

    const auto row = TableManager::Instance()->GetCharacterList(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(lobby->face1Sprite->spriteName,
              QXUtil::ToCharacterSpriteName(*row, CharacterSpriteName::Idle_1));
    EXPECT_EQ(lobby->face2Sprite->spriteName,
              QXUtil::ToCharacterSpriteName(*row, CharacterSpriteName::Idle_2));
    EXPECT_EQ(lobby->footSprite->spriteName,
              QXUtil::ToCharacterSpriteName(*row, CharacterSpriteName::Foot_Idle));

    // Shown again, it reads the record again.
    Common().coin = 5;
    // The record is not watched: the new amount appears only because the lobby becomes active
    // again.
    lobby->GetNode()->SetActive(false);
    lobby->GetNode()->SetActive(true);
    EXPECT_EQ(lobby->coinLabel->text, "5");
}

TEST_F(Lobby, NumbersTakeThousandsSeparators) {
    // The cases sit on the group borders: 999 takes no comma, 100000 must not start with one, and
    // the minus sign does not count as a digit.
    const std::pair<long long, const char*> cases[] = {{0, "0"},
                                                       {999, "999"},
                                                       {1000, "1,000"},
                                                       {100000, "100,000"},
                                                       {2147483647, "2,147,483,647"},
                                                       {-1234, "-1,234"}};
    for (auto [value, text] : cases) EXPECT_EQ(UI_Main::WithThousands(value), text) << value;
}

TEST_F(Lobby, WithoutBoostItemsEverySlotIsGreyAndCentringChoosesNothing) {
    ASSERT_TRUE(Show());
    for (int k = 0; k < UI_Main::kSlotCount; ++k) {
        // Sprite names count from 1 while the arrays count from 0, hence k + 1.
        EXPECT_EQ(lobby->itemSlotSprite[k]->spriteName,
                  "boost_000" + std::to_string(k + 1) + "_Grey");
        EXPECT_EQ(lobby->itemSlotLabel[k]->text, "");
        EXPECT_EQ(lobby->itemSlotObj[k]->Name(), std::to_string(k + 1));
    }
    EXPECT_EQ(lobby->currentItemSprite->spriteName, "boost_0000");
    EXPECT_FALSE(lobby->itemButtonObj->ActiveSelf());
    EXPECT_TRUE(lobby->itemScrollObj->ActiveSelf());
    // Slot 1 is centred at the start, so this order makes each step a real move.
    for (int slot : {3, 5, 1}) {
        CentreOn(slot);
        EXPECT_EQ(Centred(), std::to_string(slot));
        EXPECT_EQ(Common().enableBoostItemIndex, 0);
        EXPECT_EQ(lobby->currentItemSprite->spriteName, "boost_0000");
    }
}

TEST_F(Lobby, CentringAnOwnedItemChoosesItAndAnUnownedOneClearsTheChoice) {
    // Each pair is the item's number and how many the player has: three of item 2 and one of item
    // 4.
    Common().boostItems = {{2, 3}, {4, 1}};
    ASSERT_TRUE(Show());
    EXPECT_EQ(lobby->itemSlotSprite[1]->spriteName, "boost_0002");
    EXPECT_EQ(lobby->itemSlotLabel[1]->text, "3");
    EXPECT_EQ(lobby->itemSlotSprite[2]->spriteName, "boost_0003_Grey");

    CentreOn(2);
    EXPECT_EQ(Common().enableBoostItemIndex, 2);
    EXPECT_EQ(lobby->currentItemSprite->spriteName, "boost_0002");
    // Item 2 sits at array place 1. Only the centred slot is drawn at full size, the others at
    // half.
    for (int k = 0; k < UI_Main::kSlotCount; ++k)
        EXPECT_FLOAT_EQ(lobby->itemSlotObj[k]->LocalScale().x, k == 1 ? 1.0f : 0.5f) << k;

    // Unowned: the choice goes, the picture stays until the lobby shows again.
    CentreOn(3);
    EXPECT_EQ(Common().enableBoostItemIndex, 0);
    EXPECT_EQ(lobby->currentItemSprite->spriteName, "boost_0002");
    lobby->GetNode()->SetActive(false);
    lobby->GetNode()->SetActive(true);
    EXPECT_EQ(lobby->currentItemSprite->spriteName, "boost_0000");

    // Shown with a choice, it opens on it and keeps it.
    CentreOn(4);
    // An assertion, because the checks after the next showing mean nothing unless item 4 was
    // chosen first.
    ASSERT_EQ(Common().enableBoostItemIndex, 4);
    lobby->GetNode()->SetActive(false);
    lobby->GetNode()->SetActive(true);
    EXPECT_EQ(Centred(), "4");
    EXPECT_EQ(Common().enableBoostItemIndex, 4);
    EXPECT_EQ(lobby->currentItemSprite->spriteName, "boost_0004");
}

TEST_F(Lobby, TheArrowsWrapRoundTheCarouselBothWays) {
    ASSERT_TRUE(Show());
    // Covers both wraps, 1 to 5 and 5 to 1, and ordinary steps in each direction, including those
    // that end on the outer slots.
    const struct {
        int from;
        const char* button;
        const char* to;
    } cases[] = {{1, "LeftButton", "5"},  {5, "RightButton", "1"}, {3, "LeftButton", "2"},
                 {3, "RightButton", "4"}, {2, "LeftButton", "1"},  {4, "RightButton", "5"}};
    for (const auto& c : cases) {
        CentreOn(c.from);
        Click(c.button);
        // One frame after the click the target slot already counts as centred, although the
        // carousel is still moving.
        EXPECT_EQ(Centred(), c.to) << c.from << " " << c.button;
        // The move eases in and ends with the slot in the middle.
        Frames(30);
        EXPECT_NEAR(lobby->mCenter->CenteredObject()->WorldPosition().x,
                    lobby->mScrollView->ViewCenter().x, 0.5f);
    }
}

TEST_F(Lobby, KeysMoveTheCarouselAndStartTheRun) {
    ASSERT_TRUE(Show());
    CentreOn(1);
    Key(engine::Key::Left);
    EXPECT_EQ(Centred(), "5");
    Key(engine::Key::Right);
    EXPECT_EQ(Centred(), "1");
    Key(engine::Key::Right);
    EXPECT_EQ(Centred(), "2");
    // The focus frame has not been shown here, and both keys start the run without a Tab first.
    Key(engine::Key::Return);
    Key(engine::Key::Space);
    EXPECT_EQ(log->raised,
              (std::vector<std::string>{"OnClickButton_GameStart", "OnClickButton_GameStart"}));
}

TEST_F(Lobby, TheFocusFrameBreathesSlowlyAndHoldsSteadyUnderReducedMotion) {
    ASSERT_TRUE(Show());
    // The first Tab only makes the frame visible; it stays on the start button, where the focus
    // already was.
    Key(engine::Key::Tab);
    engine::Node* frame = lobby->GetNode()->Find("StartButton/FocusFrame");
    ASSERT_NE(frame, nullptr);
    // Steps 240 frames and records the frame's alpha after each, so the same watch can be run with
    // and without reduced motion.
    const auto watch = [&] {
        FlashMeter m;
        for (int i = 0; i < 240; ++i) {
            host.StepFrame();
            m.Sample(frame->GetComponent<engine::Sprite>()->alpha);
        }
        return m;
    };
    const FlashMeter made = watch();
    // The iterators point into the levels held by made, so it has to be a named value that
    // outlives them.
    const auto [lo, hi] = std::minmax_element(made.Levels().begin(), made.Levels().end());
    // Both bounds together prove that the frame really fades and returns; a constant alpha would
    // pass the flash limit alone.
    EXPECT_LT(*lo, 0.7f);
    EXPECT_GT(*hi, 0.95f);
    EXPECT_LE(made.MostFlashesInASecond(0.2f), 1);
    // Stays in force to the end of the test, so it must come after the first watch.
    ReducedMotionScope calm(true);
    const FlashMeter held = watch();
    // Exact comparison is right here: the alpha must not change at all, and it must rest at full
    // strength, not at the faded level.
    EXPECT_EQ(held.LargestStep(), 0.0f);
    EXPECT_EQ(held.Levels().back(), 1.0f);
}

TEST_F(Lobby, TabWalksTheButtonsInReadingOrderAndReturnPressesTheFocusedOne) {
    ASSERT_TRUE(Show());
    const auto focused = [this] {
        // Gives an empty name when nothing has the focus, so a lost focus fails the comparison
        // instead of crashing.
        engine::Button* b = focus->Focused();
        return b ? b->GetNode()->Name() : std::string();
    };
    EXPECT_EQ(focused(), "StartButton");
    EXPECT_FALSE(focus->Showing());
    Key(engine::Key::Tab);  // shows the focus where it is
    EXPECT_TRUE(focus->Showing());
    EXPECT_EQ(focused(), "StartButton");
    engine::Node* frame = lobby->GetNode()->Find("StartButton/FocusFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->GetComponent<engine::Sprite>()->width, 400.0f);
    // The item button is hidden while the carousel shows: skipped.
    std::vector<std::string> walked;
    // There are 13 stops in the ring, so the thirteenth Tab is back on the start button and the
    // fourteenth shows the walk beginning again at slot 1.
    for (int i = 0; i < 14; ++i) {
        Key(engine::Key::Tab);
        walked.push_back(focused());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"1", "2", "3", "4", "5", "LeftButton",
                                                "RightButton", "ShopButton", "QuestButton",
                                                "LeaderBoardButton", "CoinButton",
                                                "SettingsButton", "StartButton", "1"}));
    // From slot 1 back over the start button to the settings button, so walking backwards wraps as
    // well.
    Key(engine::Key::BackTab);
    Key(engine::Key::BackTab);
    EXPECT_EQ(focused(), "SettingsButton");
    Key(engine::Key::Up);
    EXPECT_EQ(focused(), "CoinButton");
    // From the coin button the first press goes to the settings button and the second to the start
    // button.
    Key(engine::Key::Down);
    Key(engine::Key::Down);
    EXPECT_EQ(focused(), "StartButton");
    Key(engine::Key::BackTab);
    Key(engine::Key::BackTab);
    Key(engine::Key::BackTab);
    Key(engine::Key::BackTab);  // the quest button
    // With the frame showing on another button, Return presses that button and does not start the
    // run.
    Key(engine::Key::Return);
    EXPECT_EQ(log->raised, (std::vector<std::string>{"View_UI UI_Quest"}));
    // The pointer takes over: the frame goes.
    host.GetInput().QueueTap({5.0f, 5.0f});
    // The frames give the tap time to be handled and the focus frame time to go.
    host.StepFrame();
    host.StepFrame();
    EXPECT_FALSE(focus->Showing());
    // The frame is gone from the button's children, not only hidden.
    EXPECT_EQ(lobby->GetNode()->Find("QuestButton/FocusFrame"), nullptr);
}

TEST_F(Lobby, KeysAreNotForTheLobbyWhileAScreenIsOpenOverIt) {
    ASSERT_TRUE(Show());
    CentreOn(1);
    // A bare screen with nothing but its name is enough, since the lobby only has to notice that
    // another screen is open.
    class UI_Shop : public UIMaster {
    public:
        UI_Shop() : UIMaster("UI_Shop") {}
    };
    engine::Node* shop = host.CreateNode("UI_Shop");
    shop->AddComponent<UI_Shop>();
    Key(engine::Key::Left);
    Key(engine::Key::Return);
    EXPECT_EQ(Centred(), "1");
    EXPECT_TRUE(log->raised.empty());
    // Once the screen is inactive the same key works again, so the block depends on the screen
    // being shown and not on its existing.
    shop->SetActive(false);
    Key(engine::Key::Left);
    EXPECT_EQ(Centred(), "5");
}

TEST_F(Lobby, TheAlwaysShownAlertLeavesTheKeysToTheLobby) {
    ASSERT_TRUE(Show());
    CentreOn(1);
    auto alert = TemplateRegistry::Instance().Find(TemplateName::UI_AlertMessage);
    ASSERT_TRUE(alert);
    // The alert is active all the time the lobby is, so counting it as an open screen would leave
    // the keys dead for good.
    alert->Instantiate(host.FindNode("UI_BaseParent"));
    host.StepFrame();
    Key(engine::Key::Left);
    EXPECT_EQ(Centred(), "5");
    Key(engine::Key::Return);
    EXPECT_EQ(log->raised, (std::vector<std::string>{"OnClickButton_GameStart"}));
}

TEST_F(Lobby, ButtonsRaiseWhatTheyOpen) {
    // The leaderboard's message depends on the platform, so it is set by hand: warning_0002 here
    // and warning_0001 below for the iPhone.
    host.Device().platform = engine::RuntimePlatform::Android;
    // A value other than 0, so that the reset made by the start button can be seen at the end.
    Common().lastScore = 420;
    ASSERT_TRUE(Show());
    const auto caption = [](const char* key) { return TableManager::Instance()->GetCaption(key); };
    const std::pair<const char*, std::string> cases[] = {
        {"StartButton", "OnClickButton_GameStart"},
        {"SettingsButton", "View_UI UI_Config"},
        {"CoinButton", "View_UI UI_Currency"},
        {"ShopButton", "View_UI UI_Shop"},
        {"QuestButton", "View_UI UI_Quest"},
        {"LeaderBoardButton", "ShowAlertMessage " + caption("warning_0002")},
    };
    for (const auto& [button, raised] : cases) {
        // Cleared for each button, so every click is compared with just the one event it should
        // raise.
        log->raised.clear();
        Click(button);
        EXPECT_EQ(log->raised, std::vector<std::string>{raised}) << button;
    }
    // The start reset the run's record before it was raised.
    EXPECT_EQ(Common().lastScore, 0);

    host.Device().platform = engine::RuntimePlatform::IPhonePlayer;
    log->raised.clear();
    Click("LeaderBoardButton");
    EXPECT_EQ(log->raised, std::vector<std::string>{"ShowAlertMessage " + caption("warning_0001")});
}

TEST_F(Lobby, TheCurrentItemButtonGivesWayToTheCarousel) {
    ASSERT_TRUE(Show());
    // Arranged by hand, as the lobby opens with the carousel showing and the button hidden.
    lobby->itemButtonObj->SetActive(true);
    lobby->itemScrollObj->SetActive(false);
    Click("ItemButton");
    EXPECT_FALSE(lobby->itemButtonObj->ActiveSelf());
    EXPECT_TRUE(lobby->itemScrollObj->ActiveSelf());

    lobby->itemScrollObj->SetActive(false);
    // The event has the same effect as the button for the carousel: it brings it back without a
    // new showing.
    QXUtil::Send<GameEventType::OnView_Main>();
    EXPECT_TRUE(lobby->itemScrollObj->ActiveSelf());
}

TEST_F(Lobby, TheRunsReadyStateHidesTheLobbyAndItStopsListening) {
    ASSERT_TRUE(Show());
    // The first state change ends in another state and must leave the lobby alone. Both start from
    // Init, so it is the state entered that decides.
    QXUtil::Send<GameEventType::ChangeState>(
        GameStateInfo{GameState::Init, GameState::InPlay_Idle});
    EXPECT_TRUE(lobby->GetNode()->ActiveSelf());
    QXUtil::Send<GameEventType::ChangeState>(GameStateInfo{GameState::Init, GameState::Ready});
    EXPECT_FALSE(lobby->GetNode()->ActiveSelf());
    // Hidden, it neither listens nor follows its carousel.
    lobby->itemScrollObj->SetActive(false);
    QXUtil::Send<GameEventType::OnView_Main>();
    EXPECT_FALSE(lobby->itemScrollObj->ActiveSelf());
    // Item 3 is owned, so a lobby that still followed its carousel would choose it when slot 3, at
    // array place 2, is centred.
    Common().boostItems = {{3, 1}};
    lobby->mScrollView->CenterOn(lobby->itemSlotObj[2]);
    EXPECT_EQ(Common().enableBoostItemIndex, 0);
}

TEST_F(Lobby, TheQuestButtonShowsAWaitingReward) {
    ASSERT_TRUE(Show());
    EXPECT_EQ(lobby->questAnim->CurrentClipName(), "Quest_Idle");
    auto* quest = DataManager::GetData().questInfo.CurrentQuest();
    ASSERT_NE(quest, nullptr);
    // Fills both kinds of progress far beyond need, so the quest counts as complete whichever of
    // them it uses. The assertion below confirms it.
    quest->value1 = 1 << 30;
    quest->valueList.assign(200, 1);
    ASSERT_TRUE(quest->IsCompleteQuest());
    lobby->GetNode()->SetActive(false);
    lobby->GetNode()->SetActive(true);
    EXPECT_EQ(lobby->questAnim->CurrentClipName(), "Quest_Complete");
    // The badge is checked only after the lobby has run for a couple of frames.
    Frames(2);
    EXPECT_TRUE(lobby->GetNode()->Find("QuestButton/Badge")->ActiveSelf());
}

// Drags and the wheel come through the host's input step, as a finger or a
// mouse gives them.
TEST_F(Lobby, ADragOrTheWheelMovesTheCarouselWithoutClickingASlot) {
    Common().boostItems = {{3, 2}};
    ASSERT_TRUE(Show());
    ASSERT_EQ(Centred(), "1");
    const engine::Tap at = LayoutOf(lobby->itemScrollObj);
    engine::Input& in = host.GetInput();
    in.QueuePress(at.x, at.y);
    Frames(1);
    // Two slots to the left, in steps as a finger moves.
    const float step =
        lobby->itemSlotObj[1]->LocalPosition().x - lobby->itemSlotObj[0]->LocalPosition().x;
    // Ten moves of a fifth of a slot's distance add up to two slots, plus a constant 10 units, and
    // the release is at the last point. From slot 1 that ends on slot 3.
    for (int i = 1; i <= 10; ++i) {
        in.QueueDrag(at.x - step * 0.2f * static_cast<float>(i) - 10.0f, at.y);
        Frames(1);
    }
    in.QueueRelease(at.x - step * 2.0f - 10.0f, at.y);
    Frames(1);
    EXPECT_EQ(Centred(), "3");
    // Item 3 is owned, so centring it by a drag chooses it just as the arrows would.
    EXPECT_EQ(Common().enableBoostItemIndex, 3);
    EXPECT_EQ(lobby->currentItemSprite->spriteName, "boost_0003");

    // The wheel wraps as the arrows do: up is to the left.
    for (auto [steps, expected] : {std::pair{1, "2"}, {2, "5"}, {-1, "1"}}) {
        // Continues from slot 3: one step up goes to 2, two more go through 1 and wrap to 5, and
        // one step down wraps forward to 1.
        in.QueueWheel(steps, at.x, at.y);
        Frames(30);
        EXPECT_EQ(Centred(), expected) << steps;
    }
    // The last stop, slot 1, holds no item, so the choice of item 3 has been cleared.
    EXPECT_EQ(Common().enableBoostItemIndex, 0);
}

TEST_F(Lobby, ATapOnTheStartButtonStartsOnceAndADragOffItDoesNot) {
    ASSERT_TRUE(Show());
    const engine::Tap start = LayoutOf(host.FindNode("UI_BaseParent/UI_Main/StartButton"));
    engine::Input& in = host.GetInput();
    in.QueuePress(start.x, start.y);
    // The finger leaves the button before the release, all within one frame, so the press must not
    // count as a click.
    in.QueueDrag(start.x, start.y - 300.0f);
    in.QueueRelease(start.x, start.y - 300.0f);
    Frames(1);
    EXPECT_TRUE(log->raised.empty());
    in.QueueTap(start);
    Frames(1);
    // The list holds a single start, so neither the earlier drag nor a repeat of the tap adds one.
    EXPECT_EQ(log->raised, std::vector<std::string>{"OnClickButton_GameStart"});
}

}  // namespace
}  // namespace glumhop::test
