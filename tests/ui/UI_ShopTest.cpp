// The character shop in the running game: opened from the lobby's button,
// driven by its buttons, keys, the wheel and the pointer, frame by frame.
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "gameplay/Item_Character.h"
#include "services/AdNetworkManager.h"
#include "services/Links.h"
#include "services/LocalAdNetwork.h"
#include "support/GameHarness.h"
#include "ui/Item_CharacterList.h"
#include "ui/UI_Shop.h"

namespace glumhop::test {
namespace {
// The drawn atlases exist in builds with the window (the art generator
// comes with it).
bool ArtIsBuilt() {
    return std::filesystem::exists(std::filesystem::path(GLUMHOP_BINARY_DIR) / "content" / "art" /
                                   "Character1.atlas.json");
}


using State = UI_Shop::SubmitState;

class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        Links::ResetForTests();
        game.StepFrames(2);  // the lobby is up
    }
    void TearDown() override { Links::ResetForTests(); }

    UserData& User() { return DataManager::GetData(); }
    std::string Caption(const char* key) { return TableManager::Instance()->GetCaption(key); }
    std::shared_ptr<Character_Node> Row(int idx) {
        return TableManager::Instance()->GetCharacterList(idx);
    }

    // From the lobby, as the player opens it; the centring comes 0.1 s later.
    UI_Shop* Open() {
        game.Click("UI_Main/ShopButton");
        game.StepFrames(12);
        engine::Node* n = game.Host().FindNode("UI_Shop");
        shop = n ? n->GetComponent<UI_Shop>() : nullptr;
        return shop;
    }
    void Close() {
        game.Key(engine::Key::Escape);
        game.StepFrames(2);
    }
    Item_CharacterList* Card(int idx) {
        for (Item_CharacterList* c : shop->listItems)
            if (c->GetCharacterIndex() == idx) return c;
        return nullptr;
    }
    // The character of the card at the centre; -1 when none is.
    int Centred() {
        engine::Node* n = shop->mCenter->CenteredObject();
        auto* card = n ? n->GetComponent<Item_CharacterList>() : nullptr;
        return card && shop->currentCharacterTable ? card->GetCharacterIndex() : -1;
    }
    // Brought to the centre by clicking its card (near enough) or by arrows.
    void CentreOn(int idx) {
        for (int i = 0; i < 12 && Centred() != idx; ++i) {
            game.Click("UI_Shop/RightButton");
            game.StepFrames(14);
        }
        ASSERT_EQ(Centred(), idx);
    }
    void Submit() {
        game.Click("UI_Shop/SubmitButton");
        game.StepFrames(1);
    }
    // What the one button says: the shown caption's text.
    std::string Button() {
        if (!shop->submitButtonObj->ActiveInHierarchy()) return "<hidden>";
        for (engine::Label* l : {shop->submitCommon, shop->submitCoin, shop->submitAds})
            if (l->GetNode()->ActiveSelf()) return l->text;
        return "<no caption>";
    }
    std::string Look(int idx) {
        Item_CharacterList* c = Card(idx);
        if (!c) return "<no card>";
        if (c->enableObj->ActiveSelf()) return "owned";
        if (c->disableObj->ActiveSelf()) return "available";
        if (c->lockObj->ActiveSelf()) return "locked";
        return "<no look>";
    }
    std::vector<std::string> Alerts() {
        std::vector<std::string> out;
        for (const auto& e : game.EventsOf(GameEventType::ShowAlertMessage))
            out.push_back(e["args"][0].get<std::string>());
        return out;
    }
    std::vector<int> CentredReports() {
        std::vector<int> out;
        for (const auto& e : game.EventsOf(GameEventType::Centered_CharacterList))
            out.push_back(e["args"][0].get<int>());
        return out;
    }
    // A break that pays: short, always filled.
    void UseAdverts() {
        LocalAdSettings settings;
        settings.lengthSeconds = 0.5;
        AdNetworkManager::Instance().SetNetwork(std::make_unique<LocalAdNetwork>(settings));
    }

    GameHarness game;
    UI_Shop* shop = nullptr;
};

TEST_F(Shop, OpensCentredOnTheCharacterInUseScaledUpAndSaysInUse) {
    User().characterInfo.ownedCharacterList.push_back(4);
    User().characterInfo.currentCharacter = 4;
    User().commonInfo.coin = 12345;
    ASSERT_TRUE(Open());
    EXPECT_EQ(Centred(), 4);
    EXPECT_EQ(shop->submitState, State::Used);
    EXPECT_EQ(Button(), Caption("btn_0006"));
    EXPECT_EQ(shop->charNameLabel->text, Caption("char_0004"));
    EXPECT_EQ(shop->titleLabel->text, Caption("lobby_0002"));
    EXPECT_EQ(shop->coinLabel->text, "12,345");
    EXPECT_EQ(CentredReports().back(), 4);
    for (Item_CharacterList* c : shop->listItems)
        EXPECT_FLOAT_EQ(c->childTransform->LocalScale().x,
                        c->GetCharacterIndex() == 4 ? UI_Shop::kCentredScale : UI_Shop::kSideScale);
    // One card per row of the table, in table order.
    const auto& rows = TableManager::Instance()->GetData()->character_list;
    ASSERT_EQ(shop->listItems.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(shop->listItems[i]->GetCharacterIndex(), rows[i]->idx);
    // Every card shows its own character, from that character's atlas (a
    // build without the drawn art has no atlases to point at).
    for (Item_CharacterList* c : shop->listItems) {
        EXPECT_EQ(c->face1Sprite[0]->spriteName,
                  QXUtil::ToCharacterSpriteName(*c->tableData, CharacterSpriteName::Idle_1));
        if (ArtIsBuilt()) {
            EXPECT_EQ(c->face1Sprite[0]->atlasName, EnumName(c->tableData->char_atlas_name));
        }
    }

    // Browsed away and closed: the next showing centres on the one in use again.
    CentreOn(7);
    Close();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Centred(), 4);
}

TEST_F(Shop, ACoinCharacterIsBoughtForItsPriceAndPlaysTheNextRun) {
    User().commonInfo.coin = 450;
    ASSERT_TRUE(Open());
    CentreOn(2);  // 500 coins
    EXPECT_EQ(Button(), "500");
    EXPECT_EQ(Look(2), "available");
    Submit();
    EXPECT_EQ(Alerts(), std::vector<std::string>{Caption("warning_0005")});
    EXPECT_FALSE(User().characterInfo.HasCharacter(2));
    EXPECT_EQ(User().commonInfo.GetCoin(), 450);

    User().commonInfo.UpdateCoin(150);
    EXPECT_EQ(shop->coinLabel->text, "600");
    Submit();
    EXPECT_EQ(User().commonInfo.GetCoin(), 100);
    EXPECT_EQ(shop->coinLabel->text, "100");
    EXPECT_TRUE(User().characterInfo.HasCharacter(2));
    EXPECT_EQ(User().characterInfo.currentCharacter, 2);
    EXPECT_EQ(Look(2), "owned");
    EXPECT_EQ(Button(), Caption("btn_0006"));
    Submit();  // in use: nothing more
    EXPECT_EQ(User().commonInfo.GetCoin(), 100);

    // An owned one chosen again, then back to the new one, by the keyboard.
    game.Key(engine::Key::Left);
    game.StepFrames(14);
    ASSERT_EQ(Centred(), 1);
    EXPECT_EQ(Button(), Caption("btn_0007"));
    game.Key(engine::Key::Return);
    game.StepFrames(1);
    EXPECT_EQ(User().characterInfo.currentCharacter, 1);
    EXPECT_EQ(Button(), Caption("btn_0006"));
    game.Key(engine::Key::Right);
    game.StepFrames(14);
    game.Key(engine::Key::Space);
    game.StepFrames(1);
    ASSERT_EQ(User().characterInfo.currentCharacter, 2);

    // The run takes the chosen character.
    Close();
    game.Click("UI_Main/StartButton");
    game.StepFrames(3);
    auto* character = game.Host().FindObjectOfType<Item_Character>();
    ASSERT_NE(character, nullptr);
    const auto row = TableManager::Instance()->GetCharacterList(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(character->idle1->spriteName,
              QXUtil::ToCharacterSpriteName(*row, CharacterSpriteName::Idle_1));
    if (ArtIsBuilt()) {
        EXPECT_EQ(character->idle1->atlasName, "Character2");
    }
}

TEST_F(Shop, AnAdvertCharacterCountsEachBreakAndIsGrantedAtTheLast) {
    UseAdverts();
    ASSERT_TRUE(Open());
    CentreOn(3);  // three breaks
    ASSERT_EQ(Row(3)->char_price, 3);
    EXPECT_EQ(Button(), "0/3");
    for (const char* after : {"1/3", "2/3"}) {
        Submit();
        game.StepSeconds(2.0);
        EXPECT_EQ(Button(), after);
        EXPECT_FALSE(User().characterInfo.HasCharacter(3));
    }
    Submit();
    game.StepSeconds(2.0);
    EXPECT_TRUE(User().characterInfo.HasCharacter(3));
    EXPECT_EQ(User().characterInfo.currentCharacter, 3);
    EXPECT_EQ(Button(), Caption("btn_0006"));
    EXPECT_EQ(Look(3), "owned");
    EXPECT_EQ(game.EventsOf(GameEventType::ViewAD_Character).size(), 3u);
    EXPECT_EQ(User().commonInfo.GetCoin(), 0);
}

TEST_F(Shop, ABreakThatFailsOnlyAlerts) {
    LocalAdSettings offline;
    offline.offline = true;
    AdNetworkManager::Instance().SetNetwork(std::make_unique<LocalAdNetwork>(offline));
    ASSERT_TRUE(Open());
    CentreOn(3);
    Submit();
    game.StepSeconds(1.0);
    EXPECT_EQ(Alerts(), std::vector<std::string>{Caption("warning_0007")});
    EXPECT_EQ(User().characterInfo.GetWatchCount(3), 0);
    EXPECT_EQ(Button(), "0/3");
}

TEST_F(Shop, BreaksWatchedOnAnEarlierVisitGrantTheCharacterTheMomentItIsCentred) {
    User().characterInfo.watchingAds[6] = 5;  // all five of Clank's
    ASSERT_TRUE(Open());
    EXPECT_FALSE(User().characterInfo.HasCharacter(6));
    CentreOn(6);
    EXPECT_TRUE(User().characterInfo.HasCharacter(6));
    EXPECT_EQ(User().characterInfo.currentCharacter, 6);
    EXPECT_EQ(Button(), Caption("btn_0006"));
    EXPECT_FLOAT_EQ(Card(6)->childTransform->LocalScale().x, UI_Shop::kCentredScale);
}

TEST_F(Shop, AChestCharacterLooksAvailableButIsLockedAndOnlyAlerts) {
    User().commonInfo.coin = 99999;
    ASSERT_TRUE(Open());
    CentreOn(5);  // won in the chest only
    EXPECT_EQ(shop->submitState, State::Locked);
    EXPECT_EQ(Button(), Caption("btn_0016"));
    EXPECT_EQ(Look(5), "available");
    Submit();
    EXPECT_EQ(Alerts(), std::vector<std::string>{Caption("warning_0004")});
    EXPECT_FALSE(User().characterInfo.HasCharacter(5));
    EXPECT_EQ(User().commonInfo.GetCoin(), 99999);
    EXPECT_TRUE(Links::LastOpened().empty());
}

TEST_F(Shop, AQuestCharacterStaysLockedUntilItsQuestIsCleared) {
    ASSERT_TRUE(Open());
    CentreOn(10);
    EXPECT_EQ(shop->submitState, State::Locked);
    EXPECT_EQ(Button(), Caption("btn_0016"));
    EXPECT_EQ(Look(10), "locked");
    Submit();
    EXPECT_FALSE(User().characterInfo.HasCharacter(10));

    auto& quests = User().questInfo.progressList;
    bool found = false;
    for (auto& q : quests)
        if (q.quest_id == Row(10)->quest_id) found = q.isCompleted = true;
    ASSERT_TRUE(found);
    Close();
    ASSERT_TRUE(Open());
    CentreOn(10);
    EXPECT_EQ(shop->submitState, State::Enable_Purchase);
    EXPECT_EQ(Look(10), "available");
    Submit();  // priced 0 coins
    EXPECT_TRUE(User().characterInfo.HasCharacter(10));
}

TEST_F(Shop, ACoinLinkCharacterOpensItsPageAndIsForSaleOnceTheGameIsBack) {
    // A document naming no web address opens the built-in one instead.
    QXUtil::Prefs_Set("VersionCheck", R"({"Target_Url":"file:///etc/passwd"})");
    ASSERT_TRUE(Open());
    CentreOn(7);
    EXPECT_EQ(Button(), Caption("btn_0017"));
    EXPECT_EQ(Look(7), "locked");
    Submit();
    EXPECT_EQ(Links::LastOpened(), Links::Addresses().linkCharacterFallback);
    EXPECT_FALSE(User().characterInfo.IsMovedLink(7)) << "counted only once back";
    game.Host().NotifyApplication(engine::ApplicationEvent::Background);
    game.Host().NotifyApplication(engine::ApplicationEvent::Foreground);
    game.StepFrames(1);
    EXPECT_TRUE(User().characterInfo.IsMovedLink(7));
    EXPECT_FALSE(User().characterInfo.HasCharacter(7)) << "a link only unlocks a coin character";
    EXPECT_EQ(Button(), "300");
    EXPECT_EQ(Look(7), "available");
}

// The shipped tables have no free link character: one is made of Echo.
TEST_F(Shop, AFreeLinkCharacterIsGrantedWhenThePlayerComesBackFromItsPage) {
    QXUtil::Prefs_Set("VersionCheck", R"({"Target_Url":"https://glumhop.example/friends"})");
    for (bool viaForeground : {true, false}) {
        SCOPED_TRACE(viaForeground ? "focus back" : "shown again");
        User().characterInfo.ownedCharacterList = {1};
        User().characterInfo.currentCharacter = 1;
        User().characterInfo.movedLink.clear();
        Row(7)->char_type = CharacterPurchaseType::FREE;
        ASSERT_TRUE(Open());
        CentreOn(7);
        EXPECT_EQ(Button(), Caption("btn_0017"));
        Submit();
        EXPECT_EQ(Links::LastOpened(), "https://glumhop.example/friends");
        EXPECT_FALSE(User().characterInfo.HasCharacter(7));
        if (viaForeground) {
            game.Host().NotifyApplication(engine::ApplicationEvent::Foreground);
            game.StepFrames(1);
            EXPECT_EQ(Button(), Caption("btn_0006"));
        } else {
            Close();
            Open();
        }
        EXPECT_TRUE(User().characterInfo.HasCharacter(7));
        EXPECT_EQ(User().characterInfo.currentCharacter, 7);
        EXPECT_EQ(Look(7), "owned");
        Close();
    }
}

TEST_F(Shop, TheCarouselGoesRoundEndlesslyByArrowsKeysWheelAndDrag) {
    ASSERT_TRUE(Open());
    const int count = static_cast<int>(shop->listItems.size());
    ASSERT_EQ(Centred(), 1);
    // Left from the first card is the last; round the whole row and on.
    game.Key(engine::Key::Left);
    game.StepFrames(14);
    EXPECT_EQ(Centred(), 12);
    for (int i = 0; i < count + 2; ++i) {
        game.Click("UI_Shop/RightButton");
        game.StepFrames(14);
    }
    EXPECT_EQ(Centred(), 2);
    // Keys faster than the eases: every press counts.
    for (int i = 0; i < 5; ++i) game.Key(engine::Key::Left);
    game.StepFrames(20);
    EXPECT_EQ(Centred(), 9);
    // The wheel: a notch up is the card before, one down the card after.
    const float y = game.Host().LayoutHeight() / 2.0f - 90.0f;
    game.Host().GetInput().QueueWheel(2, 360.0f, y);
    game.StepFrames(20);
    EXPECT_EQ(Centred(), 7);
    game.Host().GetInput().QueueWheel(-3, 360.0f, y);
    game.StepFrames(20);
    EXPECT_EQ(Centred(), 10);
    // The centred card is always the one under the middle of the strip.
    EXPECT_NEAR(shop->mCenter->CenteredObject()->WorldPosition().x,
                shop->mScrollView->ViewCenter().x, 1e-3f);

    // A drag: the name and the button go at its start, the card two places
    // on (two spacings to the left) snaps in at its end.
    game.ClearEvents();
    auto& input = game.Host().GetInput();
    input.QueuePress(360.0f, y);
    game.StepFrames(1);
    for (int step = 1; step <= 10; ++step) {
        input.QueueDrag(360.0f - 43.0f * static_cast<float>(step), y);
        game.StepFrames(1);
    }
    EXPECT_EQ(shop->charNameLabel->text, "");
    EXPECT_EQ(Button(), "<hidden>");
    EXPECT_EQ(Centred(), -1);
    EXPECT_EQ(CentredReports(), std::vector<int>{-1});
    input.QueueRelease(360.0f - 430.0f, y);
    game.StepFrames(15);
    EXPECT_EQ(Centred(), 12);
    EXPECT_EQ(shop->charNameLabel->text, Caption("char_0012"));
    EXPECT_EQ(CentredReports(), (std::vector<int>{-1, 12}));
    EXPECT_NE(Button(), "<hidden>");

    // Dragged and let go over the same card: it comes back with its button.
    input.QueuePress(360.0f, y);
    input.QueueDrag(330.0f, y);
    game.StepFrames(1);
    EXPECT_EQ(Button(), "<hidden>");
    input.QueueRelease(340.0f, y);
    game.StepFrames(15);
    EXPECT_EQ(Centred(), 12);
    EXPECT_NE(Button(), "<hidden>");
}

// A click (a press and a release in place) on the card beside the centred
// one brings it to the centre; on the centred card it does nothing.
TEST_F(Shop, AClickOnACardAtTheSideCentresIt) {
    ASSERT_TRUE(Open());
    const auto* camera = game.Host().FindNode("UIRoot/UICamera")->GetComponent<engine::Camera>();
    auto layoutOf = [&](int idx, float& x, float& y) {
        camera->WorldToLayout(Card(idx)->GetNode()->WorldPosition(), 720.0f,
                              game.Host().LayoutHeight(), x, y);
    };
    float x = 0, y = 0;
    layoutOf(2, x, y);
    ASSERT_GT(x, 500.0f);  // right of the centre, on the screen
    game.Host().GetInput().QueueTap({x, y});
    game.StepFrames(20);
    EXPECT_EQ(Centred(), 2);
    layoutOf(2, x, y);
    EXPECT_NEAR(x, 360.0f, 0.5f);
    game.Host().GetInput().QueueTap({x, y});
    game.StepFrames(20);
    EXPECT_EQ(Centred(), 2);
}

TEST_F(Shop, TheCoinsButtonOpensTheCoinsScreenAndCloseGoesBackToTheLobby) {
    ASSERT_TRUE(Open());
    game.ClearEvents();
    game.Click("UI_Shop/CoinButton");
    game.StepFrames(1);
    const auto views = game.EventsOf(GameEventType::View_UI);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]["args"][0], "UI_Currency");
    Close();  // the coins screen, then the shop
    game.Click("UI_Shop/CloseButton");
    game.StepFrames(2);
    EXPECT_FALSE(shop->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(game.Host().FindNode("UI_Main")->ActiveInHierarchy());
}

}  // namespace
}  // namespace glumhop::test
