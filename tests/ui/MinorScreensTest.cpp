// The settings, the chest odds, the credits and the intro, in the real game:
// opened from the lobby by their buttons, frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "audio/AudioManager.h"
#include "core/EnumNames.h"
#include "core/KeyBindings.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "services/Links.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"
#include "ui/UIController.h"
#include "ui/UI_Config.h"
#include "ui/UI_Credit.h"
#include "ui/UI_Intro.h"

namespace glumhop::test {
namespace {

// Ends in a slash so that a screen's name or a path below it can be appended directly.
constexpr const char* kBase = "UIRoot/UI/UI_BaseParent/";

// Starts in the lobby, with no intro in front. Links keeps its addresses and the last one opened
// outside the harness, so it is reset before and after each test to keep one test's clicks out of
// the next.
class LobbyScreens : public ::testing::Test {
protected:
    void SetUp() override {
        Links::ResetForTests();
        game.StepFrames(2);
    }
    void TearDown() override { Links::ResetForTests(); }

    UIController& Screens() { return *game.Host().FindObjectOfType<UIController>(); }
    // The enum's name is also the node's name. The result is null when no such node exists, and
    // Shown treats that the same as a hidden screen.
    engine::Node* Screen(TemplateName name) {
        return game.Host().FindNode(kBase + std::string(EnumName(name)));
    }
    bool Shown(TemplateName name) {
        engine::Node* n = Screen(name);
        return n && n->ActiveInHierarchy();
    }
    // Steps one frame after the click, so callers can check the result at once. That frame counts
    // in tests that measure time.
    void Click(const std::string& path) {
        game.Click(path);
        game.StepFrames(1);
    }
    // ASSERT_TRUE works only in a function returning void, and a failure leaves this helper, not
    // the calling test.
    void OpenSettings() {
        Click("UI_Main/SettingsButton");
        ASSERT_TRUE(Shown(TemplateName::UI_Config));
    }
    // A missing node or sprite gives a text naming the path instead of a null access, so the
    // failed comparison says what was not found.
    std::string SpriteAt(const std::string& path) {
        engine::Node* n = game.Host().FindNode(kBase + path);
        auto* s = n ? n->GetComponent<engine::Sprite>() : nullptr;
        return s ? s->spriteName : "<no sprite at " + path + ">";
    }
    std::string TextAt(const std::string& path) {
        engine::Node* n = game.Host().FindNode(kBase + path);
        auto* l = n ? n->GetComponent<engine::Label>() : nullptr;
        return l ? l->text : "<no label at " + path + ">";
    }
    std::string Caption(const char* key) { return TableManager::Instance()->GetCaption(key); }
    // Returns a copy, ordered from the bottom window to the top one.
    std::vector<TemplateName> Stack() { return Screens().stackWindows; }

    GameHarness game{5};
};

TEST_F(LobbyScreens, MusicSwitchedOffInTheSettingsStaysOffWhenTheyOpenAgain) {
    OpenSettings();
    // Opening a window leaves the lobby beneath it on the stack, and closing takes off just the
    // top entry.
    EXPECT_EQ(Stack(), (std::vector<TemplateName>{TemplateName::UI_Main, TemplateName::UI_Config}));
    EXPECT_EQ(SpriteAt("UI_Config/Content/BGMButton"), "BGM_ON");
    EXPECT_EQ(SpriteAt("UI_Config/Content/SFXButton"), "SFX_ON");
    EXPECT_EQ(TextAt("UI_Config/Content/TitleLabel"), Caption("lobby_0004"));
    EXPECT_EQ(TextAt("UI_Config/Content/TermsButton/Label"), Caption("lobby_0020"));
    EXPECT_EQ(TextAt("UI_Config/Content/GachaOddsButton/Label"), Caption("lobby_0012"));
    EXPECT_EQ(TextAt("UI_Config/Content/CreditsButton/Label"), Caption("lobby_0010"));

    Click("UI_Config/Content/BGMButton");
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingBGM());
    EXPECT_EQ(SpriteAt("UI_Config/Content/BGMButton"), "BGM_OFF");
    // The two switches are independent, so turning the music off must leave the effects on.
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSFX());
    Click("UI_Config/Content/CloseButton");
    EXPECT_EQ(Stack(), std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_FALSE(Shown(TemplateName::UI_Config));

    OpenSettings();
    // The sprite is read after closing and reopening, so the state must outlast the visit in which
    // it was set.
    EXPECT_EQ(SpriteAt("UI_Config/Content/BGMButton"), "BGM_OFF");
    // The effects switch flips on its own, and back.
    Click("UI_Config/Content/SFXButton");
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSFX());
    EXPECT_EQ(SpriteAt("UI_Config/Content/SFXButton"), "SFX_OFF");
    EXPECT_EQ(SpriteAt("UI_Config/Content/BGMButton"), "BGM_OFF");
    Click("UI_Config/Content/SFXButton");
    EXPECT_EQ(SpriteAt("UI_Config/Content/SFXButton"), "SFX_ON");
    // The back key closes the settings as their close button does.
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_EQ(Stack(), std::vector<TemplateName>{TemplateName::UI_Main});
}

TEST_F(LobbyScreens, TheCommunityAndPrivacyButtonsOpenTheirAddresses) {
    OpenSettings();
    Click("UI_Config/Content/CommunityButton");
    EXPECT_EQ(Links::LastOpened(), Links::Addresses().community);
    Click("UI_Config/Content/TermsButton");
    EXPECT_EQ(Links::LastOpened(), Links::Addresses().privacy);
    // An address from the settings file that is no web page is refused.
    LinkAddresses bad = Links::Addresses();
    bad.community = "file:///etc/passwd";
    Links::SetAddresses(bad);
    Click("UI_Config/Content/CommunityButton");
    // The refusal shows in what did not change: the last address opened is still the privacy page
    // from the click before. Clicking the community button twice in a row could not tell the two
    // apart.
    EXPECT_EQ(Links::LastOpened(), Links::Addresses().privacy);
    EXPECT_TRUE(Shown(TemplateName::UI_Config));
}

TEST_F(LobbyScreens, TheCloudButtonsOpenTheDialogThenAskItsQuestion) {
    struct Case {
        const char* button;
        GameEventType question;
    };
    for (const Case c : {Case{"CloudSaveButton", GameEventType::ViewAlarm_CloudSave},
                         Case{"CloudLoadButton", GameEventType::ViewAlarm_CloudLoad}}) {
        SCOPED_TRACE(c.button);
        OpenSettings();
        // Drops the events raised while opening the settings, so that only those from the cloud
        // button are counted.
        game.ClearEvents();
        Click(std::string("UI_Config/Content/") + c.button);
        std::vector<std::string> raised;
        for (const auto& e : game.Events()) {
            const std::string kind = e.at("event").get<std::string>();
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            // Keeping every alarm kind, not just the expected one, lets the comparison below catch
            // a wrong or extra question as well as a wrong order.
            if (kind == "View_UI" || kind.rfind("ViewAlarm_", 0) == 0) raised.push_back(kind);
        }
        EXPECT_EQ(raised, (std::vector<std::string>{"View_UI", std::string(EnumName(c.question))}));
        const auto views = game.EventsOf(GameEventType::View_UI);
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].at("args")[0], "UI_CloudAlarm");
        // The dialog's back, then the settings' close, back to the lobby.
        QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_CloudAlarm);
        game.StepFrames(1);
        ASSERT_TRUE(Shown(TemplateName::UI_Config));
        Click("UI_Config/Content/CloseButton");
        // The next pass opens the settings from the lobby again, so it has to start with the lobby
        // alone on the stack.
        ASSERT_EQ(Stack(), std::vector<TemplateName>{TemplateName::UI_Main});
    }
}

TEST_F(LobbyScreens, TheChestOddsShowTheirCaptionsAndCloseBackToTheSettings) {
    OpenSettings();
    Click("UI_Config/Content/GachaOddsButton");
    EXPECT_EQ(Stack(), (std::vector<TemplateName>{TemplateName::UI_Main, TemplateName::UI_Config,
                                                  TemplateName::UI_ChestOdds}));
    EXPECT_TRUE(Shown(TemplateName::UI_ChestOdds));
    // The settings are hidden while the odds are up, but they keep their place on the stack, and
    // that is how closing the odds brings them back.
    EXPECT_FALSE(Shown(TemplateName::UI_Config));
    EXPECT_EQ(TextAt("UI_ChestOdds/Content/TitleLabel"), Caption("lobby_0012"));
    EXPECT_EQ(TextAt("UI_ChestOdds/Content/HeadLabel"), Caption("lobby_0013"));
    EXPECT_EQ(TextAt("UI_ChestOdds/Content/ContentLabel"), Caption("lobby_0014"));
    Click("UI_ChestOdds/Content/CloseButton");
    EXPECT_TRUE(Shown(TemplateName::UI_Config));
    EXPECT_FALSE(Shown(TemplateName::UI_ChestOdds));
    // Return closes it too, and only it.
    Click("UI_Config/Content/GachaOddsButton");
    game.Key(engine::Key::Return);
    game.StepFrames(1);
    EXPECT_EQ(Stack(), (std::vector<TemplateName>{TemplateName::UI_Main, TemplateName::UI_Config}));
}

TEST_F(LobbyScreens, TheCreditsRollFromOneAndAHalfSecondsForTwentySecondsAndStartOverWhenReopened) {
    OpenSettings();
    Click("UI_Config/Content/CreditsButton");
    ASSERT_TRUE(Shown(TemplateName::UI_Credit));
    auto* credits = Screen(TemplateName::UI_Credit)->GetComponent<UI_Credit>();
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(credits->nameWidget && credits->scrollViewPanel && credits->titleLabel);
    EXPECT_EQ(credits->titleLabel->text, Caption("lobby_0010"));
    engine::Node* panel = credits->scrollViewPanel->GetNode();
    // Reads the live position on each call. The panel and credits pointers are used again after
    // the reopening, so the test relies on closing to hide the screen and not to destroy it.
    auto y = [&] { return panel->LocalPosition().y; };
    // The end of the roll is worked out from the height of the names and the starting offset, so
    // it moves along when the credits grow.
    const float target = credits->nameWidget->height - 2.0f * credits->originPos.y;
    ASSERT_GT(target, 300.0f) << "the names are taller than their window";

    // Opened one frame ago: still until 1.5 s have passed.
    game.StepFrames(88);
    // At 60 frames a second the wait is 90 frames. The click stepped one and this makes 89, so the
    // panel is still at rest; three more reach 92 and it moves.
    EXPECT_EQ(y(), 0.0f);
    game.StepFrames(3);
    EXPECT_GT(y(), 0.0f);
    // Steadily: half way at 1.5 + 10 s, the clip window held in place.
    game.StepFrames(599);
    // This is frame 691, and half way falls on frame 690 (1.5 + 10 s). The one percent tolerance
    // covers the odd frame.
    EXPECT_NEAR(y(), target / 2.0f, target * 0.01f);
    EXPECT_FLOAT_EQ(credits->scrollViewPanel->clipOffset.y, -y());
    game.StepFrames(602);
    // Frame 1293 is just past the end at frame 1290 (21.5 s). The two further seconds below show
    // that the panel stays there.
    EXPECT_FLOAT_EQ(y(), target);
    game.StepFrames(120);
    EXPECT_FLOAT_EQ(y(), target);

    Click("UI_Credit/Content/CloseButton");
    EXPECT_FALSE(Shown(TemplateName::UI_Credit));
    Click("UI_Config/Content/CreditsButton");
    // Position and clip offset both have to return to zero; resetting only one would shift the
    // names against their window.
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(credits->scrollViewPanel->clipOffset.y, 0.0f);
    game.StepFrames(60);
    EXPECT_EQ(y(), 0.0f);
    game.StepFrames(40);
    EXPECT_GT(y(), 0.0f);
    // 101 frames after reopening, the roll has run for about 11 of its 1200 frames, under one
    // percent of the way. A roll resumed from its old place would be far beyond two percent.
    EXPECT_LT(y(), target * 0.02f);
}

// A true first start: the intro comes before the lobby.
class FirstStart : public ::testing::Test {
protected:
    void SetUp() override { game.StepFrames(2); }

    UI_Intro* Intro() { return game.Host().FindObjectOfType<UI_Intro>(); }
    // The pages shown, "1" for the first.
    std::string PagesShown() {
        // Joins the numbers of all active pages, so "12" means pages one and two together. Needs
        // the intro to exist, as Intro() is used without a null check.
        std::string shown;
        for (std::size_t i = 0; i < Intro()->objList.size(); ++i)
            if (Intro()->objList[i]->ActiveSelf()) shown += std::to_string(i + 1);
        return shown;
    }
    bool LobbyShown() {
        engine::Node* lobby = game.Host().FindNode(std::string(kBase) + "UI_Main");
        return lobby && lobby->ActiveInHierarchy();
    }
    void Tap() {
        game.Click(std::string(kBase) + "UI_Intro/Button");
        game.StepFrames(1);
    }

    // The two sizes are the screen's width and height, and the last argument asks for the first
    // start that brings up the intro.
    GameHarness game{5, 720, 1280, true};
};

TEST_F(FirstStart, ThreePagesAdvanceEveryTwoSecondsThenTheLastWaitsForATapThatOpensTheLobby) {
    ASSERT_NE(Intro(), nullptr);
    ASSERT_EQ(Intro()->objList.size(), 3u);
    EXPECT_TRUE(Intro()->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(LobbyShown());
    EXPECT_EQ(PagesShown(), "1");
    // 1.9 s stops just short of the two-second turn and the next 0.2 s carries it over. Another
    // 2.0 s then passes the four-second mark for the third page.
    game.StepSeconds(1.9);
    EXPECT_EQ(PagesShown(), "1");
    game.StepSeconds(0.2);
    // Earlier pages stay beneath the new one.
    EXPECT_EQ(PagesShown(), "12");
    game.StepSeconds(2.0);
    EXPECT_EQ(PagesShown(), "123");
    game.StepSeconds(10.0);
    EXPECT_EQ(PagesShown(), "123");
    EXPECT_FALSE(LobbyShown());
    // The record still asks for the intro while the last page waits. Only the tap that opens the
    // lobby clears it.
    EXPECT_TRUE(DataManager::GetData().commonInfo.GetViewIntro());

    Tap();
    // Accepts either outcome, the intro removed or merely hidden.
    EXPECT_FALSE(Intro() && Intro()->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(LobbyShown());
    EXPECT_FALSE(DataManager::GetData().commonInfo.GetViewIntro());
    EXPECT_EQ(game.Host().FindObjectOfType<UIController>()->stackWindows,
              std::vector<TemplateName>{TemplateName::UI_Main});
}

TEST_F(FirstStart, ATapOnAPageShowsTheNextAtTheNextFrame) {
    game.StepFrames(10);
    Tap();
    EXPECT_EQ(PagesShown(), "12");
    // The new page has its own two seconds.
    game.StepSeconds(1.9);
    // A timer still running from the start would be at about 2.1 s here, 13 frames plus 1.9 s, and
    // would already show page three.
    EXPECT_EQ(PagesShown(), "12");
    game.StepSeconds(0.2);
    EXPECT_EQ(PagesShown(), "123");
}

TEST_F(FirstStart, TheBackKeyActsAsATap) {
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_EQ(PagesShown(), "12");
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_EQ(PagesShown(), "123");
    EXPECT_FALSE(LobbyShown());
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_TRUE(LobbyShown());
    // Once in the lobby the back key is the lobby's: it asks whether to quit.
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_EQ(game.Host().FindObjectOfType<UIController>()->stackWindows.back(),
              TemplateName::UI_GameQuit);
}

// The intro's back key is the player's: rebound to Q, Esc no longer turns
// the page and Q does; Return, the confirm key, taps as ever.
TEST_F(FirstStart, AReboundBackKeyTurnsThePagesAndEscNoLonger) {
    KeyBindings rebound = KeyBindings::Defaults();
    ASSERT_EQ(rebound.Bind(InputAction::Back, 0, engine::Key::Q), KeyBindings::BindResult::Bound);
    // The edited bindings are a local copy until they are stored, so this has to come before the
    // first key press.
    KeyBindings::Store(rebound);
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_EQ(PagesShown(), "1");
    game.Key(engine::Key::Q);
    game.StepFrames(1);
    EXPECT_EQ(PagesShown(), "12");
    game.Key(engine::Key::Return);
    game.StepFrames(1);
    EXPECT_EQ(PagesShown(), "123");
    game.Key(engine::Key::Q);
    game.StepFrames(1);
    EXPECT_TRUE(LobbyShown());
}

// Two starts on one data folder: the intro is seen on the first only.
TEST(IntroOnce, TheIntroShowsOnTheFirstStartAndNotOnTheSecond) {
    // Declared outside both sessions so that the folder outlasts them and the second start finds
    // what the first one wrote.
    TempDir folder;
    auto start = [&]() {
        // Drops the record held in memory, so the second session can know about the seen intro
        // only from the data folder.
        DataManager::Reset();
        app::GameSession::Options options;
        options.seed = 3;
        options.dataDir = folder.Path();
        options.quietLog = true;
        std::string error;
        auto session = app::GameSession::Create(options, error);
        // An ASSERT cannot be used in a lambda that returns a value, so the error is reported here
        // and the callers assert on the pointer.
        EXPECT_NE(session, nullptr) << error;
        if (session) session->Start();
        return session;
    };
    auto shownIntro = [](engine::Host& host) {
        auto* intro = host.FindObjectOfType<UI_Intro>();
        return intro && intro->GetNode()->ActiveInHierarchy();
    };
    {
        auto session = start();
        ASSERT_NE(session, nullptr);
        // Past the title: "Main" takes over at frame 3.
        session->Host().StepFrames(4);
        ASSERT_TRUE(shownIntro(session->Host()));
        // One key press and one frame for each of the three pages; the third press leaves the
        // intro.
        for (int i = 0; i < 3; ++i) {
            session->Host().GetInput().QueueKey(engine::Key::Space);
            session->Host().StepFrames(1);
        }
        EXPECT_FALSE(shownIntro(session->Host()));
        // The key that closed the intro does not also start a run.
        session->Host().StepFrames(2);
        engine::Node* lobby = session->Host().FindNode(std::string(kBase) + "UI_Main");
        EXPECT_TRUE(lobby && lobby->ActiveInHierarchy());
        // Init is the state before a run, so the lobby being visible is not enough: the last Space
        // must not have been taken as a start as well.
        EXPECT_EQ(session->Host().FindObjectOfType<UIController>()->currentState, GameState::Init);
        session->Quit();
    }
    {
        auto session = start();
        ASSERT_NE(session, nullptr);
        // The same four frames as in the first session, so the stored data accounts for the
        // different result.
        session->Host().StepFrames(4);
        EXPECT_FALSE(shownIntro(session->Host()));
        engine::Node* lobby = session->Host().FindNode(std::string(kBase) + "UI_Main");
        EXPECT_TRUE(lobby && lobby->ActiveInHierarchy());
        session->Quit();
    }
    // Leaves no record from this folder behind for the tests that run afterwards.
    DataManager::Reset();
}

// The pages are drawn for 3:4 and grow with the taller shapes.
TEST(IntroShapes, TheContentScalesWithTheScreenShape) {
    struct Case {
        int w, h;
        float scale;
    };
    // The scale goes in steps and not in proportion: 720x1280 and the narrower 720x1440 both get
    // 1.3, while 1080x2400 gets 1.4. The 3:4 shape, 1536x2048, stays at 1.
    for (const Case c : {Case{1536, 2048, 1.0f}, Case{720, 1280, 1.3f}, Case{800, 1280, 1.25f},
                         Case{720, 1440, 1.3f}, Case{1080, 2220, 1.3f}, Case{1080, 2400, 1.4f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // A new harness for each shape, because the screen size is given when it is made.
        GameHarness game(5, c.w, c.h, true);
        game.StepFrames(2);
        auto* intro = game.Host().FindObjectOfType<UI_Intro>();
        ASSERT_NE(intro, nullptr);
        EXPECT_FLOAT_EQ(intro->contentTransform->LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(intro->contentTransform->LocalScale().y, c.scale);
    }
}

}  // namespace
}  // namespace glumhop::test
