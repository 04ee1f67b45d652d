// The "Title" atlas: the game's name and the pieces of the start-up title's
// climbing scene, the bar the one-line alert shows on, and a plain square to
// tint.
//
// The scene is built from small pieces the title template stretches and
// places for each screen height (a sky strip, clouds, the sun, the lanes'
// light, the dead zone's glow), so no piece is a whole screen of pixels.
#include <cmath>

#include "ArtKit.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The meadow's sky, the first stage the player climbs through.
const Rgb kTitleSkyTop = Hex("#2a86e6");
const Rgb kTitleSkyMid = Hex("#5cb2f4");
const Rgb kTitleSkyLow = Hex("#a8dcfb");
const Rgb kTitleSkyFoot = Hex("#e2f6ff");
const Rgb kTitleDeadGlow = Hex("#ff4fa0");

// "Glumhop" in round, outlined letters on a soft cloud, each letter hopping
// a little higher than the one before, with a star over the last.
void DrawLogo(cairo_t* cr, double w, double h) {
    using namespace palette;
    // The cloud behind the name.
    cairo_new_path(cr);
    const double cy = h * 0.56;
    for (int i = 0; i < 6; ++i) {
        const double x = w * (0.14 + 0.144 * i);
        const double r = h * (i % 2 == 0 ? 0.30 : 0.34);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, cy, r, 0, 2 * kPi);
    }
    SetColor(cr, kWhite, 0.92);
    cairo_fill(cr);
    RoundedRect(cr, w * 0.08, cy - h * 0.18, w * 0.84, h * 0.36, h * 0.18);
    SetColor(cr, kWhite, 0.92);
    cairo_fill(cr);
    // The letters.
    const char* letters[] = {"G", "l", "u", "m", "h", "o", "p"};
    const Rgb fills[] = {kGold, kUiGreen, kUiBlue, kDanger, kGold, kUiGreen, kUiBlue};
    for (int i = 0; i < 7; ++i) {
        const double x = w * (0.13 + 0.122 * i);
        const double y = h * 0.58 - std::sin(i * 0.55) * h * 0.10;
        CenteredText(cr, letters[i], x, y, h * 0.36, fills[i], kInk, h * 0.035);
    }
    StarPath(cr, w * 0.90, h * 0.18, h * 0.11, h * 0.05);
    FillStroke(cr, kGold, kInk, h * 0.02);
    Shine(cr, w * 0.10, cy - h * 0.22, w * 0.80, h * 0.14, h * 0.07, 0.25);
}

// A dark rounded bar with a gold rim; nine-sliced to the alert's width.
void DrawAlertBar(cairo_t* cr, double w, double h) {
    Blob(cr, 3, 3, w - 6, h - 6, 24, Hex("#3a3358"), Hex("#231f38"), palette::kGold, 3);
}

// The sky from the top of the screen down: a narrow strip the template
// stretches over the whole screen (a gradient loses nothing by stretching).
void DrawTitleSky(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const struct {
        double at;
        Rgb c;
    } stops[] = {{0.0, kTitleSkyTop}, {0.45, kTitleSkyMid}, {0.8, kTitleSkyLow}, {1.0, kTitleSkyFoot}};
    for (const auto& s : stops) cairo_pattern_add_color_stop_rgb(p, s.at, s.c.r, s.c.g, s.c.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A far cloud: lobes over a flat base, lit from above, no outline (far
// scenery in the stages has none either).
void TitleCloudPath(cairo_t* cr, double w, double h, double grow, double dy) {
    const double base = h * 0.78;
    const double lobes[][3] = {{0.20, 0.60, 0.22}, {0.40, 0.42, 0.30}, {0.62, 0.46, 0.27},
                               {0.80, 0.62, 0.19}};
    for (const auto& l : lobes) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w * l[0], h * l[1] + dy, h * l[2] + grow, 0, 2 * kPi);
    }
    RoundedRect(cr, w * 0.06 - grow, h * 0.52 + dy - grow, w * 0.88 + 2 * grow,
                base - h * 0.52 + 2 * grow, (base - h * 0.52) / 2 + grow);
}

void DrawTitleCloud(cairo_t* cr, double w, double h) {
    TitleCloudPath(cr, w, h, 0, 0);
    VerticalGradient(cr, h * 0.1, h * 0.8, Hex("#f2f9ff"), Hex("#cfe6fa"));
    cairo_fill(cr);
    cairo_save(cr);
    TitleCloudPath(cr, w, h, 0, 0);
    cairo_clip(cr);
    TitleCloudPath(cr, w, h, -h * 0.04, -h * 0.09);
    VerticalGradient(cr, h * 0.1, h * 0.8, palette::kWhite, Hex("#f4faff"));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The morning sun: a soft glow, a ring of rays and a round face.
void DrawTitleSun(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w * 0.2;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.89, 0.48, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.89, 0.48, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6, da = kPi / 30;
        cairo_move_to(cr, cx + std::cos(a - da) * r * 1.2, cy + std::sin(a - da) * r * 1.2);
        cairo_line_to(cr, cx + std::cos(a) * r * 1.85, cy + std::sin(a) * r * 1.85);
        cairo_line_to(cr, cx + std::cos(a + da) * r * 1.2, cy + std::sin(a + da) * r * 1.2);
        cairo_close_path(cr);
    }
    SetColor(cr, Hex("#fff4b0"), 0.55);
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    VerticalGradient(cr, cy - r, cy + r, Hex("#fffbe0"), Hex("#ffe27a"));
    cairo_fill(cr);
}

// The three lanes as beams of light narrowing into the distance: the
// template stretches this over the span the footholds climb.
void DrawTitleLanes(cairo_t* cr, double w, double h) {
    // Lane centres at the bottom (the play field's -240, 0, 240 on a 720
    // wide screen) and where they meet the far end.
    for (int lane = -1; lane <= 1; ++lane) {
        const double bottomX = w / 2 + lane * w / 3, topX = w / 2 + lane * w * 0.06;
        const double bottomHalf = w * 0.13, topHalf = w * 0.025;
        cairo_move_to(cr, bottomX - bottomHalf, h);
        cairo_line_to(cr, topX - topHalf, 0);
        cairo_line_to(cr, topX + topHalf, 0);
        cairo_line_to(cr, bottomX + bottomHalf, h);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.16);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 0.3);
        // Fading out again into the dead zone's light below.
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// The dead zone's light rising from below the screen: transparent at the
// top, its pink at the bottom; stretched across the screen's foot.
void DrawTitleDeadGlow(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb c = kTitleDeadGlow;
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, 0.28);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r * 0.6, c.g * 0.3, c.b * 0.5, 0.75);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The arc of a hop: three puffs of air, smallest first, inked like the
// footholds.
void DrawTitleHopTrail(cairo_t* cr, double w, double h) {
    const double puffs[][3] = {{0.16, 0.82, 0.07}, {0.42, 0.42, 0.095}, {0.74, 0.2, 0.12}};
    for (const auto& p : puffs) {
        Circle(cr, w * p[0], h * p[1], h * p[2]);
        FillStroke(cr, palette::kWhite, palette::kInk, 3.0, 0.9);
    }
}

}  // namespace

void BuildTitleAtlas(AtlasBuilder& atlas) {
    atlas.Add("title_logo", 620, 300, DrawLogo);
    atlas.Add("alert_bar", 96, 72, DrawAlertBar, {32, 32, 30, 30});
    // Plain white, tinted by its sprite: the screens' dimming overlay and
    // the title's load bar.
    atlas.Add("plain", 16, 16,
              [](cairo_t* cr, double w, double h) {
                  SetColor(cr, palette::kWhite);
                  cairo_rectangle(cr, 0, 0, w, h);
                  cairo_fill(cr);
              },
              {4, 4, 4, 4});
    atlas.Add("title_sky", 64, 256, DrawTitleSky);
    atlas.Add("title_cloud", 300, 130, DrawTitleCloud);
    atlas.Add("title_sun", 200, 200, DrawTitleSun);
    atlas.Add("title_lanes", 240, 256, DrawTitleLanes);
    atlas.Add("title_deadglow", 64, 256, DrawTitleDeadGlow);
    atlas.Add("title_hop_trail", 180, 150, DrawTitleHopTrail);
}

}  // namespace art
