// The hazards in a real window, in the usual and the colour-blind-safe look:
// a field laid with one plank of each hazard above the dead zone's band. The
// frame is seen as a deuteranope and a protanope would see it (Machado,
// Oliveira and Fernandes 2009, severity 1.0, applied to linear RGB), and every
// two hazards must still differ there in colour and in shape:
//   colour: the CIE76 distance of their crops' mean colours, in L*a*b*, is at
//           least kLookColourDistance;
//   shape:  of the two crops' edge pixels (Sobel on luminance, magnitude at
//           least kLookEdgeStrength), at least kLookEdgeDifference have no
//           edge of the other crop within one pixel.
// The safe look passes for every pair; the usual one fails for some, which
// shows the check can tell. The frames are kept as
// <build>/screens/colour-blind-{normal,on,side-by-side,deuteranopia,protanopia}.png:
// the last three show the usual look on the left and the safe one on the right.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AccessSettings.h"
#include "core/GameEventLayout.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Sprite.h"
#include "gameplay/DeadZone.h"
#include "gameplay/FootHold_Info.h"
#include "gameplay/FootholdController.h"
#include "gameplay/FootholdSpecialTrigger.h"
#include "gameplay/HazardLook.h"
#include "gameplay/Item_Foothold.h"
#include "support/GameHarness.h"
#include "ui/UI_Main.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

constexpr int kLookW = 720, kLookH = 1280;
constexpr double kLookColourDistance = 10.0;
constexpr double kLookEdgeStrength = 0.5;
constexpr double kLookEdgeDifference = 0.30;

using LookMatrix = std::array<std::array<double, 3>, 3>;
// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr LookMatrix kMachadoDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                    {0.280085, 0.672501, 0.047413},
                                    {-0.011820, 0.042940, 0.968881}}};
constexpr LookMatrix kMachadoProtanopia{{{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}}};

double LookToLinear(double c8) {
    const double v = c8 / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double LookToSrgb(double lin) {
    lin = std::clamp(lin, 0.0, 1.0);
    const double v = lin <= 0.0031308 ? lin * 12.92 : 1.055 * std::pow(lin, 1.0 / 2.4) - 0.055;
    return v * 255.0;
}

// An RGB frame seen through `m`.
std::vector<unsigned char> SimulateDichromat(const std::vector<unsigned char>& px, const LookMatrix& m) {
    std::vector<unsigned char> out(px.size());
    for (std::size_t i = 0; i + 2 < px.size(); i += 3) {
        const double lin[3] = {LookToLinear(px[i]), LookToLinear(px[i + 1]),
                               LookToLinear(px[i + 2])};
        for (int c = 0; c < 3; ++c) {
            const double v = m[c][0] * lin[0] + m[c][1] * lin[1] + m[c][2] * lin[2];
            out[i + c] = static_cast<unsigned char>(std::lround(LookToSrgb(v)));
        }
    }
    return out;
}

struct LookRect {
    int x, y, w, h;
};

struct LookCrop {
    std::string name;
    std::array<double, 3> lab{};  // mean colour
    std::vector<bool> edges;      // w * h
    int w = 0, h = 0;
};

std::array<double, 3> LookLab(double r8, double g8, double b8) {
    const double r = LookToLinear(r8), g = LookToLinear(g8), b = LookToLinear(b8);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

LookCrop CropHazard(const std::vector<unsigned char>& px, const LookRect& r, std::string name) {
    LookCrop c;
    c.name = std::move(name);
    c.w = r.w;
    c.h = r.h;
    std::vector<double> lum(static_cast<std::size_t>(r.w) * r.h);
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(r.y + y) * kLookW + r.x + x) * 3;
            for (int k = 0; k < 3; ++k) sum[k] += px[i + k];
            lum[static_cast<std::size_t>(y) * r.w + x] =
                (0.2126 * px[i] + 0.7152 * px[i + 1] + 0.0722 * px[i + 2]) / 255.0;
        }
    const double n = static_cast<double>(r.w) * r.h;
    c.lab = LookLab(sum[0] / n, sum[1] / n, sum[2] / n);
    c.edges.assign(lum.size(), false);
    auto at = [&](int x, int y) { return lum[static_cast<std::size_t>(y) * r.w + x]; };
    for (int y = 1; y + 1 < r.h; ++y)
        for (int x = 1; x + 1 < r.w; ++x) {
            const double gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) -
                              at(x - 1, y - 1) - 2 * at(x - 1, y) - at(x - 1, y + 1);
            const double gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) -
                              at(x - 1, y - 1) - 2 * at(x, y - 1) - at(x + 1, y - 1);
            c.edges[static_cast<std::size_t>(y) * r.w + x] =
                std::hypot(gx, gy) >= kLookEdgeStrength;
        }
    return c;
}

double HazardColourDistance(const LookCrop& a, const LookCrop& b) {
    return std::hypot(a.lab[0] - b.lab[0], a.lab[1] - b.lab[1], a.lab[2] - b.lab[2]);
}

// The share of both crops' edge pixels with no edge of the other crop within
// one pixel: 0 for the same shape, 1 for shapes with nothing in common.
double HazardEdgeDifference(const LookCrop& a, const LookCrop& b) {
    auto near = [](const LookCrop& c, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                if (xx >= 0 && yy >= 0 && xx < c.w && yy < c.h &&
                    c.edges[static_cast<std::size_t>(yy) * c.w + xx])
                    return true;
            }
        return false;
    };
    int unmatched = 0, total = 0;
    for (const auto* p : {&a, &b}) {
        const LookCrop& other = p == &a ? b : a;
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x) {
                if (!p->edges[static_cast<std::size_t>(y) * p->w + x]) continue;
                ++total;
                if (!near(other, x, y)) ++unmatched;
            }
    }
    return total == 0 ? 0.0 : static_cast<double>(unmatched) / total;
}

struct LookPair {
    std::string a, b;
    double colour, shape;
    bool Told() const { return colour >= kLookColourDistance && shape >= kLookEdgeDifference; }
};

// Every two crops, as told apart (or not) in the frame `px`.
std::vector<LookPair> CompareHazards(const std::vector<unsigned char>& px,
                              const std::vector<std::pair<std::string, LookRect>>& rects) {
    std::vector<LookCrop> crops;
    for (const auto& [name, r] : rects) crops.push_back(CropHazard(px, r, name));
    std::vector<LookPair> out;
    for (std::size_t i = 0; i < crops.size(); ++i)
        for (std::size_t j = i + 1; j < crops.size(); ++j)
            out.push_back({crops[i].name, crops[j].name, HazardColourDistance(crops[i], crops[j]),
                           HazardEdgeDifference(crops[i], crops[j])});
    return out;
}

class HazardLookWindow : public ::testing::Test, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop hazard look test", 5, kLookW, kLookH);
        std::filesystem::create_directories(ShotDir());
    }
    void TearDown() override { CloseWindow(); }
    static std::filesystem::path ShotDir() {
        return std::filesystem::path(GLUMHOP_BINARY_DIR) / "screens";
    }

    LookRect ScreenRect(const engine::Widget& w) const {
        const auto* cam =
            game->Host().FindNode("UIRoot/MovingCamera")->GetComponent<engine::Camera>();
        const auto r = w.WorldRect();
        float x0, y0, x1, y1;
        cam->WorldToLayout({r.minX, r.maxY, 0.0f}, kLookW, kLookH, x0, y0);
        cam->WorldToLayout({r.maxX, r.minY, 0.0f}, kLookW, kLookH, x1, y1);
        return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
    }
    static void SaveRgb(const std::vector<unsigned char>& px, int w, int h,
                        const std::string& name) {
        std::vector<unsigned char> copy = px;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), w, h, 24, w * 3,
                                                            SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        const auto file = ShotDir() / (name + ".png");
        EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        std::printf("screenshot: %s\n", file.string().c_str());
    }
    // Two frames side by side with a dark gap between.
    static std::vector<unsigned char> SideBySide(const std::vector<unsigned char>& a,
                                                 const std::vector<unsigned char>& b, int gap) {
        const int w = kLookW * 2 + gap;
        std::vector<unsigned char> out(static_cast<std::size_t>(w) * kLookH * 3, 20);
        for (int y = 0; y < kLookH; ++y) {
            const auto row = static_cast<std::size_t>(y) * kLookW * 3;
            std::copy_n(a.begin() + static_cast<std::ptrdiff_t>(row), kLookW * 3,
                        out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w * 3));
            std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(row), kLookW * 3,
                        out.begin() + static_cast<std::ptrdiff_t>(
                                          (static_cast<std::size_t>(y) * w + kLookW + gap) * 3));
        }
        return out;
    }
    void ShowLook(bool colourBlind) {
        AccessSettings::SetColourBlindLook(colourBlind);
        // The game is not stepped: every frame below shows the same moment.
        hazard_look::ApplyEverywhere(game->Host());
    }
};

TEST_F(HazardLookWindow, EveryTwoHazardsDifferInColourAndShapeToRedGreenBlindEyes) {
    ASSERT_TRUE(StartRun());
    // Rows 1 to 5, one of each hazard, all on the screen above the band.
    const std::pair<const char*, Property> kinds[] = {{"thorn", Property::plate_thorn},
                                                      {"fire", Property::plate_fire},
                                                      {"breaking", Property::plate_brokenwood},
                                                      {"sign", Property::plate_sign},
                                                      {"sticky", Property::plate_sticky}};
    std::vector<std::pair<std::string, LookRect>> rects;
    Item_Foothold* fire = nullptr;
    for (int i = 0; i < 5; ++i) {
        Item_Foothold* f = Row(i + 1);
        ASSERT_NE(f, nullptr) << "row " << i + 1;
        Relay(f, kinds[i].second, /*clearPickups=*/true);
        if (kinds[i].second == Property::plate_fire) fire = f;
        // The plank's own picture: the plate image, or the broken plank's
        // whole half.
        engine::Node* image = f->fhPropertyObj[static_cast<std::size_t>(kinds[i].second)];
        auto* sprite = image->GetComponentInChildren<engine::Sprite>(false);
        ASSERT_NE(sprite, nullptr) << kinds[i].first;
        rects.emplace_back(kinds[i].first, ScreenRect(*sprite));
    }
    // The hazards held still: the fire burning, so its flames are in the
    // picture too, and the sign down.
    ASSERT_NE(fire, nullptr);
    for (int i = 1; i <= 5; ++i) {
        std::vector<FootholdSpecialTrigger*> triggers;
        Row(i)->GetNode()->GetComponentsInChildren<FootholdSpecialTrigger>(triggers, false);
        for (FootholdSpecialTrigger* t : triggers) {
            t->SetOff();
            if (t->specialType == Property::plate_fire)
                for (engine::Node* flame : t->valueObjs) flame->SetLocalScale({1.0f, 1.0f, 1.0f});
            if (t->specialType == Property::plate_sign && t->valueObj) t->valueObj->SetActive(false);
        }
    }
    // A plank-sized piece of the band, in the middle of the screen's width.
    std::vector<DeadZone*> zones;
    for (engine::Scene* s : game->Host().LoadedScenes())
        s->Root()->GetComponentsInChildren<DeadZone>(zones, true);
    ASSERT_EQ(zones.size(), 1u);
    ASSERT_NE(zones[0]->band, nullptr);
    const LookRect band = ScreenRect(*zones[0]->band);
    const LookRect plank = rects.front().second;
    rects.emplace_back("dead zone", LookRect{(kLookW - plank.w) / 2,
                                             std::min(band.y + (band.h - plank.h) / 2,
                                                      kLookH - plank.h),
                                             plank.w, plank.h});
    for (const auto& [name, r] : rects) {
        SCOPED_TRACE(name);
        ASSERT_GT(r.w, 40);
        ASSERT_GT(r.h, 10);
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.w, kLookW);
        ASSERT_LE(r.y + r.h, kLookH);
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const LookRect &p = rects[i].second, &q = rects[j].second;
            EXPECT_FALSE(p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h)
                << rects[i].first << " overlaps " << rects[j].first;
        }

    game->StepFrames(1);
    ASSERT_FALSE(AccessSettings::ColourBlindLook());
    const auto usual = Draw();
    ShowLook(true);
    // Every picture the safe look asks for is drawn, at its usual size.
    for (Item_Foothold* f : FootholdController::LiveInRangedItems())
        for (engine::Sprite* s : f->hazardSprites) {
            const auto* twin = s->Lookup(game->Session().Atlases());
            ASSERT_NE(twin, nullptr) << s->spriteName << " is not in the atlas";
            const std::string own(s->spriteName.substr(0, s->spriteName.size() - 3));
            engine::Sprite plain;
            plain.atlasName = "Foothold";
            plain.spriteName = own;
            const auto* usualPicture = plain.Lookup(game->Session().Atlases());
            ASSERT_NE(usualPicture, nullptr) << own;
            EXPECT_EQ(twin->rect.w, usualPicture->rect.w) << s->spriteName;
            EXPECT_EQ(twin->rect.h, usualPicture->rect.h) << s->spriteName;
        }
    ASSERT_NE(zones[0]->band->Lookup(game->Session().Atlases()), nullptr);
    const auto safe = Draw();
    EXPECT_NE(usual, safe) << "the safe look draws nothing of its own";
    // Switched off again, the frame is the usual one to the byte.
    ShowLook(false);
    EXPECT_TRUE(Draw() == usual) << "the usual look is not restored exactly";

    SaveRgb(usual, kLookW, kLookH, "colour-blind-normal");
    SaveRgb(safe, kLookW, kLookH, "colour-blind-on");
    SaveRgb(SideBySide(usual, safe, 16), kLookW * 2 + 16, kLookH, "colour-blind-side-by-side");

    int usualFailures = 0;
    const std::pair<const char*, const LookMatrix*> eyes[] = {{"deuteranopia", &kMachadoDeuteranopia},
                                                              {"protanopia", &kMachadoProtanopia}};
    for (const auto& [eye, matrix] : eyes) {
        SCOPED_TRACE(eye);
        const auto seenUsual = SimulateDichromat(usual, *matrix);
        const auto seenSafe = SimulateDichromat(safe, *matrix);
        SaveRgb(SideBySide(seenUsual, seenSafe, 16), kLookW * 2 + 16, kLookH,
                std::string("colour-blind-") + eye);
        const auto safePairs = CompareHazards(seenSafe, rects);
        const auto usualPairs = CompareHazards(seenUsual, rects);
        ASSERT_EQ(safePairs.size(), 15u);
        for (std::size_t k = 0; k < safePairs.size(); ++k) {
            const LookPair& s = safePairs[k];
            const LookPair& u = usualPairs[k];
            std::printf("%-13s %-9s / %-9s  usual: colour %5.1f shape %.2f %s  safe: colour "
                        "%5.1f shape %.2f %s\n",
                        eye, s.a.c_str(), s.b.c_str(), u.colour, u.shape,
                        u.Told() ? "told" : "ALIKE", s.colour, s.shape,
                        s.Told() ? "told" : "ALIKE");
            EXPECT_GE(s.colour, kLookColourDistance) << s.a << " / " << s.b;
            EXPECT_GE(s.shape, kLookEdgeDifference) << s.a << " / " << s.b;
            if (!u.Told()) ++usualFailures;
        }
    }
    // The same check finds hazards alike in the usual look: it can fail.
    EXPECT_GT(usualFailures, 0) << "the usual look already passes; the check proves nothing";
}

}  // namespace
}  // namespace glumhop::test
