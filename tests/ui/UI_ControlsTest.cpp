// The controls page in the real game: opened from the settings, a key cap
// chosen and a new key pressed, conflicts refused, the defaults put back, and
// the bindings obeyed by the field and the screen manager.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "core/AccessSettings.h"
#include "core/EnumNames.h"
#include "core/KeyBindings.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/AudioSource.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/BackGroundManager.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UI_Controls.h"

namespace glumhop::test {
namespace {

constexpr const char* kBase = "UIRoot/UI/UI_BaseParent/";
constexpr const char* kPage = "UI_Controls/Content/";

// gtest builds a new fixture for each TEST_F, so each test gets its own harness and a null page
// until Open() has run.
class ControlsPage : public ::testing::Test {
protected:
    void SetUp() override { game.StepFrames(2); }

    UIController& Screens() { return *game.Host().FindObjectOfType<UIController>(); }
    // A screen whose node cannot be found counts as not shown, the same as one that is there but
    // inactive, itself or through a parent.
    bool Shown(TemplateName name) {
        engine::Node* n = game.Host().FindNode(kBase + std::string(EnumName(name)));
        return n && n->ActiveInHierarchy();
    }
    // The frame after the click lets the game act on it before the test looks at the result.
    // Press() does the same for keys.
    void Click(const std::string& path) {
        game.Click(path);
        game.StepFrames(1);
    }
    void Press(engine::Key k) {
        game.Key(k);
        game.StepFrames(1);
    }
    // Reaches the page by the player's own route, lobby to settings to controls. A failed ASSERT
    // leaves this helper at once, so page is looked up only after both screens were seen.
    void Open() {
        Click("UI_Main/SettingsButton");
        ASSERT_TRUE(Shown(TemplateName::UI_Config));
        Click("UI_Config/Content/ControlsButton");
        ASSERT_TRUE(Shown(TemplateName::UI_Controls));
        page = game.Host().FindObjectOfType<UI_Controls>();
        ASSERT_NE(page, nullptr);
    }
    std::string TextAt(const std::string& path) {
        engine::Node* n = game.Host().FindNode(kBase + std::string(kPage) + path);
        auto* l = n ? n->GetComponent<engine::Label>() : nullptr;
        // The missing path goes into the returned text, so a failed comparison tells which label
        // was not found instead of crashing on a null pointer.
        return l ? l->text : "<no label at " + path + ">";
    }
    std::string Message() { return TextAt("MessageLabel"); }
    // Row and slot both count from 0. Row 0 is the left lane, row 1 the middle lane, row 3 the
    // pause and row 4 the back action; each row has three key slots.
    std::string Cap(int row, int slot) {
        return TextAt("Row" + std::to_string(row) + "/Key" + std::to_string(slot) + "/Label");
    }
    void Choose(int row, int slot) {
        Click(std::string(kPage) + "Row" + std::to_string(row) + "/Key" + std::to_string(slot));
    }
    std::string Caption(const char* key) { return TableManager::Instance()->GetCaption(key); }
    // The empty fallback means that a store without bindings reads as "", which differs from
    // stored defaults.
    std::string Stored() { return QXUtil::Prefs_Get(PrefsKey::KeyBindings, ""); }
    // Returns a copy, so a later change of screens does not alter a stack already taken. The lobby
    // comes first and the screen opened last is at the end.
    std::vector<TemplateName> Stack() { return Screens().stackWindows; }

    GameHarness game{5};
    UI_Controls* page = nullptr;
};

TEST_F(ControlsPage, ListsEachActionWithItsKeysAndPadButtons) {
    Open();
    EXPECT_EQ(Stack(), (std::vector<TemplateName>{TemplateName::UI_Main, TemplateName::UI_Config,
                                                  TemplateName::UI_Controls}));
    EXPECT_EQ(TextAt("TitleLabel"), Caption("controls_0001"));
    EXPECT_EQ(Message(), Caption("controls_0012"));
    EXPECT_EQ(TextAt("Row1/ActionLabel"), Caption("controls_0004"));
    EXPECT_EQ(Cap(0, 0), Caption("controls_0020"));
    EXPECT_EQ(Cap(0, 1), "A");
    // The left lane has two default keys, so its third cap shows the caption for an empty slot.
    EXPECT_EQ(Cap(0, 2), Caption("controls_0014"));
    EXPECT_EQ(Cap(1, 2), Caption("controls_0024"));
    EXPECT_EQ(Cap(4, 0), Caption("controls_0025"));
    // Looks for a part of the label because one action can list several pad buttons, joined by a
    // comma and a space.
    EXPECT_NE(TextAt("Row1/PadLabel").find(Caption("controls_0033") + ", A"), std::string::npos)
        << TextAt("Row1/PadLabel");
    EXPECT_NE(TextAt("Row3/PadLabel").find(Caption("controls_0034")), std::string::npos);
    // The back key closes the page and the settings stay.
    Press(engine::Key::Escape);
    EXPECT_FALSE(Shown(TemplateName::UI_Controls));
    EXPECT_TRUE(Shown(TemplateName::UI_Config));
}

TEST_F(ControlsPage, ANewKeyIsStoredAndAConflictIsShownAndRefused) {
    Open();
    // Slot 2 starts out empty, so the key accepted below is added beside Left and A and replaces
    // neither.
    Choose(0, 2);
    EXPECT_TRUE(page->Listening());
    EXPECT_EQ(Cap(0, 2), "?");
    // S is the middle lane's: refused, named, and the cap still waits.
    Press(engine::Key::S);
    EXPECT_TRUE(page->Listening());
    // Builds the expected message from the caption's own template: {0} takes the key and {1} the
    // action that already holds it. Both marks must be in the caption, since replace() throws when
    // find() returns npos.
    std::string conflict = Caption("controls_0010");
    conflict.replace(conflict.find("{0}"), 3, "S");
    conflict.replace(conflict.find("{1}"), 3, Caption("controls_0004"));
    EXPECT_EQ(Message(), conflict);
    // The back key is a key like any other while a cap waits: the page stays.
    Press(engine::Key::Escape);
    EXPECT_TRUE(Shown(TemplateName::UI_Controls));
    EXPECT_TRUE(page->Listening());
    // Neither refused key, S or Escape, has changed a binding: each already belongs to another
    // action.
    EXPECT_EQ(KeyBindings::Current(), KeyBindings::Defaults());
    Press(engine::Key::K);
    EXPECT_FALSE(page->Listening());
    EXPECT_EQ(Cap(0, 2), "K");
    EXPECT_EQ(Message(), Caption("controls_0012"));
    // The stored form lists each action with its three slots split by commas, and a semicolon
    // between actions. An empty slot keeps its comma, so "Right,D," is two keys and a free third
    // slot.
    EXPECT_EQ(Stored(), "LaneLeft=Left,A,K;LaneMiddle=Down,S,Space;LaneRight=Right,D,;Pause=P,,;"
                        "Back=Esc,,");
    // A fresh read of the store gives the same bindings.
    KeyBindings::Reload();
    EXPECT_TRUE(KeyBindings::Current().Is(InputAction::LaneLeft, engine::Key::K));
}

TEST_F(ControlsPage, TheKeyboardAloneChoosesClearsAndCancels) {
    Open();
    // Return presses the first cap (the main action) and is not taken as its key.
    Press(engine::Key::Return);
    ASSERT_TRUE(page->Listening());
    EXPECT_EQ(Cap(0, 0), "?");
    // Idle frames after the press show that the cap goes on waiting and does not pick up the same
    // Return late.
    game.StepFrames(2);
    EXPECT_TRUE(page->Listening());
    // Tab leaves the cap as it was, and does not move the focus.
    Press(engine::Key::Tab);
    EXPECT_FALSE(page->Listening());
    EXPECT_EQ(Cap(0, 0), Caption("controls_0020"));
    // Backspace empties a cap; the action's last key stays.
    Press(engine::Key::Return);
    ASSERT_TRUE(page->Listening());
    Press(engine::Key::Backspace);
    EXPECT_EQ(Cap(0, 0), Caption("controls_0014"));
    // Clearing Left is allowed because A in slot 1 still taps the lane.
    EXPECT_FALSE(KeyBindings::Current().Is(InputAction::LaneLeft, engine::Key::Left));
    // Pause has P as its single key, so here Backspace is refused: the cap goes back to P and the
    // message gives the reason.
    Choose(3, 0);
    Press(engine::Key::Backspace);
    EXPECT_EQ(Cap(3, 0), "P");
    EXPECT_EQ(Message(), Caption("controls_0011"));
    // Reset puts every binding back, in the store too.
    Click(std::string(kPage) + "ResetButton");
    EXPECT_EQ(Message(), Caption("controls_0013"));
    EXPECT_EQ(Cap(0, 0), Caption("controls_0020"));
    // Reset writes the defaults out in full. It does not just remove the entry, which would make
    // Stored() return "".
    EXPECT_EQ(Stored(), KeyBindings::Defaults().Serialize());
}

TEST_F(ControlsPage, TheFieldAndThePauseFollowTheBindings) {
    // The changes are made on a local copy, and the game follows them once Store() has been
    // called. Left stays in slot 0 and P stays in Pause's slot 0, so both actions keep a key
    // throughout.
    KeyBindings b = KeyBindings::Defaults();
    ASSERT_TRUE(b.Clear(InputAction::LaneLeft, 1));  // A no longer taps the left lane
    ASSERT_EQ(b.Bind(InputAction::LaneLeft, 2, engine::Key::J), KeyBindings::BindResult::Bound);
    ASSERT_EQ(b.Bind(InputAction::Pause, 1, engine::Key::Q), KeyBindings::BindResult::Bound);
    KeyBindings::Store(b);

    DataManager::GetData().commonInfo.isTutorial = false;
    game.Click("UI_Main/StartButton");
    // Waits for the run to become playable, for at most 300 frames. The ASSERT after the loop
    // tells a timeout from success.
    for (int i = 0; i < 300 && Screens().currentState != GameState::InPlay_Idle; ++i)
        game.StepFrames(1);
    ASSERT_EQ(Screens().currentState, GameState::InPlay_Idle);
    game.StepFrames(5);
    // Events from the start of the run are dropped, so the counts below begin with the first Q.
    game.ClearEvents();
    Press(engine::Key::Q);
    ASSERT_EQ(game.EventsOf(GameEventType::InGame_Pause).size(), 1u);
    // The event's first argument is true when the game pauses. The second Q sends another event
    // and the time scale is back at 1, so one key both pauses and resumes.
    EXPECT_EQ(game.EventsOf(GameEventType::InGame_Pause)[0]["args"][0], true);
    Press(engine::Key::Q);
    EXPECT_EQ(game.EventsOf(GameEventType::InGame_Pause).size(), 2u);
    EXPECT_EQ(game.Host().GetTime().timeScale, 1.0f);
    game.StepFrames(2);
    // A was cleared from the left lane and given to no other action, so it must send no touch. J,
    // pressed next, must send exactly one, for the left lane.
    Press(engine::Key::A);
    EXPECT_TRUE(game.EventsOf(GameEventType::Touched).empty());
    Press(engine::Key::J);
    const auto touches = game.EventsOf(GameEventType::Touched);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0]["args"][0], "Left");
}

TEST_F(ControlsPage, AReboundBackKeyClosesThePagesAndEscapeNoLonger) {
    Open();
    // B has to be bound before Escape is cleared. An action's last key cannot be removed, so with
    // the steps swapped Backspace would be refused and Escape would still close pages.
    Choose(4, 1);
    Press(engine::Key::B);
    Choose(4, 0);
    Press(engine::Key::Backspace);
    ASSERT_FALSE(KeyBindings::Current().Is(InputAction::Back, engine::Key::Escape));
    Press(engine::Key::Escape);
    EXPECT_TRUE(Shown(TemplateName::UI_Controls));
    Press(engine::Key::B);
    EXPECT_FALSE(Shown(TemplateName::UI_Controls));
    // Each press closes one page: the first B took away the controls, this one takes away the
    // settings, and the lobby is left alone on the stack.
    Press(engine::Key::B);
    EXPECT_FALSE(Shown(TemplateName::UI_Config));
    EXPECT_EQ(Stack(), (std::vector<TemplateName>{TemplateName::UI_Main}));
}

TEST_F(ControlsPage, TheMasterVolumeStepsDownAndScalesThePlayingMusic) {
    Click("UI_Main/SettingsButton");
    ASSERT_TRUE(Shown(TemplateName::UI_Config));
    auto* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    // Finds the label anew on each call, so the text compared is the one on show after the latest
    // click.
    const auto volumeText = [this] {
        engine::Node* n = game.Host().FindNode(std::string(kBase) +
                                               "UI_Config/Content/VolumeButton/Label");
        auto* l = n ? n->GetComponent<engine::Label>() : nullptr;
        return l ? l->text : std::string("<no label>");
    };
    EXPECT_EQ(volumeText(), Caption("config_0010") + "\n100%");
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Click("UI_Config/Content/VolumeButton");
        // Adding 0.5 before the cast rounds to the nearest whole percent, so a gain stored
        // slightly below 0.75 still counts as 75.
        seen.push_back(static_cast<int>(audio->MasterVolume() * 100.0f + 0.5f));
    }
    // Each click takes off a quarter, and the click after 0 goes back to full. The sixth click,
    // below, therefore lands on 75 again.
    EXPECT_EQ(seen, (std::vector<int>{75, 50, 25, 0, 100}));
    Click("UI_Config/Content/VolumeButton");
    EXPECT_EQ(volumeText(), Caption("config_0010") + "\n75%");
    EXPECT_FLOAT_EQ(QXUtil::Prefs_Get(PrefsKey::MasterVolume, 1.0f), 0.75f);
    // The lobby's music channel follows the gain at once (where the sound
    // files are built: the sanitizers' build has none to play).
    if (!std::filesystem::exists(std::filesystem::path(GLUMHOP_BINARY_DIR) / "content" / "sounds"))
        return;
    const auto& music = audio->instanceAudioSource.at(0);
    ASSERT_TRUE(music.mBasicSoundInfo && music.mBasicSoundInfo->mSoundData);
    // The gain multiplies the sound's own level and does not replace it, so the source plays at
    // three quarters of sound_size.
    EXPECT_FLOAT_EQ(music.mAudioSource->volume,
                    music.mBasicSoundInfo->mSoundData->sound_size * 0.75f);
}

TEST_F(ControlsPage, TextSizeGrowsTheCaptionsAndIsKept) {
    Click("UI_Main/SettingsButton");
    ASSERT_TRUE(Shown(TemplateName::UI_Config));
    const auto label = [this](const char* path) {
        engine::Node* n = game.Host().FindNode(std::string(kBase) + "UI_Config/Content/" + path);
        return n ? n->GetComponent<engine::Label>() : nullptr;
    };
    ASSERT_NE(label("BGMLabel"), nullptr);
    // 38 is the size at 100 percent, from which the other two are worked out.
    EXPECT_EQ(label("BGMLabel")->fontSize, 38);
    EXPECT_EQ(label("TextSizeButton/Label")->text, "100%");
    std::vector<std::pair<std::string, int>> seen;
    for (int i = 0; i < 3; ++i) {
        Click("UI_Config/Content/TextSizeButton");
        seen.emplace_back(label("TextSizeButton/Label")->text, label("BGMLabel")->fontSize);
    }
    // 38 * 1.25 = 47.5 is shown as 48, and 38 * 1.5 = 57. The third click returns to exactly 38,
    // so sizes come from the base and do not build up from step to step.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                        {"125%", 48}, {"150%", 57}, {"100%", 38}}));
    Click("UI_Config/Content/TextSizeButton");
    // The fourth click starts the round again at 125, and the store holds the percentage as a
    // whole number.
    EXPECT_EQ(QXUtil::Prefs_Get(PrefsKey::TextSize, 0), 125);
    // Another screen opened later is captioned at the stored size.
    Click("UI_Config/Content/ControlsButton");
    ASSERT_TRUE(Shown(TemplateName::UI_Controls));
    // 55 is 125 percent of 44, so the title was scaled although its page was not open when the
    // size changed.
    EXPECT_EQ(game.Host()
                  .FindNode(std::string(kBase) + kPage + "TitleLabel")
                  ->GetComponent<engine::Label>()
                  ->fontSize,
              55);
    // A size that is not one of the three reads as 100.
    QXUtil::Prefs_Set(PrefsKey::TextSize, 400);
    EXPECT_EQ(AccessSettings::TextSizePercent(), 100);
}

// How far the field's camera and the slow layer's climb in the first frames
// of a run, frame by frame so a new stage's jump back is left out.
std::pair<float, float> ClimbOfTheLayers(bool reducedMotion) {
    GameHarness run{5};
    run.StepFrames(2);
    AccessSettings::SetReducedMotion(reducedMotion);
    DataManager::GetData().commonInfo.isTutorial = false;
    run.Click("UI_Main/StartButton");
    auto* screens = run.Host().FindObjectOfType<UIController>();
    for (int i = 0; i < 300 && screens->currentState != GameState::InPlay_Idle; ++i)
        run.StepFrames(1);
    EXPECT_EQ(screens->currentState, GameState::InPlay_Idle);
    auto* bg = run.Host().FindObjectOfType<BackGroundManager>();
    EXPECT_TRUE(bg && bg->movingCamera && bg->slowMovingCamera);
    // ASSERT cannot be used in a function that returns a value, so the check above only records
    // the failure and this line keeps the null pointers from being used.
    if (!bg || !bg->movingCamera || !bg->slowMovingCamera) return {0.0f, 0.0f};
    float field = 0.0f, slow = 0.0f;
    for (int i = 0; i < 120; ++i) {
        // Taps on frames 0, 12, 24 and so on up to 108, ten taps in the 120 frames, to keep the
        // field climbing.
        if (i % 12 == 0) run.Tap(TouchPosition::Center);
        const float f0 = bg->movingCamera->LocalPosition().y;
        const float s0 = bg->slowMovingCamera->LocalPosition().y;
        run.StepFrames(1);
        const float df = bg->movingCamera->LocalPosition().y - f0;
        // A frame in which the field camera drops is left out of both sums, so the slow layer is
        // measured over the same frames as the field.
        if (df < 0.0f) continue;
        field += df;
        slow += bg->slowMovingCamera->LocalPosition().y - s0;
    }
    return {field, slow};
}

TEST(ReducedMotion, TheSlowLayerStaysStillWhileTheFieldClimbs) {
    const auto [field, slow] = ClimbOfTheLayers(false);
    // Makes sure that the field really climbed, as the ratios below would say little about a run
    // that stood still.
    ASSERT_GT(field, 1.0f);
    EXPECT_GT(slow, 0.2f * field);  // the usual drift
    EXPECT_LT(slow, field);
    const auto [field2, slow2] = ClimbOfTheLayers(true);
    EXPECT_NEAR(field2, field, 0.01f * field);  // the field itself moves as ever
    // Compared with exactly 0, as the layer must not move at all; the field gets a tolerance of
    // one percent.
    EXPECT_EQ(slow2, 0.0f);
}

TEST_F(ControlsPage, TheMotionSwitchShowsAndStoresItsState) {
    Click("UI_Main/SettingsButton");
    const auto sprite = [this] {
        engine::Node* n =
            game.Host().FindNode(std::string(kBase) + "UI_Config/Content/MotionButton");
        return n->GetComponent<engine::Sprite>()->spriteName;
    };
    EXPECT_EQ(sprite(), "switch_OFF");
    EXPECT_FALSE(AccessSettings::ReducedMotion());
    Click("UI_Config/Content/MotionButton");
    EXPECT_EQ(sprite(), "switch_ON");
    // The fallback is false, so reading true proves that the click wrote the setting.
    EXPECT_TRUE(QXUtil::Prefs_Get(PrefsKey::ReducedMotion, false));
    Click("UI_Config/Content/MotionButton");
    EXPECT_EQ(sprite(), "switch_OFF");
    EXPECT_FALSE(AccessSettings::ReducedMotion());
}

}  // namespace
}  // namespace glumhop::test
