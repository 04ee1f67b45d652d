#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ArtLoader.h"
#include "app/SdlRenderer.h"
#include "core/GameEventType.h"
#include "core/SharedEnums.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "gameplay/FootHold_Info.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Foothold.h"
#include "support/GameHarness.h"
#include "ui/UI_Main.h"

namespace glumhop::test {

// The portrait layout most window tests open at.
inline constexpr int kW = 720, kH = 1280;

// A window of a layout's size with the game's renderer drawing a game run by
// the harness into it: what every window test starts from.
class GameWindow {
public:
    static bool HaveDisplay() {
        const char* d = std::getenv("DISPLAY");
        return d && *d;
    }

protected:
    // Steps until an event of `type` whose last argument is `lastArg` is
    // raised, within `limit` frames.
    bool StepUntil(GameEventType type, const std::string& lastArg, int limit) {
        const std::size_t seen = game->EventsOf(type).size();
        for (int i = 0; i < limit; ++i) {
            game->StepFrames(1);
            const auto events = game->EventsOf(type);
            for (std::size_t k = seen; k < events.size(); ++k) {
                const auto& args = events[k]["args"];
                if (!args.empty() &&
                    (args.back().dump() == lastArg || args.back().dump() == "\"" + lastArg + "\""))
                    return true;
            }
        }
        return false;
    }
    // Into a run, as the lobby's start button does.
    bool StartRun() {
        game->StepFrames(2);
        DataManager::GetData().commonInfo.CompleteTutorial();
        auto* lobby = game->Host().FindObjectOfType<UI_Main>();
        if (!lobby) return false;
        lobby->OnClickButton_Start();
        return StepUntil(GameEventType::ChangeState, "InPlay_Idle", 600);
    }
    // The main foothold of row `n`.
    Item_Foothold* Row(int n) {
        auto* c = game->Host().FindObjectOfType<FootholdController>();
        for (Item_Foothold* f : c->footholdItems)
            if (f->GetNode()->ActiveSelf() && f->mData && f->GetNumber() == n) return f;
        return nullptr;
    }
    // Re-lays `f` as a foothold of `property`, keeping its row and lane; with
    // `clearPickups`, nothing to pick up over it.
    static void Relay(Item_Foothold* f, Property property, bool clearPickups = false) {
        auto info = std::make_shared<FootHold_Info>(*f->mData);
        auto row = std::make_shared<FootHold_Node>(*info->firstTableInfo);
        row->fh_property = property;
        if (clearPickups) row->respawn_item_type = RespawnItemType::NONE;
        info->firstTableInfo = row;
        f->SetItem(info);
        if (!clearPickups) return;
        for (engine::Node* n : {f->coinObj, f->jetpackObj, f->magnetObj})
            if (n) n->SetActive(false);
    }

    // The window, the renderer letterboxing the layout into it, a game on
    // `seed` at that screen size and the game's renderer for it.
    void OpenWindow(const char* title, std::uint64_t seed, int width, int height) {
        width_ = width;
        height_ = height;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        videoUp_ = true;
        window = SDL_CreateWindow(title, 0, 0, width, height, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, width, height);
        game = std::make_unique<GameHarness>(seed, width, height);
        drawer = std::make_unique<app::SdlRenderer>(renderer, app::PackagedArtFolder(),
                                                    game->Session().Atlases());
    }
    void CloseWindow() {
        drawer.reset();
        game.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoUp_ = false;
    }
    // Draws the current frame and reads it back as RGB bytes, row by row.
    std::vector<unsigned char> Draw() {
        drawer->Render(game->Host());
        std::vector<unsigned char> px(static_cast<std::size_t>(width_) * height_ * 3);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, px.data(),
                                       width_ * 3),
                  0)
            << SDL_GetError();
        SDL_RenderPresent(renderer);
        return px;
    }

    // Pixels inside a label's box, as the UI camera shows it, that differ
    // clearly between two frames (one drawn with the label's text, one
    // without).
    int InkIn(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
              const engine::Label* label) const {
        const auto* cam = game->Host().FindNode("UIRoot/UICamera")->GetComponent<engine::Camera>();
        const auto r = label->WorldRect();
        float x0, y0, x1, y1;
        cam->WorldToLayout({r.minX, r.maxY, 0.0f}, static_cast<float>(width_),
                           static_cast<float>(height_), x0, y0);
        cam->WorldToLayout({r.maxX, r.minY, 0.0f}, static_cast<float>(width_),
                           static_cast<float>(height_), x1, y1);
        int n = 0;
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height_, static_cast<int>(y1));
             ++y)
            for (int x = std::max(0, static_cast<int>(x0));
                 x < std::min(width_, static_cast<int>(x1)); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
                if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                        std::abs(a[i + 2] - b[i + 2]) >
                    90)
                    ++n;
            }
        return n;
    }

    // A label's own ink: pixels that change when its text is taken away,
    // inside its box (with a small margin) and outside it.
    struct Ink {
        int inside = 0;
        int outside = 0;
    };
    Ink LabelInk(engine::Label* label) {
        const auto* cam = game->Host().FindNode("UIRoot/UICamera")->GetComponent<engine::Camera>();
        const auto r = label->WorldRect();
        float x0, y0, x1, y1;
        cam->WorldToLayout({r.minX, r.maxY, 0.0f}, static_cast<float>(width_),
                           static_cast<float>(height_), x0, y0);
        cam->WorldToLayout({r.maxX, r.minY, 0.0f}, static_cast<float>(width_),
                           static_cast<float>(height_), x1, y1);
        const int bx0 = static_cast<int>(x0), bx1 = static_cast<int>(x1);
        const int by0 = static_cast<int>(y0), by1 = static_cast<int>(y1);
        return TextInk(*label, Draw(),
                       {static_cast<float>(bx0), static_cast<float>(by0),
                        static_cast<float>(bx1 - bx0), static_cast<float>(by1 - by0)});
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<app::SdlRenderer> drawer;

    // A label's box on the screen, as the UI camera shows it.
    SDL_Rect LabelScreenBox(const engine::Label& label) const {
        const auto* camera =
            game->Host().FindNode("UIRoot/UICamera")->GetComponent<engine::Camera>();
        const engine::Widget::Rect r = label.WorldRect();
        float x0, y0, x1, y1;
        camera->WorldToLayout({r.minX, r.maxY, 0.0f}, static_cast<float>(width_),
                              static_cast<float>(height_), x0, y0);
        camera->WorldToLayout({r.maxX, r.minY, 0.0f}, static_cast<float>(width_),
                              static_cast<float>(height_), x1, y1);
        return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                static_cast<int>(y1 - y0)};
    }
    // Draws the frame with and without the label's text: the text must
    // change at least `minInk` pixels inside its box and none outside it (a
    // margin for the outline), and the box must lie on the screen.
    void ExpectLabelDrawnInItsBox(engine::Label* label, const std::string& what,
                                  int minInk = 40) {
        SCOPED_TRACE(what);
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->IsActiveAndEnabled());
        ASSERT_FALSE(label->text.empty());
        const SDL_Rect box = LabelScreenBox(*label);
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.x + box.w, width_);
        EXPECT_LE(box.y + box.h, height_);
        const auto [inside, outside] =
            TextInk(*label, Draw(),
                    {static_cast<float>(box.x), static_cast<float>(box.y),
                     static_cast<float>(box.w), static_cast<float>(box.h)});
        EXPECT_GT(inside, minInk) << "\"" << label->text << "\" draws (almost) nothing";
        EXPECT_EQ(outside, 0) << "\"" << label->text << "\" spills out of its box";
    }
    // The pixels the label's text changes against `with` (the frame drawn
    // with it): inside its screen box `box` (a margin for the outline), and
    // outside it. The frame is drawn again without the text to tell.
    Ink TextInk(engine::Label& label, const std::vector<unsigned char>& with, SDL_FRect box) {
        const std::string text = label.text;
        label.text.clear();
        const auto without = Draw();
        label.text = text;
        constexpr float kMargin = 6.0f;
        Ink ink;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
                const int d = std::abs(with[i] - without[i]) +
                              std::abs(with[i + 1] - without[i + 1]) +
                              std::abs(with[i + 2] - without[i + 2]);
                if (d < 60) continue;
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                const bool in = fx >= box.x - kMargin && fx < box.x + box.w + kMargin &&
                                fy >= box.y - kMargin && fy < box.y + box.h + kMargin;
                (in ? ink.inside : ink.outside) += 1;
            }
        return ink;
    }

private:
    int width_ = 720;
    int height_ = 1280;
    bool videoUp_ = false;
};

}  // namespace glumhop::test
