// The settings, the chest odds, the credits and the intro as the player sees
// them: each made from its template under the UI camera and drawn in a real
// window, in English and in Korean, on the common, the squarest and the
// tallest screen shapes. Every label must draw its text inside its box, on
// the screen (and inside the window it scrolls in), clear of the others.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "core/AccessSettings.h"
#include "core/EnumNames.h"
#include "data/TemplateRegistry.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "gameplay/PlayField.h"
#include "platform/SystemLanguage.h"
#include "support/GameHarness.h"
#include "ui/UI_Controls.h"
#include "ui/UI_Credit.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

constexpr std::pair<platform::SystemLanguage, const char*> kMinorLanguages[] = {
    {platform::SystemLanguage::English, "en"}, {platform::SystemLanguage::Korean, "kr"}};

class MinorScreensWindow : public ::testing::TestWithParam<int>, protected GameWindow {
protected:
    const int kH = GetParam();

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop minor screens test", 7, kW, kH);
        std::filesystem::create_directories(ShotDir());
        std::string fontTrouble;
        ASSERT_TRUE(drawer->FontsReady(fontTrouble)) << fontTrouble;
        game->StepFrames(2);
        game->HideLobby();
        parent_ = game->Host().FindNode("UIRoot")->AddChild("UI_BaseParent");
        parent_->SetLayer(field_layers::kUI);
    }
    void TearDown() override { CloseWindow(); }

    static std::filesystem::path ShotDir() {
        return std::filesystem::path(GLUMHOP_BINARY_DIR) / "screens";
    }
    std::filesystem::path Save(TemplateName name, const char* lang) {
        const auto file = ShotDir() / (std::string(EnumName(name)) + "-" + lang + "-" +
                                       std::to_string(kH) + ".png");
        std::string error;
        EXPECT_TRUE(drawer->SaveScreenshot(file, error)) << error;
        return file;
    }
    engine::Node* Make(TemplateName name) {
        auto tpl = TemplateRegistry::Instance().Find(name);
        EXPECT_TRUE(tpl);
        if (!tpl) return nullptr;
        engine::Node* made = tpl->Instantiate(parent_);
        made->SetLayerRecursively(field_layers::kUI);
        game->StepFrames(2);  // anchors place their nodes
        return made;
    }

    // The label's box in window pixels, x right and y down.
    SDL_FRect ScreenBox(const engine::Widget::Rect& r) {
        const auto* camera =
            game->Host().FindNode("UIRoot/UICamera")->GetComponent<engine::Camera>();
        float x0, y0, x1, y1;
        camera->WorldToLayout({r.minX, r.maxY, 0.0f}, kW, static_cast<float>(kH), x0, y0);
        camera->WorldToLayout({r.maxX, r.minY, 0.0f}, kW, static_cast<float>(kH), x1, y1);
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // Every shown label of the screen with text: drawn inside its box (a
    // margin for the outline), the box on the screen and inside any window
    // that clips it, and no two boxes overlapping.
    void ExpectLabelsDrawnWhole(engine::Node* screen) {
        std::vector<engine::Label*> all, labels;
        screen->GetComponentsInChildren<engine::Label>(all, false);
        for (engine::Label* l : all)
            if (!l->text.empty()) labels.push_back(l);
        ASSERT_FALSE(labels.empty());
        const auto with = Draw();
        for (engine::Label* label : labels) {
            const std::string path = label->GetNode()->Path();
            const SDL_FRect box = ScreenBox(label->WorldRect());
            EXPECT_GE(box.x, -0.5f) << path;
            EXPECT_GE(box.y, -0.5f) << path;
            EXPECT_LE(box.x + box.w, kW + 0.5f) << path;
            EXPECT_LE(box.y + box.h, static_cast<float>(kH) + 0.5f) << path;
            engine::Widget::Rect clip{};
            if (auto* panel = label->FindPanel(); panel && panel->VisibleRect(clip)) {
                const auto r = label->WorldRect();
                EXPECT_TRUE(r.minX >= clip.minX && r.maxX <= clip.maxX && r.minY >= clip.minY &&
                            r.maxY <= clip.maxY)
                    << path << " is cut by the window it scrolls in";
            }
            const auto [inside, outside] = TextInk(*label, with, box);
            EXPECT_GT(inside, 40) << path << " \"" << label->text << "\" draws (almost) nothing";
            EXPECT_EQ(outside, 0) << path << " \"" << label->text << "\" spills out of its box";
        }
        for (std::size_t a = 0; a < labels.size(); ++a)
            for (std::size_t b = a + 1; b < labels.size(); ++b) {
                const auto p = labels[a]->WorldRect(), q = labels[b]->WorldRect();
                const bool overlap =
                    p.minX < q.maxX && q.minX < p.maxX && p.minY < q.maxY && q.minY < p.maxY;
                EXPECT_FALSE(overlap)
                    << labels[a]->GetNode()->Path() << " overlaps " << labels[b]->GetNode()->Path();
            }
    }

    // Labels inside the credits' window are checked where they stand before
    // the names roll, so the first sections are the ones seen.
    void HideCreditsBelowTheWindow(engine::Node* screen) {
        auto* credits = screen->GetComponent<UI_Credit>();
        ASSERT_NE(credits, nullptr);
        std::vector<engine::Label*> names;
        credits->nameWidget->GetNode()->GetComponentsInChildren<engine::Label>(names, false);
        engine::Widget::Rect clip{};
        ASSERT_TRUE(credits->scrollViewPanel->VisibleRect(clip));
        for (engine::Label* l : names)
            if (l->WorldRect().minY < clip.minY) l->GetNode()->SetActive(false);
    }

    engine::Node* parent_ = nullptr;
};

TEST_P(MinorScreensWindow, EachScreenDrawsItsLabelsWholeInEnglishAndKorean) {
    for (const auto& [language, code] : kMinorLanguages) {
        SCOPED_TRACE(code);
        game->Host().Device().systemLanguage = language;
        for (TemplateName name : {TemplateName::UI_Config, TemplateName::UI_ChestOdds,
                                  TemplateName::UI_Credit, TemplateName::UI_Intro,
                                  TemplateName::UI_Controls}) {
            SCOPED_TRACE(std::string(EnumName(name)));
            engine::Node* screen = Make(name);
            ASSERT_NE(screen, nullptr);
            if (name == TemplateName::UI_Intro) {
                // Each page by itself, then all three with the last on top.
                game->StepFrames(400);
                std::vector<engine::Node*> pages;
                for (const char* page : {"Content/Page1", "Content/Page2", "Content/Page3"})
                    pages.push_back(screen->Find(page));
                for (engine::Node* page : pages) {
                    ASSERT_NE(page, nullptr);
                    for (engine::Node* other : pages) other->SetActive(other == page);
                    SCOPED_TRACE(page->Name());
                    ExpectLabelsDrawnWhole(page);
                    Draw();
                    Save(name, (std::string(code) + "-" + page->Name()).c_str());
                }
                for (engine::Node* page : pages) page->SetActive(true);
                Draw();
                std::cout << "screenshot: " << Save(name, code).string() << "\n";
                screen->Destroy();
                game->StepFrames(1);
                continue;
            }
            if (name == TemplateName::UI_Credit) HideCreditsBelowTheWindow(screen);
            ExpectLabelsDrawnWhole(screen);
            Draw();
            std::cout << "screenshot: " << Save(name, code).string() << "\n";
            screen->Destroy();
            game->StepFrames(1);
        }
    }
}

// The controls page while a cap waits and after a refused key, and the
// settings with the keyboard's focus frame on a button: the conflict caption
// and the frame are drawn, the labels whole.
TEST_P(MinorScreensWindow, ControlsConflictAndTheFocusFrameAreDrawn) {
    for (const auto& [language, code] : kMinorLanguages) {
        SCOPED_TRACE(code);
        game->Host().Device().systemLanguage = language;
        engine::Node* screen = Make(TemplateName::UI_Controls);
        ASSERT_NE(screen, nullptr);
        auto* page = screen->GetComponent<UI_Controls>();
        page->OnClickButton_Key(0, 2);
        game->StepFrames(1);
        game->Host().GetInput().QueueKey(engine::Key::S);
        game->StepFrames(2);
        ASSERT_TRUE(page->Listening());
        auto* message = screen->Find("Content/MessageLabel")->GetComponent<engine::Label>();
        EXPECT_NE(message->text.find(KeyCaption(engine::Key::S)), std::string::npos);
        ExpectLabelsDrawnWhole(screen);
        Draw();
        std::cout << "screenshot: "
                  << Save(TemplateName::UI_Controls, (std::string(code) + "-conflict").c_str())
                         .string()
                  << "\n";
        screen->Destroy();
        game->StepFrames(1);

        engine::Node* settings = Make(TemplateName::UI_Config);
        ASSERT_NE(settings, nullptr);
        // The first key shows the focus on the close button, the next two
        // step back past the volume to the controls button.
        for (int i = 0; i < 3; ++i) {
            game->Host().GetInput().QueueKey(engine::Key::BackTab);
            game->StepFrames(1);
        }
        engine::Node* frame = settings->Find("Content/ControlsButton/FocusFrame");
        ASSERT_NE(frame, nullptr) << "no focus frame on the controls button";
        const auto with = Draw();
        frame->SetActive(false);
        const auto without = Draw();
        frame->SetActive(true);
        int changed = 0;
        for (std::size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i] ? 1 : 0;
        EXPECT_GT(changed, 500) << "the focus frame draws (almost) nothing";
        Draw();
        std::cout << "screenshot: "
                  << Save(TemplateName::UI_Config, (std::string(code) + "-focus").c_str()).string()
                  << "\n";
        settings->Destroy();
        game->StepFrames(1);
    }
}

// At the largest text size each screen still draws every label whole
// inside its box, and every label with text is set at 150 % of its made
// size (also those whose text the screen sets as it shows).
TEST_P(MinorScreensWindow, LargestTextSizeStillFitsEveryLabel) {
    AccessSettings::SetTextSizePercent(150);
    for (const auto& [language, code] : kMinorLanguages) {
        SCOPED_TRACE(code);
        game->Host().Device().systemLanguage = language;
        for (TemplateName name :
             {TemplateName::UI_Config, TemplateName::UI_Controls, TemplateName::UI_GameQuit,
              TemplateName::UI_ChestOdds, TemplateName::UI_Credit}) {
            SCOPED_TRACE(std::string(EnumName(name)));
            engine::Node* screen = Make(name);
            ASSERT_NE(screen, nullptr);
            if (name == TemplateName::UI_Config) {
                auto* title = screen->Find("Content/TitleLabel")->GetComponent<engine::Label>();
                EXPECT_EQ(title->fontSize, 66);
            }
            std::vector<engine::Label*> labels;
            screen->GetComponentsInChildren<engine::Label>(labels, false);
            for (engine::Label* l : labels) {
                if (l->text.empty()) continue;
                EXPECT_NE(l->baseFontSize, 0) << l->GetNode()->Path() << " never sized";
                EXPECT_EQ(l->fontSize, (l->baseFontSize * 150 + 50) / 100) << l->GetNode()->Path();
            }
            if (name == TemplateName::UI_Credit) HideCreditsBelowTheWindow(screen);
            ExpectLabelsDrawnWhole(screen);
            Draw();
            std::cout << "screenshot: " << Save(name, (std::string(code) + "-150").c_str()).string()
                      << "\n";
            screen->Destroy();
            game->StepFrames(1);
        }
    }
}

// The common shape, the squarest (3:4) and the tallest.
INSTANTIATE_TEST_SUITE_P(Shapes, MinorScreensWindow, ::testing::Values(1280, 960, 1560));

}  // namespace
}  // namespace glumhop::test
