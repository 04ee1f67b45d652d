/*
 * Tests the pause screen by writing the shared record, showing the screen and reading its labels,
 * sprites and progress bar back. ShowPause makes the screen once and later switches it off and on,
 * which is how a changed record reaches the display. Quest cases pick a quest by index and derive
 * the expected wording from the packaged table. The button tests click, step a frame, and then
 * look at the preferences, the music source or the raised events.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "engine/AudioSource.h"
#include "engine/ui/ProgressBar.h"
#include "ui/InGameUI_Main.h"
#include "ui/InGameUI_Pause.h"
#include "ui/OverlayFixture.h"

namespace glumhop::test {
namespace {

// Returns an empty string when the file cannot be opened. json::parse throws on empty input, so a
// preferences file that was not written fails the test that reads it.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

class InGameUI_PauseTest : public OverlayTest {
protected:
    // The pause screen is made hidden and shown on each pause.
    InGameUI_Pause* ShowPause() {
        if (!pause_) {
            pause_ = Create<InGameUI_Pause>(TemplateName::InGameUI_Pause);
        } else {
            // Switching off first gives a real change from hidden to shown, even when the screen
            // is still up from the previous call.
            pause_->GetNode()->SetActive(false);
            pause_->GetNode()->SetActive(true);
        }
        return pause_;
    }
    std::string Caption(const char* key) { return TableManager::Instance()->GetCaption(key); }
    InGameUI_Pause* pause_ = nullptr;
};

TEST_F(InGameUI_PauseTest, ShowsTheRunsNumbersUnderTheirCaptions) {
    auto& info = DataManager::GetData().commonInfo;
    info.coin = 1234;
    info.lastScore = 56;
    info.highScore = 7890;
    ShowPause();
    EXPECT_EQ(Text("Card/Title/TitleLabel"), Caption("lobby_0016"));
    EXPECT_EQ(Text("Card/HeadScore"), Caption("lobby_0008"));
    EXPECT_EQ(Text("Card/HeadBest"), Caption("lobby_0015"));
    EXPECT_EQ(Text("Card/Coins/CoinLabel"), "1,234");
    EXPECT_EQ(Text("Card/Score"), "56");
    EXPECT_EQ(Text("Card/Best"), "7,890");
    // The screen still shows 56 from the first pass, so "60" can only come from reading the record
    // again on the second show.
    info.lastScore = 60;
    ShowPause();
    EXPECT_EQ(Text("Card/Score"), "60");
}

// Quests of the packaged table: 0 plays 3 runs for coins, 1 scores 300 for
// boost item 1, 3 reaches stage 3 for boost item 2, 7 scores 1,200 for
// character 10.
TEST_F(InGameUI_PauseTest, TheQuestBlockCountsStagesAsOneStepAndCapsCounts) {
    // For quest 3 a stage is reached or not: value 2 gives "0 / 1" and value 9 gives "1 / 1", not
    // "9 / 1". The others count up to their goal, so 7 runs of 3 read "3 / 3", while 120 of 300
    // fills the bar to 0.4.
    const struct {
        int quest;
        int value;
        const char* progress;
        float bar;
        const char* reward;
    } cases[] = {
        {3, 3, "1 / 1", 1.0f, "Item"},       {3, 2, "0 / 1", 0.0f, "Item"},
        {3, 9, "1 / 1", 1.0f, "Item"},       {0, 7, "3 / 3", 1.0f, "Coin"},
        {1, 120, "120 / 300", 0.4f, "Item"}, {7, 5000, "1,200 / 1,200", 1.0f, "Character"},
        {0, 0, "0 / 3", 0.0f, "Coin"},
    };
    auto& quests = DataManager::GetData().questInfo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        // The index is set before CurrentQuest() is called, so that value1 lands in this case's
        // quest and not in the previous one's.
        quests.currentProgressIndex = c.quest;
        quests.CurrentQuest()->value1 = c.value;
        ShowPause();
        const auto row = quests.CurrentQuest()->GetQuestTableData();
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(Shown("Card/Quest/Progressing"));
        EXPECT_FALSE(Shown("Card/Quest/AllClear"));
        EXPECT_EQ(Text("Card/Quest/Progressing/Bar/ProgressLabel"), c.progress);
        EXPECT_NEAR(pause_->questProgressbar->Value(), c.bar, 1e-6);
        std::string desc = Caption(row->quest_caption.c_str());
        // The caption carries a {0} placeholder that takes the grouped goal, "1,200" for quest 7.
        // Without the placeholder find returns npos and replace throws, which fails the test.
        desc.replace(desc.find("{0}"), 3, InGameUI_Main::FormatCount(row->quest_count));
        // Long descriptions break over two lines.
        std::string shown = Text("Card/Quest/Progressing/Desc");
        // A line break stands in for a space, so turning it back gives the caption's own wording.
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_EQ(shown, desc);
        // All three icons are checked, so a second one left on from the previous case fails as
        // well. The names are compared as std::string because == on two char pointers compares
        // addresses.
        for (const char* r : {"Coin", "Item", "Character"})
            EXPECT_EQ(Shown(std::string("Card/Quest/Progressing/Reward/") + r),
                      std::string(r) == c.reward)
                << r;
    }
}

TEST_F(InGameUI_PauseTest, RewardIconsNameTheBoostAndTheCharacter) {
    auto& quests = DataManager::GetData().questInfo;
    quests.currentProgressIndex = 3;  // boost item 2
    ShowPause();
    EXPECT_EQ(SpriteName("Card/Quest/Progressing/Reward/Item"), "boost_0002");

    quests.currentProgressIndex = 7;  // character 10
    ShowPause();
    // The expected sprite names are built from the character's table row, so the test follows the
    // table when the image type changes.
    const auto character = TableManager::Instance()->GetCharacterList(10);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(
        pause_->faceSprite->spriteName,
        QXUtil::ToCharacterSpriteName(character->char_image_type, CharacterSpriteName::Idle_1));
    EXPECT_EQ(
        pause_->footSprite->spriteName,
        QXUtil::ToCharacterSpriteName(character->char_image_type, CharacterSpriteName::Foot_Idle));
}

TEST_F(InGameUI_PauseTest, AllQuestsClearedShowsTheClearedBlock) {
    for (auto& q : DataManager::GetData().questInfo.progressList) q.isCompleted = true;
    ShowPause();
    EXPECT_TRUE(Shown("Card/Quest/AllClear"));
    EXPECT_FALSE(Shown("Card/Quest/Progressing"));
    EXPECT_EQ(Text("Card/Quest/AllClear/Label"), Caption("questname_0011"));

    // A record written against another quest table has no row to show.
    DataManager::GetData().questInfo.progressList.back().isCompleted = false;
    // One quest is open again, so the cleared block no longer applies, and index 99 has no quest
    // to describe. Both blocks must then stay hidden.
    DataManager::GetData().questInfo.currentProgressIndex = 99;
    ShowPause();
    EXPECT_FALSE(Shown("Card/Quest/AllClear"));
    EXPECT_FALSE(Shown("Card/Quest/Progressing"));
}

// The switches write the preferences and stop or resume the music.
TEST_F(InGameUI_PauseTest, TheSwitchesStoreTheirStateAndStopTheMusic) {
    // The checks that music plays run only when the lobby track is present. The check that it has
    // stopped holds either way.
    const bool sounds =
        std::filesystem::exists(AssetBundleManager::PackagedSoundFolder() / "Sounds/bgm_lobby.ogg");
    auto* audio = AudioManager::Instance();
    engine::AudioSource* music = audio->instanceAudioSource.at(0).mAudioSource;
    game.StepFrames(2);
    if (sounds) {
        EXPECT_TRUE(music->IsPlaying());
    }

    ShowPause();
    EXPECT_EQ(SpriteName("Card/BGMButton"), "BGM_ON");
    EXPECT_EQ(SpriteName("Card/SFXButton"), "SFX_ON");

    ClickPart("Card/BGMButton");
    game.StepFrames(1);
    EXPECT_EQ(SpriteName("Card/BGMButton"), "BGM_OFF");
    // The value passed along is the opposite of the expected one, so a fallback to it would fail
    // the check.
    EXPECT_FALSE(QXUtil::Prefs_Get(PrefsKey::BGM_Status, true));
    EXPECT_FALSE(music->IsPlaying());
    ClickPart("Card/SFXButton");
    game.StepFrames(1);
    EXPECT_EQ(SpriteName("Card/SFXButton"), "SFX_OFF");
    EXPECT_FALSE(QXUtil::Prefs_Get(PrefsKey::SFX_Status, true));
    // And the store has reached the disk by the frame's end.
    const auto prefs = nlohmann::json::parse(ReadFile(game.DataDir() / "prefs.json"));
    // The switches are stored as integers, 0 for off, under an "int" key. at() throws when a key
    // is absent, so a missing entry fails too.
    EXPECT_EQ(prefs.at("BGM_Status").at("int"), 0);
    EXPECT_EQ(prefs.at("SFX_Status").at("int"), 0);

    // Shown again, the switches read what was stored.
    ShowPause();
    EXPECT_EQ(SpriteName("Card/BGMButton"), "BGM_OFF");
    EXPECT_EQ(SpriteName("Card/SFXButton"), "SFX_OFF");

    ClickPart("Card/BGMButton");
    ClickPart("Card/SFXButton");
    game.StepFrames(1);
    EXPECT_EQ(SpriteName("Card/BGMButton"), "BGM_ON");
    // Here false is passed along, again the opposite of what is expected.
    EXPECT_TRUE(QXUtil::Prefs_Get(PrefsKey::BGM_Status, false));
    EXPECT_TRUE(QXUtil::Prefs_Get(PrefsKey::SFX_Status, false));
    if (sounds) {
        EXPECT_TRUE(music->IsPlaying());
    }
}

TEST_F(InGameUI_PauseTest, BackResumes) {
    ShowPause();
    game.StepFrames(1);
    ClickPart("Card/BackButton");
    game.StepFrames(1);
    // The events are not cleared in this test, so a count of one also shows that opening the
    // screen raised no pause event of its own.
    ASSERT_EQ(game.EventsOf(GameEventType::InGame_Pause).size(), 1u);
    EXPECT_EQ(game.EventsOf(GameEventType::InGame_Pause)[0]["args"][0], false);
}

}  // namespace
}  // namespace glumhop::test
