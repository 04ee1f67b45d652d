// The window front end under a real X display (Xvfb in the test command) with
// SDL's software renderer: what the player sees, and the program as a player
// starts it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "app/ArtLoader.h"
#include "app/AutoPlayer.h"
#include "app/FramePresenter.h"
#include "app/SdlRenderer.h"
#include "core/QXUtil.h"
#include "support/TempDir.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Foothold.h"
#include "gameplay/PlayField.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// A 720 x 1280 window and the game's renderer drawing into it.
class Screen : public ::testing::Test, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop test", 7, 720, 1280);
    }
    void TearDown() override { CloseWindow(); }
    static std::array<int, 3> At(const std::vector<unsigned char>& px, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 720 + static_cast<std::size_t>(x)) * 3;
        return {px[i], px[i + 1], px[i + 2]};
    }
    static int Distance(std::array<int, 3> a, std::array<int, 3> b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
};

TEST_F(Screen, APlayedFrameShowsTheFootholdsOfEveryLaneOverTheBackground) {
    // The bot plays until rows of every lane are on screen.
    game->StepFrames(2);
    game->Host().PersistentScene()->CreateNode("Bot")->AddComponent<app::AutoPlayer>();
    engine::Node* layer = game->Host().FindNode("UIRoot/PlayField/FootholdLayer");
    const auto* camera =
        game->Host().FindNode("UIRoot/MovingCamera")->GetComponent<engine::Camera>();
    std::vector<std::pair<int, int>> spots;
    std::set<int> lanes;
    for (int tries = 0; tries < 120 && lanes.size() < 3; ++tries) {
        game->StepFrames(10);
        spots.clear();
        lanes.clear();
        std::vector<Item_Foothold*> laid;
        layer->GetComponentsInChildren<Item_Foothold>(laid, false);
        for (Item_Foothold* f : laid) {
            float x, y;
            camera->WorldToLayout(f->GetNode()->WorldPosition(), 720.0f, 1280.0f, x, y);
            if (x < 20 || x > 700 || y < 100 || y > 1180) continue;
            spots.emplace_back(static_cast<int>(x), static_cast<int>(y));
            lanes.insert(static_cast<int>(x + 0.5f) / 240);
        }
    }
    ASSERT_EQ(lanes.size(), 3u);
    const auto frame = Draw();
    std::set<int> colours;
    for (int y = 0; y < 1280; y += 7)
        for (int x = 0; x < 720; x += 7) {
            const auto c = At(frame, x, y);
            colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
        }
    EXPECT_GT(colours.size(), 200u) << "the frame is blank or nearly uniform";

    // The same frame without the footholds: under each one on screen the
    // picture must change, so every lane's footholds are really drawn.
    ASSERT_GE(spots.size(), 4u);
    layer->SetActive(false);
    const auto bare = Draw();
    layer->SetActive(true);
    for (const auto& [x, y] : spots)
        EXPECT_GT(Distance(At(frame, x, y), At(bare, x, y)), 30) << "foothold at " << x << "," << y;
}

// Colours on a coarse grid of a 24-bit PNG; 0 when it cannot be read.
std::size_t ColoursInPng(const std::filesystem::path& file) {
    SDL_Surface* png = IMG_Load(file.c_str());
    if (!png) return 0;
    std::set<std::uint32_t> seen;
    if (png->format->BytesPerPixel == 3) {
        const auto* px = static_cast<const unsigned char*>(png->pixels);
        for (int y = 0; y < png->h; y += 7)
            for (int x = 0; x < png->w; x += 7) {
                const unsigned char* p = px + y * png->pitch + x * 3;
                seen.insert(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
            }
    }
    SDL_FreeSurface(png);
    return seen.size();
}

// Saves a screenshot at the end of every frame, as the game-over screen
// will, and keeps how many colours each one shows.
class EndOfFrameShot : public engine::Component {
public:
    app::SdlRenderer* drawer = nullptr;
    std::filesystem::path file;
    std::vector<std::size_t> colours;  // per frame; 0 when the shot failed

    void Start() override { StartRoutine("Shoot", Shoot()); }

private:
    engine::Routine Shoot() {
        for (;;) {
            co_await engine::EndOfFrame{};
            colours.push_back(Capture());
        }
    }
    std::size_t Capture() {
        std::string error;
        if (!drawer->SaveScreenshot(file, error)) return 0;
        return ColoursInPng(file);
    }
};

// The window draws a frame in its render phase, so a routine waiting for the
// end of the frame finds it drawn; catching up on several frames draws only
// the last.
TEST_F(Screen, ARoutineAtTheEndOfTheFrameFindsItDrawnAndACatchUpDrawsOnlyItsLast) {
    TempDir shots;
    app::FramePresenter presenter(game->Host(), *drawer);
    game->StepFrames(30);
    auto* shooter =
        game->Host().PersistentScene()->CreateNode("Shooter")->AddComponent<EndOfFrameShot>();
    shooter->drawer = drawer.get();
    shooter->file = shots.Path() / "shot.png";
    // A black back buffer: a frame not drawn by the end of its frame shows it.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const std::uint64_t drawnBefore = presenter.DrawnCount();
    for (int i = 0; i < 3; ++i) {
        presenter.DrawFrames(i == 2);
        game->StepFrames(1);
    }
    EXPECT_EQ(presenter.DrawnCount(), drawnBefore + 1);
    ASSERT_EQ(shooter->colours.size(), 3u);
    EXPECT_EQ(shooter->colours[0], 1u) << "a frame of the catch-up was drawn";
    EXPECT_EQ(shooter->colours[1], 1u) << "a frame of the catch-up was drawn";
    EXPECT_GT(shooter->colours[2], 50u) << "the end of the drawn frame saw a blank screen";
}

// Korean captions must come out as glyphs, not as boxes: the Korean text
// differs from the same number of characters no font has.
TEST_F(Screen, KoreanTextRendersGlyphsNotBoxes) {
    std::string fontTrouble;
    EXPECT_TRUE(drawer->FontsReady(fontTrouble));
    EXPECT_EQ(fontTrouble, "");
    game->StepFrames(2);
    engine::Node* node = game->Host().FindNode("UIRoot/UI")->AddChild("Caption");
    node->SetLayer(field_layers::kUI);
    auto* label = node->AddComponent<engine::Label>();
    label->width = 600.0f;
    label->height = 120.0f;
    label->fontSize = 64;
    auto inkOf = [&](const char* text) {
        label->text = text;
        const auto px = Draw();
        std::vector<unsigned char> box;
        for (int y = 580; y < 700; ++y)
            for (int x = 60; x < 660; ++x) {
                const auto c = At(px, x, y);
                box.insert(box.end(), c.begin(), c.end());
            }
        return box;
    };
    const auto empty = inkOf("");
    const auto korean = inkOf("점프하자");
    const auto missing = inkOf("\xee\x80\x80\xee\x80\x81\xee\x80\x82\xee\x80\x83");  // U+E000..E003
    auto differs = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); i += 3)
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                    std::abs(a[i + 2] - b[i + 2]) >
                60)
                ++n;
        return n;
    };
    const int ink = differs(korean, empty);
    EXPECT_GT(ink, 500) << "no Korean glyphs drawn";
    EXPECT_GT(differs(korean, missing), ink / 3) << "the Korean text looks like missing glyphs";
}

// The back key in the lobby opens the quit dialog: its question and both
// button captions are drawn where the dialog lays them.
TEST_F(Screen, TheQuitDialogDrawsItsQuestionAndButtons) {
    game->StepFrames(2);
    game->Key(engine::Key::Escape);
    game->StepFrames(1);
    engine::Node* dialog = game->Host().FindNode("UI_GameQuit");
    ASSERT_TRUE(dialog && dialog->ActiveInHierarchy());
    const auto shown = Draw();
    // The same frame with each text blanked: the pixels of its box change.
    const struct {
        const char* label;
        int x0, y0, x1, y1;
    } texts[] = {{"DescLabel", 100, 540, 620, 620},
                 {"QuitButton/Label", 140, 720, 320, 780},
                 {"CloseButton/Label", 400, 720, 580, 780}};
    for (const auto& t : texts) {
        auto* label = dialog->Find(t.label)->GetComponent<engine::Label>();
        EXPECT_FALSE(label->text.empty()) << t.label;
        const std::string text = label->text;
        label->text.clear();
        const auto blank = Draw();
        label->text = text;
        int ink = 0;
        for (int y = t.y0; y < t.y1; ++y)
            for (int x = t.x0; x < t.x1; ++x)
                ink += Distance(At(shown, x, y), At(blank, x, y)) > 60;
        EXPECT_GT(ink, 150) << t.label << " is not drawn";
    }
}

class Program : public ::testing::Test {
protected:
    TempDir dir;
    const std::string app = GLUMHOP_APP_PATH;
};

TEST_F(Program, WithoutADisplayItSaysSoInOneLineAndSuggestsHeadless) {
    const auto r = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + app,
                              "--data-dir " + dir.Path().string(), dir.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Under a Korean locale fontconfig names NanumGothic 나눔고딕 first; the font
// is found all the same, and Korean captions still come out as glyphs.
TEST_F(Program, UnderAKoreanLocaleTheKoreanFontIsFoundAndDrawn) {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display";
    const std::string korean = "LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 ";
    auto r = RunProgram(korean + "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " + app,
                        "--data-dir " + dir.Path().string() + " --frames 3", dir.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream logFile(dir.Path() / "glumhop.log");
    const std::string log(std::istreambuf_iterator<char>(logFile), {});
    EXPECT_NE(log.find("quit after"), std::string::npos) << log;
    EXPECT_EQ(log.find("no Korean font"), std::string::npos) << log;
    // The glyph check in a process of its own, so fontconfig reads the locale.
    r = RunProgram(korean + std::filesystem::read_symlink("/proc/self/exe").string(),
                   "--gtest_filter=Screen.KoreanTextRendersGlyphsNotBoxes", dir.Path());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
}

// The same script and seed trace the same in the window as headless, and the
// window's last frame is saved as a 24-bit PNG.
TEST_F(Program, AWindowedRunTracesLikeAHeadlessOneAndSavesItsLastFrame) {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display";
    const std::string script =
        (std::filesystem::path(GLUMHOP_SOURCE_DIR) / "tests/replays/first-start/script.txt")
            .string();
    const auto common = " --seed 3 --frames 240 --script " + script;
    const auto headlessTrace = dir.Path() / "headless.jsonl";
    const auto windowTrace = dir.Path() / "window.jsonl";
    const auto shot = dir.Path() / "shot.png";
    std::filesystem::create_directories(dir.Path() / "a");
    std::filesystem::create_directories(dir.Path() / "b");
    auto r = RunProgram(app,
                        "--headless --data-dir " + (dir.Path() / "a").string() + common +
                            " --trace " + headlessTrace.string(),
                        dir.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    r = RunProgram("SDL_RENDER_DRIVER=software " + app,
                   "--data-dir " + (dir.Path() / "b").string() + common + " --trace " +
                       windowTrace.string() + " --screenshot " + shot.string(),
                   dir.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string trace = read(headlessTrace);
    EXPECT_FALSE(trace.empty());
    EXPECT_EQ(read(windowTrace), trace);

    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->format->BytesPerPixel, 3);
    EXPECT_GT(png->w, 0);
    SDL_FreeSurface(png);
    EXPECT_GT(ColoursInPng(shot), 50u) << "the last frame was saved blank";
}

// Tables that do not load stop the window too, before the record: the reason
// is logged and the exit status is not 0.
TEST_F(Program, TablesThatDoNotLoadStopTheWindowWithAFailingStatus) {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display";
    const auto root = dir.Path() / "game";
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "content");
    std::filesystem::copy_file(app, root / "bin" / "glumhop");
    // The window is the program beside it.
    std::filesystem::copy_file(std::filesystem::path(app).parent_path() / "glumhop-window",
                               root / "bin" / "glumhop-window");
    std::filesystem::copy(std::filesystem::path(GLUMHOP_BINARY_DIR) / "content" / "tables",
                          root / "content" / "tables");
    std::filesystem::remove(root / "content" / "tables" / "DT_QF_Sound.xlsx.json");
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    const auto r = RunProgram("SDL_RENDER_DRIVER=software " + (root / "bin" / "glumhop").string(),
                              "--autoplay --frames 120 --data-dir " + data.string(), dir.Path());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("DT_QF_Sound.xlsx is missing"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json"));
}

// SIGTERM and SIGINT close the window the normal way: the record is saved
// and the exit status is 0.
TEST_F(Program, TermAndInterruptCloseTheWindowTheNormalWay) {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display";
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const auto folder = dir.Path() / std::to_string(sig);
        std::filesystem::create_directories(folder);
        auto read = [](const std::filesystem::path& p) {
            std::ifstream in(p);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        RunningProgram game(app, {"--autoplay", "--data-dir", folder.string()}, dir.Path());
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(RunningProgram::WaitFor([&] {
            return read(folder / "glumhop.log").find("the play scene is up") != std::string::npos;
        }));
        game.Signal(sig);
        const auto r = game.Wait();
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string prefs = read(folder / "prefs.json");
        ASSERT_FALSE(prefs.empty());
        const auto stored = nlohmann::json::parse(prefs);
        EXPECT_TRUE(UserData::FromJson(stored.at("UserData").at("string").get<std::string>()));
    }
}

}  // namespace
}  // namespace glumhop::test

namespace glumhop {
namespace {
TEST(ProgramIcon, IsDrawnAtEverySizeADesktopAsksFor) {
    for (int size : {48, 128, 256, 512}) {
        const auto file = std::filesystem::path(GLUMHOP_BINARY_DIR) / "content" / "art" /
                          "icons" / ("glumhop-" + std::to_string(size) + ".png");
        SDL_Surface* icon = IMG_Load(file.string().c_str());
        ASSERT_NE(icon, nullptr) << file << ": " << IMG_GetError();
        EXPECT_EQ(icon->w, size);
        EXPECT_EQ(icon->h, size);
        SDL_FreeSurface(icon);
    }
}
}  // namespace
}  // namespace glumhop
