// The death scene drawn in a real window: a frame from the middle of each of
// its four animations shows a picture, and each shows another one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ArtLoader.h"
#include "app/SdlRenderer.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Node.h"
#include "support/GameHarness.h"
#include "ui/InGameUI_DeathScene.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

using Frame = std::vector<unsigned char>;

// Drawn on the shortest, the reference and the tallest screen shape.
class DeathSceneWindow : public ::testing::TestWithParam<int>, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        // Needed before the window opens, and later by Colours and the picture names.
        height = GetParam();
        OpenWindow("Glumhop test", 5, 720, height);
    }
    void TearDown() override { CloseWindow(); }
    // Hides the base Draw and ends by calling it for the pixels. The name serves only the kept
    // picture.
    Frame Draw(const std::string& name) {
        drawer->Render(game->Host());
        // Set to a folder to keep the frames for a look at the art.
        if (const char* keep = std::getenv("GLUMHOP_DEATH_SCENE_SHOTS")) {
            // The height in the file name keeps the three shapes from overwriting one another, as
            // in Death_Cook_960.png.
            std::string error;
            EXPECT_TRUE(drawer->SaveScreenshot(
                std::filesystem::path(keep) / (name + "_" + std::to_string(height) + ".png"),
                error))
                << error;
        }
        return GameWindow::Draw();
    }
    // Looks at every seventh pixel both ways, enough to tell a picture from a flat fill: 103
    // columns by 138 rows at height 960. A colour is packed into one int so that the set can
    // compare it.
    std::size_t Colours(const Frame& f) const {
        std::set<int> seen;
        for (int y = 0; y < height; y += 7)
            for (int x = 0; x < 720; x += 7) {
                const std::size_t i = (static_cast<std::size_t>(y) * 720 + x) * 3;
                seen.insert(f[i] << 16 | f[i + 1] << 8 | f[i + 2]);
            }
        return seen.size();
    }
    // Mean difference per channel, 0..255.
    static double Difference(const Frame& a, const Frame& b) {
        // Both frames must come from the same window height, since b is read over the length of a,
        // and a must not be empty, or the mean is zero divided by zero.
        double sum = 0.0;
        for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
        return sum / static_cast<double>(a.size());
    }

    int height = 1280;
};

TEST_P(DeathSceneWindow, TheMiddleOfEachAnimationIsDrawnAndEachLooksItsOwn) {
    game->StepFrames(30);
    // The picture with no death scene up, taken first as the base for the cover check below.
    const Frame field = Draw("field");
    engine::Node* ui = game->Host().FindNode("UIRoot");
    ASSERT_NE(ui, nullptr);
    auto tpl = AssetBundleManager::Instance()->Load_Template(TemplateName::InGameUI_DeathScene);
    ASSERT_TRUE(tpl);

    const char* clips[] = {"Death_Crusher", "Death_Furnace", "Death_Cook", "Death_Alien"};
    std::vector<Frame> frames;
    for (const char* clip : clips) {
        // The table is cut down to this one row, and its stage matches lastStage, so the scene has
        // a single clip to pick. Both must be set before Instantiate.
        auto row = std::make_shared<GameOver_Node>();
        row->stage_id = 1;
        row->animation_id = clip;
        row->animation_probability = 1;
        TableManager::Instance()->GetData()->gameover_list = {row};
        DataManager::GetData().commonInfo.lastStage = 1;
        engine::Node* node = tpl->Instantiate(ui);
        // Checked before any time passes: with another clip playing, the frame would be stored
        // under the wrong name.
        ASSERT_TRUE(node->GetComponent<InGameUI_DeathScene>()->mAnimation->IsPlaying(clip));
        game->StepSeconds(1.3);
        frames.push_back(Draw(clip));
        // The old scene is destroyed and a frame stepped before the next is made, so that two
        // scenes do not share a picture.
        node->Destroy();
        game->StepFrames(1);
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_GT(Colours(frames[i]), 150u) << clips[i] << " is blank or nearly uniform";
        // A mean over the whole frame, so a small overlay fails: a quarter of the screen changed
        // by 60 gives only 15.
        EXPECT_GT(Difference(frames[i], field), 20.0) << clips[i] << " does not cover the field";
        // Starting at i + 1 compares a pair once, six pairs for the four clips.
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_GT(Difference(frames[i], frames[j]), 15.0) << clips[i] << " and " << clips[j];
    }
}

// At width 720 these are the shapes 4:3, 16:9 and 13:6.
INSTANTIATE_TEST_SUITE_P(Shapes, DeathSceneWindow, ::testing::Values(960, 1280, 1560));

}  // namespace
}  // namespace glumhop::test
