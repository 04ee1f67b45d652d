/*
 * Checks which clip the death scene draws from the table rows, what it raises and when, how
 * reduced motion changes its flashes, and which character images it shows. The choice tests call
 * ChooseAnimation directly with a seeded generator. The others instantiate the scene's template on
 * a bare host through Show, and most step frames by hand and compare what a DeathLog in the same
 * host recorded. Rows, character and stage go into the shared data before Show, because the scene
 * starts while it is being instantiated. A scene with a clip finishes with
 * GameOver_MainAnimation_Start, one without a clip with DeathScene_End.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AccessSettings.h"
#include "core/EnumNames.h"
#include "core/GameEventHandler.h"
#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "core/SoundKeys.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Atlas.h"
#include "support/FlashMeter.h"
#include "templates/GameTemplates.h"
#include "ui/InGameUI_DeathScene.h"

namespace glumhop::test {
namespace {

// What the scene raises, in order, with the frame of each raise.
class DeathLog : public GameEventHandler {
public:
    // The sound stays empty for kinds other than PlaySound; the frame is the host's running count,
    // so only differences between entries mean anything.
    struct Entry {
        GameEventType kind;
        std::string sound;
        std::uint64_t frame;
    };
    std::vector<Entry> entries;
    // Hides the scene on DeathScene_End, as the screen manager does.
    engine::Node* hideOnEnd = nullptr;

    // Only these four kinds reach the log, so the exact comparisons of Kinds() say nothing about
    // other events the scene may raise.
    void Awake() override {
        for (GameEventType t :
             {GameEventType::DeathScene_Start, GameEventType::DeathScene_End,
              GameEventType::GameOver_MainAnimation_Start, GameEventType::PlaySound})
            RegisterGameEvent(t);
    }
    void HandleGameEvent(GameEvent& ge) override {
        Entry e{ge.event_type, {}, GetHost()->GetTime().frameCount};
        if (ge.event_type == GameEventType::PlaySound)
            e.sound = std::get<0>(ReadEventArgs<GameEventType::PlaySound>(ge));
        // Recorded before the scene is hidden, so that anything raised while hiding it lands after
        // the end in the log, in true order.
        entries.push_back(e);
        if (ge.event_type == GameEventType::DeathScene_End && hideOnEnd)
            hideOnEnd->SetActive(false);
    }
    int Count(GameEventType t) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : entries) n += e.kind == t;
        return n;
    }
    std::vector<GameEventType> Kinds() const {
        std::vector<GameEventType> out;
        for (const auto& e : entries) out.push_back(e.kind);
        return out;
    }
};

std::shared_ptr<GameOver_Node> Row(int stage, std::string clip, int weight) {
    auto r = std::make_shared<GameOver_Node>();
    r->stage_id = stage;
    r->animation_id = std::move(clip);
    r->animation_probability = weight;
    return r;
}

// A bare host with the shipped tables, the scene's template and a log.
class DeathScene : public ::testing::Test {
protected:
    // The templates and tables must be in place before Show loads anything, and the log must exist
    // by then too: DeathScene_Start is raised during the instantiation, before any frame is
    // stepped.
    void SetUp() override {
        DataManager::Reset();
        RegisterGameTemplates();
        AssetBundleManager::SetPackagedDataFolder(std::filesystem::path(GLUMHOP_SOURCE_DIR) /
                                                  "content" / "tables");
        ASSERT_TRUE(TableManager::Instance()->SetLocalData());
        log = host.CreateNode("Log")->AddComponent<DeathLog>();
        anchor = host.CreateNode("Anchor");
    }
    // The data folder and the user data are shared by the whole process, so both are put back for
    // the next test.
    void TearDown() override {
        AssetBundleManager::SetPackagedDataFolder({});
        DataManager::Reset();
    }
    // Creates the scene, shown at once, for a run that ended in `stage`.
    InGameUI_DeathScene* Show(int stage) {
        // Set before the template is instantiated, since the clip is chosen from this stage's rows
        // as the scene comes up.
        DataManager::GetData().commonInfo.lastStage = stage;
        auto tpl = AssetBundleManager::Instance()->Load_Template(TemplateName::InGameUI_DeathScene);
        EXPECT_TRUE(tpl);
        if (!tpl) return nullptr;
        node = tpl->Instantiate(anchor);
        return node->GetComponent<InGameUI_DeathScene>();
    }
    // Replaces the shipped rows in the loaded tables; call it before Show, as a scene already up
    // has made its choice.
    void SetRows(std::vector<std::shared_ptr<GameOver_Node>> rows) {
        TableManager::Instance()->GetData()->gameover_list = std::move(rows);
    }
    // Frames stepped until the kind is raised; -1 when it is not within max.
    int StepUntil(GameEventType kind, int max) {
        // At least one frame is stepped even if the kind is already in the log, in which case the
        // answer is 1. Clear the entries first when measuring a new scene.
        for (int i = 1; i <= max; ++i) {
            host.StepFrame();
            if (log->Count(kind) > 0) return i;
        }
        return -1;
    }

    engine::Host host{11};
    DeathLog* log = nullptr;
    engine::Node* anchor = nullptr;
    engine::Node* node = nullptr;
};

TEST(DeathSceneChoice, OneRowPlaysWhateverItsWeightAndNothingFitsGivesNoClip) {
    engine::Random random(3);
    // Rows of other stages are dropped first. A sole remaining row wins without a draw, even at
    // weight 0; among several, weights of 0 or less count for nothing, so 0, 2 and -4 leave only
    // the 2, and the -4 takes nothing away from it.
    const struct {
        const char* what;
        std::vector<std::shared_ptr<GameOver_Node>> rows;
        std::string expected;
    } cases[] = {
        {"one row of weight 0", {Row(2, "Death_Cook", 0), Row(3, "Death_Alien", 5)}, "Death_Cook"},
        {"no row for the stage", {Row(3, "Death_Alien", 5)}, ""},
        {"no rows at all", {}, ""},
        {"weights adding up to 0",
         {Row(2, "Death_Cook", 0), Row(2, "Death_Alien", 0), Row(2, "Death_Furnace", -4)},
         ""},
        {"only one row weighs",
         {Row(2, "Death_Cook", 0), Row(2, "Death_Alien", 2), Row(2, "Death_Furnace", -4)},
         "Death_Alien"},
    };
    // Twenty draws from one running generator, so a result that depended on the roll would not
    // pass by luck.
    for (const auto& c : cases)
        for (int draw = 0; draw < 20; ++draw)
            EXPECT_EQ(InGameUI_DeathScene::ChooseAnimation(c.rows, 2, random), c.expected)
                << c.what;
}

TEST(DeathSceneChoice, WeightsThreeToOneDrawTheFirstThreeTimesAsOftenAndASeedReplays) {
    // The stage 5 row sits between the two stage 1 rows with the largest weight, so a choice that
    // ignored the stage would draw it most often.
    const std::vector<std::shared_ptr<GameOver_Node>> rows = {
        Row(1, "Death_Crusher", 3), Row(5, "Death_Alien", 9), Row(1, "Death_Cook", 1)};
    auto draws = [&](std::uint64_t seed) {
        engine::Random random(seed);
        std::vector<std::string> out;
        for (int i = 0; i < 8000; ++i)
            out.push_back(InGameUI_DeathScene::ChooseAnimation(rows, 1, random));
        return out;
    };
    const auto first = draws(42);
    std::map<std::string, int> counts;
    for (const auto& clip : first) ++counts[clip];
    // Checked before counts is indexed by name, because indexing a map adds a missing key and
    // would change its size.
    EXPECT_EQ(counts.size(), 2u) << "the other stage's row was drawn";
    // 0.75 of 8000 with a standard deviation of about 39 draws.
    EXPECT_NEAR(counts["Death_Crusher"] / 8000.0, 0.75, 0.02);
    // The same seed must give all 8000 clips in the same order, not just the same totals.
    EXPECT_EQ(draws(42), first);
    EXPECT_NE(draws(43), first);
}

TEST_F(DeathScene, AStageWithoutRowsEndsTheSceneAtOnceAndPlaysNothing) {
    SetRows({Row(1, "Death_Crusher", 1)});
    log->hideOnEnd = nullptr;
    InGameUI_DeathScene* scene = Show(7);
    ASSERT_NE(scene, nullptr);
    // No frame has been stepped yet: both events come out of the instantiation itself.
    EXPECT_EQ(log->Kinds(), (std::vector<GameEventType>{GameEventType::DeathScene_Start,
                                                        GameEventType::DeathScene_End}));
    EXPECT_FALSE(scene->mAnimation->IsPlaying());
    // Hidden by the end's listener in the middle of being shown, then shown
    // again: the same again, once.
    node->SetActive(false);
    // Cleared after the hiding, so the log holds only what the second showing raises.
    log->entries.clear();
    log->hideOnEnd = node;
    node->SetActive(true);
    EXPECT_FALSE(node->ActiveSelf());
    // 240 frames are 4 s, longer than any clip may last, so a late or repeated end would show up
    // in the log.
    for (int i = 0; i < 240; ++i) host.StepFrame();
    EXPECT_EQ(log->Kinds(), (std::vector<GameEventType>{GameEventType::DeathScene_Start,
                                                        GameEventType::DeathScene_End}));
}

// Each clip the tables name: it shows its own shot only, lasts 2 to 3 s,
// plays its sound once before it ends and ends once.
TEST_F(DeathScene, EveryAnimationPlaysItsShotAndSoundAndEndsOnceWithinTwoToThreeSeconds) {
    const struct {
        const char* clip;
        const char* shot;
        std::string_view sound;
    } cases[] = {
        {"Death_Crusher", "Crusher", sound_key::kCrusher},
        {"Death_Furnace", "Furnace", sound_key::kFurnace},
        {"Death_Cook", "Cook", sound_key::kCook},
        {"Death_Alien", "Alien", sound_key::kAlien},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // The scene of the previous case goes before the log is cleared, so nothing it raises on
        // its way out is counted for this one.
        if (node) node->Destroy();
        log->entries.clear();
        SetRows({Row(4, c.clip, 2)});
        InGameUI_DeathScene* scene = Show(4);
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(scene->triggerObj->ActiveSelf());
        EXPECT_TRUE(scene->mAnimation->IsPlaying(c.clip));
        const std::uint64_t start = host.GetTime().frameCount;

        host.StepFrame();
        for (const char* shot : {"Crusher", "Furnace", "Cook", "Alien"})
            EXPECT_EQ(node->Find(shot)->ActiveSelf(), std::string(shot) == c.shot) << shot;

        // The extra 1 is the frame already stepped above: an end on the 150th frame makes
        // StepUntil return 149. The bounds are 2 s and 3 s at 60 frames a second.
        const int frames = StepUntil(GameEventType::GameOver_MainAnimation_Start, 400) + 1;
        EXPECT_GE(frames, 120);
        EXPECT_LE(frames, 180);
        // Steps on past the end to catch a second sound or a second end.
        for (int i = 0; i < 240; ++i) host.StepFrame();
        EXPECT_EQ(log->Kinds(), (std::vector<GameEventType>{
                                    GameEventType::DeathScene_Start, GameEventType::PlaySound,
                                    GameEventType::GameOver_MainAnimation_Start}));
        ASSERT_EQ(log->entries.size(), 3u);
        EXPECT_EQ(log->entries[1].sound, c.sound);
        // The blow lands well inside the scene, not on its first or last frame.
        EXPECT_GT(log->entries[1].frame, start + 20);
        // More than half a second must lie between the sound and the end: for an end at frame 150
        // the sound comes at 119 or earlier.
        EXPECT_LT(log->entries[1].frame + 30, log->entries[2].frame);
    }
}

TEST_F(DeathScene, CalmEachShotsFlashIsHalfAsLongAndNothingFlaresTwiceButTheSceneKeepsItsTime) {
    const struct {
        const char* clip;
        const char* effect;
        bool flaresTwice;  // as made
    } cases[] = {
        {"Death_Crusher", "Crusher/Dust", false},
        {"Death_Cook", "Cook/Splash", false},
        {"Death_Furnace", "Furnace/Glow", true},
    };
    ReducedMotionScope reset(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        SetRows({Row(4, c.clip, 2)});
        // Indexed by the calm flag: 0 is the scene as made, 1 the one with reduced motion.
        FlashMeter seen[2];
        std::uint64_t blow[2] = {0, 0}, end[2] = {0, 0};
        for (bool calm : {false, true}) {
            if (node) node->Destroy();
            log->entries.clear();
            AccessSettings::SetReducedMotion(calm);
            ASSERT_NE(Show(4), nullptr);
            const std::uint64_t start = host.GetTime().frameCount;
            engine::Node* fx = node->Find(c.effect);
            ASSERT_NE(fx, nullptr);
            // Both runs get the same 200 frames, which covers the longest allowed clip of 180.
            for (int i = 0; i < 200; ++i) {
                host.StepFrame();
                seen[calm].Sample(
                    fx->ActiveInHierarchy() ? fx->GetComponent<engine::Widget>()->alpha : 0.0f);
            }
            ASSERT_EQ(log->entries.size(), 3u);
            // Counted from this showing's start, because the host's frame count runs on from the
            // first run to the second.
            blow[calm] = log->entries[1].frame - start;
            end[calm] = log->entries[2].frame - start;
        }
        EXPECT_EQ(blow[1], blow[0]);
        EXPECT_EQ(end[1], end[0]);
        EXPECT_LE(seen[1].MostFlashesInASecond(), 3);
        EXPECT_GE(seen[1].ShortestFlashGap(), FlashMeter::kFps / 3);
        if (c.flaresTwice) {
            EXPECT_EQ(seen[0].FlashStarts(0.2f).size(), 2u);
            EXPECT_EQ(seen[1].FlashStarts(0.2f).size(), 1u);
        } else {
            // Makes sure there is a flash long enough for halving to mean something.
            ASSERT_GT(seen[0].LitFrames(), 20);
            EXPECT_GT(seen[1].LitFrames(), 0);
            // The 1 allows for rounding to whole frames: 41 lit frames as made allow at most 21
            // when calm.
            EXPECT_LE(seen[1].LitFrames(), seen[0].LitFrames() / 2 + 1);
        }
    }
}

// The game's loaded atlases: every one a character row names.
class CharacterAtlases : public AtlasLookup {
public:
    // Owned through pointers, so an atlas keeps its address while the list grows; what GetAtlas
    // returns is valid only as long as this object.
    std::vector<std::unique_ptr<engine::Atlas>> atlases;
    const engine::Atlas* GetAtlas(std::string_view name) const override {
        for (const auto& a : atlases)
            if (a->name == name) return a.get();
        return nullptr;
    }
};

TEST_F(DeathScene, EveryShotShowsTheCurrentCharactersFallingImages) {
    auto data = TableManager::Instance()->GetData();
    CharacterAtlases loaded;
    for (const auto& row : data->character_list)
        loaded.atlases.push_back(
            std::make_unique<engine::Atlas>(std::string(EnumName(row->char_atlas_name))));
    QXUtil::SetAtlasLookup(&loaded);
    std::shared_ptr<Character_Node> other;
    // Ends on the last row whose atlas differs from the first row's, so images of the first
    // character could not pass for the chosen one's.
    for (const auto& row : data->character_list)
        if (row->char_atlas_name != data->character_list.front()->char_atlas_name) other = row;
    ASSERT_TRUE(other);
    DataManager::GetData().characterInfo.currentCharacter = other->idx;
    InGameUI_DeathScene* scene = Show(1);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->characterSprite.size(), 4u);
    ASSERT_EQ(scene->footSprite.size(), 4u);
    const std::string atlas(EnumName(other->char_atlas_name));
    // One body and one foot sprite for each of the four shots; all are right straight after Show,
    // including those of shots that are not playing.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(scene->characterSprite[i]->atlasName, atlas);
        EXPECT_EQ(scene->characterSprite[i]->spriteName,
                  QXUtil::ToCharacterSpriteName(*other, CharacterSpriteName::Fall));
        EXPECT_EQ(scene->footSprite[i]->atlasName, atlas);
        EXPECT_EQ(scene->footSprite[i]->spriteName,
                  QXUtil::ToCharacterSpriteName(*other, CharacterSpriteName::Foot_Jump_C));
    }
    QXUtil::SetAtlasLookup(nullptr);
}

}  // namespace
}  // namespace glumhop::test
