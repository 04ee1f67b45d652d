// The rate dialog as the player sees it: built from its template under the
// UI camera over the dimmed field, in English and Korean, on three screen
// shapes, each label drawn inside its own box and clear of the others.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/TemplateRegistry.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "gameplay/PlayField.h"
#include "platform/SystemLanguage.h"
#include "support/GameHarness.h"
#include "ui/UI_RateAPP.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

// Builds the rate dialog by hand instead of through the screen manager, then shows that same
// object once per language. Its four labels are judged by the pixels their text changes and by
// whether their boxes overlap. GameWindow supplies the game, the renderer and the ink count, and
// each height gets a window of its own.
constexpr int kRateW = 720;

class RateWindow : public ::testing::TestWithParam<int>, protected GameWindow {
protected:
    const int kH = GetParam();

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop rate dialog test", 7, kRateW, kH);
    }
    void TearDown() override { CloseWindow(); }
};

TEST_P(RateWindow, TheDialogDrawsEveryLabelInItsBoxInEnglishAndKorean) {
    // Checked first, so that a label without ink later points at the dialog and not at a missing
    // font.
    std::string fontTrouble;
    ASSERT_TRUE(drawer->FontsReady(fontTrouble)) << fontTrouble;
    game->StepFrames(2);
    game->HideLobby();
    engine::Node* parent = game->Host().FindNode("UIRoot")->AddChild("UI_BaseParent");
    parent->SetLayer(field_layers::kUI);
    auto tpl = TemplateRegistry::Instance().Find(TemplateName::UI_RateAPP);
    ASSERT_TRUE(tpl);
    engine::Node* made = tpl->Instantiate(parent);
    // The layer is set on the whole tree, since setting it on the parent alone need not reach the
    // nodes made from the template.
    made->SetLayerRecursively(field_layers::kUI);
    auto* dialog = made->GetComponent<UI_RateAPP>();
    ASSERT_NE(dialog, nullptr);
    const auto dir = std::filesystem::path(GLUMHOP_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);

    for (const auto& [language, code] : {std::pair{platform::SystemLanguage::English, "en"},
                                         std::pair{platform::SystemLanguage::Korean, "kr"}}) {
        SCOPED_TRACE(code);
        game->Host().Device().systemLanguage = language;
        // Switching off and on shows the dialog anew under the language just set; the two frames
        // after it let the layout settle before anything is measured.
        made->SetActive(false);
        made->SetActive(true);
        game->StepFrames(2);
        const std::vector<engine::Label*> labels = {
            dialog->titleLabel.Get(), dialog->contentLabel.Get(), dialog->rateLabel.Get(),
            dialog->backLabel.Get()};
        for (engine::Label* label : labels) {
            ASSERT_NE(label, nullptr);
            // Stops here with a clear cause, as an empty label would otherwise fail below merely
            // for want of ink.
            ASSERT_FALSE(label->text.empty());
            const Ink ink = LabelInk(label);
            EXPECT_GT(ink.inside, 100) << "'" << label->text << "' draws (almost) nothing";
            EXPECT_EQ(ink.outside, 0) << "'" << label->text << "' spills out of its box";
        }
        // Starting b at a + 1 takes each pair once: four labels make six pairs.
        for (std::size_t a = 0; a < labels.size(); ++a)
            for (std::size_t b = a + 1; b < labels.size(); ++b) {
                const auto ra = labels[a]->WorldRect(), rb = labels[b]->WorldRect();
                // Two boxes are apart when one ends before the other begins on either axis.
                // Touching edges count as apart: heights 0 to 40 and 40 to 80 pass, while 0 to 41
                // and 40 to 80 fail unless x separates them.
                const bool apart = ra.maxX <= rb.minX || rb.maxX <= ra.minX || ra.maxY <= rb.minY ||
                                   rb.maxY <= ra.minY;
                EXPECT_TRUE(apart)
                    << "'" << labels[a]->text << "' overlaps '" << labels[b]->text << "'";
            }
        Draw();
        // The height is part of every name here, 1280 included, as in UI_RateAPP-en-1280.png.
        const auto shot =
            dir / ("UI_RateAPP-" + std::string(code) + "-" + std::to_string(kH) + ".png");
        std::string error;
        EXPECT_TRUE(drawer->SaveScreenshot(shot, error)) << error;
    }
}

// At a width of 720 these heights give 9:16, 3:4 and 6:13.
INSTANTIATE_TEST_SUITE_P(Shapes, RateWindow, ::testing::Values(1280, 960, 1560));

}  // namespace
}  // namespace glumhop::test
