// The "Common" atlas: everything the screens share (buttons, frames, icons,
// switches, boost cards) and the in-game effects that are not tied to a
// character or a foothold.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "ArtKit.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// In drawing units, not pixels: cairo measures a pen in the scale in force when it strokes. Inside
// BoostIcon, which scales by 1.08, a line of 3.5 comes out 3.78 wide.
constexpr double kLine = 3.5;  // ink width of the 64 px icons

const Rgb kBlack = {0.0, 0.0, 0.0};

// Strokes the current path and uses it up, so a caller that needs the outline again must rebuild
// it. The width, round joins, round caps and ink colour stay set on the context afterwards.
void Ink(cairo_t* cr, double width, double alpha = 1.0) {
    SetColor(cr, palette::kInk, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Fills the current path with a vertical gradient spanning y0..y1, then inks it.
void Fill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double ink = kLine) {
    VerticalGradient(cr, y0, y1, top, bottom);
    // The fill keeps the path because Ink strokes the same outline next. That stroke is centred on
    // the path, so half of it, 1.75 of the default 3.5, covers the edge of the fill.
    cairo_fill_preserve(cr);
    // With ink of zero or less nothing strokes the path, so it has to be dropped by hand.
    // Otherwise it would still be there when the caller starts the next shape, and both would be
    // painted together.
    if (ink > 0)
        Ink(cr, ink);
    else
        cairo_new_path(cr);
}

// Outlines the current path from behind: the ink is stroked twice as wide and
// the fill covers its inner half, so overlapping sub-paths merge into one
// silhouette with round corners.
void FillBehind(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double ink = kLine) {
    SetColor(cr, palette::kInk);
    // Half of a stroke falls on either side of the path. The default 3.5 gives a pen of 7, of
    // which the fill hides the inner 3.5, so the shape grows outward by the full ink width. Fill
    // grows it by only half of that.
    cairo_set_line_width(cr, ink * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, y0, y1, top, bottom);
    cairo_fill(cr);
}

// Strokes the current path as a thick coloured line with an ink rim.
void Glyph(cairo_t* cr, Rgb colour, double width, double ink = kLine) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, palette::kInk);
    // A width of 10 with ink 3.5 gives a dark line of 17 and a coloured one of 10 on top, leaving
    // 3.5 on either side. The dark stroke covers the whole path before any colour goes on, so
    // where lines cross, as in IconClose, no rim cuts through the crossing.
    cairo_set_line_width(cr, width + 2 * ink);
    cairo_stroke_preserve(cr);
    SetColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Only adds a sub-path; nothing shows until the caller strokes. Several calls in a row can
// therefore share one stroke.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// A glossy highlight: a rounded band fading from white to clear.
void Gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    RoundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, alpha * 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so ours is released here once the
    // fill is done. Each gradient made by hand in the painters below needs the same matching
    // destroy, or it leaks.
    cairo_pattern_destroy(g);
}

// A four-pointed twinkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r, double alpha = 1.0) {
    // Both control points of a side sit on the same spot, 22 percent of r from the centre along
    // each axis. That pulls the curve inward and leaves four thin points; with r = 9 the spot is
    // 1.98 out on each axis.
    const double k = r * 0.22;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
    SetColor(cr, palette::kWhite, alpha);
    cairo_fill(cr);
}

// Adds a closed heart about 2 * s wide without painting it. The outline starts in the notch at cy
// - 0.42 * s, goes down the left side to the tip at cy + 0.95 * s and returns up the right. For cy
// = 32 and s = 25 the notch is at 21.5 and the tip at 55.75.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - 0.42 * s);
    cairo_curve_to(cr, cx - 0.12 * s, cy - 0.98 * s, cx - 1.02 * s, cy - 0.98 * s, cx - 1.0 * s,
                   cy - 0.3 * s);
    cairo_curve_to(cr, cx - 0.98 * s, cy + 0.2 * s, cx - 0.5 * s, cy + 0.52 * s, cx, cy + 0.95 * s);
    cairo_curve_to(cr, cx + 0.5 * s, cy + 0.52 * s, cx + 0.98 * s, cy + 0.2 * s, cx + 1.0 * s,
                   cy - 0.3 * s);
    cairo_curve_to(cr, cx + 1.02 * s, cy - 0.98 * s, cx + 0.12 * s, cy - 0.98 * s, cx,
                   cy - 0.42 * s);
    cairo_close_path(cr);
}

// Radial glow: colour at full alpha in the centre, clear at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    // The middle stop holds 45 percent rather than half, so the light falls off a little faster
    // near the centre. An alpha of 0.8 is down to 0.36 at half the radius and reaches 0 at r,
    // where the circle ends, so no edge shows.
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// --- colours ---------------------------------------------------------------------

const Rgb kGoldLight = Hex("#ffe98a");
const Rgb kGold = Hex("#ffc52e");
const Rgb kGoldDeep = Hex("#e08a12");
const Rgb kSilverLight = Hex("#f4f7fb");
const Rgb kSilver = Hex("#aab4c4");
const Rgb kRedLight = Hex("#ff7a7f");
const Rgb kRed = Hex("#e0303f");
const Rgb kWoodLight = Hex("#c98a52");
const Rgb kWoodDark = Hex("#8a552c");
const Rgb kGlyphWhite = Hex("#ffffff");
const Rgb kGlyphShade = Hex("#dfe6f0");

// Pressable runs the face from light at the top to base at the bottom and shows lip as the strip
// beneath it. DrawSwitch borrows light and base alone for the two ends of its track gradient.
struct ButtonColours {
    Rgb light, base, lip;
};
const ButtonColours kGreen = {Hex("#8ff06c"), Hex("#3cbf45"), Hex("#23812f")};
const ButtonColours kBlue = {Hex("#78c8ff"), Hex("#2f80ea"), Hex("#1c4fa8")};
const ButtonColours kOrange = {Hex("#ffd25a"), Hex("#ff8a1f"), Hex("#c0530e")};
const ButtonColours kGrey = {Hex("#dcdfe5"), Hex("#a2a6b0"), Hex("#6d717b")};
const ButtonColours kRoundRed = {Hex("#ff8a78"), Hex("#e3323c"), Hex("#9c1a26")};

// --- pieces shared by several sprites -----------------------------------------

// A gold coin with a rim and an embossed star.
void DrawCoin(cairo_t* cr, double cx, double cy, double r, double ink) {
    Circle(cr, cx, cy, r);
    // No ink yet: the rim, the inner face and the star are painted over this disc, and the outline
    // is stroked after them so that they can't cover its inner half.
    Fill(cr, cy - r, cy + r, Hex("#ffe36a"), Hex("#f09a18"), 0);
    // The rim's darker lower edge gives the coin its thickness.
    cairo_save(cr);
    Circle(cr, cx, cy, r);
    cairo_clip(cr);
    Circle(cr, cx, cy - r * 0.12, r * 0.98);
    // Even-odd filling colours only the area between the lifted circle and the one of 1.5 * r, and
    // the clip cuts that off at the coin's edge. What remains is a crescent, thickest at the
    // bottom: 0.14 * r, or 3.78 for r = 27, and nothing at the very top.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Circle(cr, cx, cy, r * 1.5);
    SetColor(cr, Hex("#c46a0c"));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

    // The inner face is lit the other way round from the rim, dark at the top and bright at the
    // bottom, which makes it look sunken.
    const double ri = r * 0.72;
    Circle(cr, cx, cy - r * 0.04, ri);
    VerticalGradient(cr, cy - ri, cy + ri, Hex("#f3a81e"), Hex("#ffe070"));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex("#c77310"));
    // The lower limit keeps the line visible on small coins. The icon's r = 27 gives 1.89, while
    // the wallet's r = 10 would give 0.7 and gets 1.5 instead.
    cairo_set_line_width(cr, std::max(1.5, r * 0.07));
    cairo_stroke(cr);

    // The star: a dark offset under a light face reads as pressed into metal.
    StarPath(cr, cx + r * 0.03, cy + r * 0.02, r * 0.46, r * 0.2);
    SetColor(cr, Hex("#c77310"));
    cairo_fill(cr);
    StarPath(cr, cx, cy - r * 0.05, r * 0.46, r * 0.2);
    VerticalGradient(cr, cy - r * 0.5, cy + r * 0.4, Hex("#fff6c4"), Hex("#ffd24a"));
    cairo_fill(cr);

    Circle(cr, cx, cy, r);
    Ink(cr, ink);
    // The shine along the upper left.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so angles grow clockwise from the right-hand side. This arc runs
    // from just above the leftmost point to a little short of the top.
    cairo_arc(cr, cx, cy, r * 0.84, kPi * 1.08, kPi * 1.42);
    SetColor(cr, palette::kWhite, 0.85);
    cairo_set_line_width(cr, r * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The trophy in a 64 box.
void DrawTrophy(cairo_t* cr) {
    // Handles first, behind the bowl.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 16, 22, 8.5, kPi * 0.45, kPi * 1.55);
    cairo_new_sub_path(cr);
    // The left handle sweeps from 0.45 pi up through pi, and this one sweeps backward through 0,
    // so each bulges away from the bowl. One Glyph call strokes both, and the bowl painted later
    // hides their open ends.
    cairo_arc_negative(cr, 48, 22, 8.5, kPi * 0.55, -kPi * 0.55);
    Glyph(cr, kGold, 4.5);
    // Stem and base.
    cairo_move_to(cr, 28, 38);
    cairo_line_to(cr, 36, 38);
    cairo_line_to(cr, 38, 50);
    cairo_line_to(cr, 26, 50);
    cairo_close_path(cr);
    Fill(cr, 38, 50, kGold, kGoldDeep);
    RoundedRect(cr, 16, 48, 32, 11, 3.5);
    Fill(cr, 48, 59, kWoodLight, kWoodDark);
    RoundedRect(cr, 25, 51.5, 14, 4.5, 1.5);
    SetColor(cr, kGoldLight);
    cairo_fill(cr);
    // The bowl.
    cairo_move_to(cr, 13, 8);
    cairo_line_to(cr, 51, 8);
    cairo_curve_to(cr, 51, 28, 45, 40, 32, 40);
    cairo_curve_to(cr, 19, 40, 13, 28, 13, 8);
    cairo_close_path(cr);
    Fill(cr, 8, 40, kGoldLight, kGoldDeep);
    cairo_move_to(cr, 13, 8);
    cairo_line_to(cr, 51, 8);
    Ink(cr, kLine);
    // A dark copy of the star, shifted by 0.6 to the lower right, goes under the pale one and
    // makes it stand out from the gold.
    StarPath(cr, 32.6, 22.6, 8.5, 3.8);
    SetColor(cr, Hex("#c77310"));
    cairo_fill(cr);
    StarPath(cr, 32, 22, 8.5, 3.8);
    SetColor(cr, Hex("#fff3b0"));
    cairo_fill(cr);
    // A glint down the left of the bowl.
    cairo_move_to(cr, 19, 13);
    cairo_curve_to(cr, 19, 22, 21, 29, 24, 33);
    SetColor(cr, palette::kWhite, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Two beamed notes in a box of side s around (cx, cy).
void NotePath(cairo_t* cr, double cx, double cy, double s) {
    // The shape is laid out on a 24-unit grid and u is the size of one unit, about 1.08 for s =
    // 26. Only the path is added; the caller sets the colour and fills it.
    const double u = s / 24.0;
    // Heads, tilted ellipses.
    for (double hx : {-6.5, 6.5}) {
        cairo_save(cr);
        // The head centres land at -8 and 5 units, and the right one sits 2 units higher to follow
        // the slope of the beam. Each overlaps the foot of its own stem.
        cairo_translate(cr, cx + hx * u - 1.5 * u, cy + (hx < 0 ? 7.5 : 5.5) * u);
        cairo_rotate(cr, -0.35);
        // A unit circle under an uneven scale becomes the ellipse. Cairo transforms points as they
        // are added, so the outline keeps its shape after the restore.
        cairo_scale(cr, 4.4 * u, 3.3 * u);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    }
    // Stems and the beam as one outline.
    cairo_move_to(cr, cx - 4.5 * u, cy + 7 * u);
    // Up the left stem, along the top of the beam, down the right stem and back along the
    // underside. This is clockwise on screen, like the arcs of the heads, so under the winding
    // rule the overlaps merge instead of cancelling out as holes.
    cairo_line_to(cr, cx - 4.5 * u, cy - 7 * u);
    cairo_line_to(cr, cx + 10 * u, cy - 10 * u);
    cairo_line_to(cr, cx + 10 * u, cy + 5 * u);
    cairo_line_to(cr, cx + 7.5 * u, cy + 5 * u);
    cairo_line_to(cr, cx + 7.5 * u, cy - 5 * u);
    cairo_line_to(cr, cx - 2 * u, cy - 3 * u);
    cairo_line_to(cr, cx - 2 * u, cy + 7 * u);
    cairo_close_path(cr);
}

// A speaker with sound waves (when on) in a box of side s around (cx, cy).
void SpeakerPath(cairo_t* cr, double cx, double cy, double s, bool waves, Rgb colour) {
    // Works on the same 24-unit grid as NotePath, but paints the result itself and leaves no path
    // behind, because the body is filled while the waves are stroked.
    const double u = s / 24.0;
    cairo_move_to(cr, cx - 11 * u, cy - 4 * u);
    cairo_line_to(cr, cx - 5 * u, cy - 4 * u);
    cairo_line_to(cr, cx + 2 * u, cy - 10 * u);
    cairo_line_to(cr, cx + 2 * u, cy + 10 * u);
    cairo_line_to(cr, cx - 5 * u, cy + 4 * u);
    cairo_line_to(cr, cx - 11 * u, cy + 4 * u);
    cairo_close_path(cr);
    SetColor(cr, colour);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking the filled body in its own colour rounds the corners and thickens it by 1.25 units
    // all round.
    cairo_set_line_width(cr, 2.5 * u);
    cairo_stroke(cr);
    if (!waves) return;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.6 * u);
    for (double r : {6.0, 11.0}) {
        cairo_new_sub_path(cr);
        // Both waves are centred on the mouth of the cone and open to the right, 0.85 rad or about
        // 49 degrees above and below the axis.
        cairo_arc(cr, cx + 2 * u, cy, r * u, -0.85, 0.85);
        cairo_stroke(cr);
    }
}

// A glossy shape with a darker bottom lip, as if it could be pressed. `path`
// adds the body's outline at a vertical offset.
void Pressable(cairo_t* cr, const std::function<void(double dy)>& path, double y0, double y1,
               double lip, const ButtonColours& c, double ink) {
    // The whole body is painted in the lip colour first. The face is the same outline moved up by
    // lip, so a strip of that height stays uncovered along the bottom.
    path(0);
    SetColor(cr, c.lip);
    cairo_fill(cr);
    cairo_save(cr);
    path(0);
    // Without this clip the raised face would stick out above the body by lip. Clipping and
    // filling both use up the path, which is why the callback is asked for the outline again
    // before each step.
    cairo_clip(cr);
    path(-lip);
    // The gradient stops where the raised face ends, so the full range of colour shows on it.
    // DrawButton at a height of 96 passes 3, 93 and a lip of 10, which gives a face gradient from
    // 3 to 83.
    VerticalGradient(cr, y0, y1 - lip, c.light, c.base);
    cairo_fill(cr);
    // The face's lower edge, where it meets the lip.
    path(-lip);
    SetColor(cr, Mix(c.lip, kBlack, 0.25), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The clip must be gone before the outline is inked, or the outer half of that stroke would be
    // cut away.
    cairo_restore(cr);
    path(0);
    Ink(cr, ink);
}

// --- boosts ----------------------------------------------------------------------

void DrawJetpack(cairo_t* cr) {
    // Flames under the nozzles.
    for (double x : {21.0, 43.0}) {
        // The parts are painted from back to front. The nozzles reach down to 50 and hide the flat
        // tops of the flames at 49; the tanks reach down to 44 and hide the tops of the nozzles at
        // 41.
        cairo_move_to(cr, x - 6.5, 49);
        cairo_curve_to(cr, x - 8, 55, x - 3, 59, x, 64);
        cairo_curve_to(cr, x + 3, 59, x + 8, 55, x + 6.5, 49);
        cairo_close_path(cr);
        Fill(cr, 49, 64, Hex("#ffd84a"), Hex("#ff5a1f"), 3);
        cairo_move_to(cr, x - 3, 49);
        cairo_curve_to(cr, x - 3.5, 53, x - 1, 56, x, 58);
        cairo_curve_to(cr, x + 1, 56, x + 3.5, 53, x + 3, 49);
        cairo_close_path(cr);
        SetColor(cr, Hex("#fff6c8"));
        cairo_fill(cr);
    }
    // Nozzles.
    for (double x : {21.0, 43.0}) {
        cairo_move_to(cr, x - 5.5, 41);
        cairo_line_to(cr, x + 5.5, 41);
        cairo_line_to(cr, x + 8, 50);
        cairo_line_to(cr, x - 8, 50);
        cairo_close_path(cr);
        Fill(cr, 41, 50, Hex("#8a93a6"), Hex("#4a5266"));
    }
    // The plate that joins the tanks, with its straps.
    RoundedRect(cr, 25, 15, 14, 26, 3.5);
    Fill(cr, 15, 41, kSilverLight, kSilver);
    Circle(cr, 32, 22, 2.2);
    Circle(cr, 32, 34, 2.2);
    SetColor(cr, Hex("#6b7488"));
    cairo_fill(cr);
    // Tanks.
    for (double x : {10.0, 34.0}) {
        RoundedRect(cr, x, 4, 20, 40, 10);
        // The capsule is inked only at the end of the loop, because the white stripe and the dark
        // side strip would otherwise cover the inner half of its outline.
        Fill(cr, 4, 44, kRedLight, Hex("#b8202e"), 0);
        cairo_save(cr);
        RoundedRect(cr, x, 4, 20, 40, 10);
        // The stripe and the shade are plain rectangles, and this clip gives them the rounded edge
        // of the tank. The restore lifts it again before the outline is drawn.
        cairo_clip(cr);
        cairo_rectangle(cr, x, 25, 20, 6);
        SetColor(cr, palette::kWhite, 0.92);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 14, 4, 6, 40);
        SetColor(cr, kBlack, 0.12);
        cairo_fill(cr);
        cairo_restore(cr);
        Line(cr, x + 5.5, 11, x + 5.5, 20);
        SetColor(cr, palette::kWhite, 0.8);
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        RoundedRect(cr, x, 4, 20, 40, 10);
        Ink(cr, kLine);
    }
}

// The heart is centred at (30, 32) rather than in the middle of the 64 box, which leaves space for
// the badge at the lower right. The badge is painted later and overlaps the edge of the heart.
void DrawHeartBoost(cairo_t* cr) {
    HeartPath(cr, 30, 32, 25);
    Fill(cr, 8, 56, kRedLight, Hex("#c81e36"));
    cairo_save(cr);
    cairo_translate(cr, 17, 19);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 6, 3.6);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, palette::kWhite, 0.85);
    cairo_fill(cr);
    // The green plus: one more life.
    Circle(cr, 49, 47, 11);
    Fill(cr, 36, 58, Hex("#8ff06c"), Hex("#2fae3c"));
    cairo_move_to(cr, 49, 41.5);
    cairo_line_to(cr, 49, 52.5);
    cairo_move_to(cr, 43.5, 47);
    cairo_line_to(cr, 54.5, 47);
    SetColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void DrawWallet(cairo_t* cr) {
    // The coins come before the wallet, so its body, which starts at y = 24, hides their lower
    // parts and they seem to stick out of it. The left coin is second and overlaps the right one.
    DrawCoin(cr, 38, 17, 11, 3);
    DrawCoin(cr, 24, 20, 10, 3);
    RoundedRect(cr, 7, 24, 50, 33, 7);
    Fill(cr, 24, 57, Hex("#5fc86a"), Hex("#2e8a44"));
    // Stitching just inside the edge.
    RoundedRect(cr, 11.5, 28.5, 41, 24, 4);
    const double dash[] = {3.0, 3.0};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, Hex("#c6f5c0"), 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The dash pattern stays on the context until it is changed. Without this reset the outlines
    // of the flap and the clasp would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The clasp flap.
    cairo_move_to(cr, 60, 33);
    cairo_line_to(cr, 38, 33);
    cairo_curve_to(cr, 33, 33, 33, 47, 38, 47);
    cairo_line_to(cr, 60, 47);
    cairo_close_path(cr);
    Fill(cr, 33, 47, Hex("#3aa852"), Hex("#237a39"));
    Circle(cr, 41, 40, 3.5);
    Fill(cr, 36, 44, kGoldLight, kGoldDeep, 2);
    Gloss(cr, 11, 26.5, 24, 6, 3, 0.5);
}

void DrawMagnet(cairo_t* cr) {
    cairo_save(cr);
    // Points pass through these calls from the last to the first: the drawing's (32, 34) moves to
    // the origin, shrinks to 0.9, turns clockwise by 0.35 rad, about 20 degrees, and is set down
    // at (32, 36).
    cairo_translate(cr, 32, 36);
    cairo_rotate(cr, 0.35);
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -32, -34);
    // The outline is needed twice, for the fill now and for the ink at the end. Inking late keeps
    // the silver poles and the highlight from covering it.
    auto horseshoe = [cr] {
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 10, 34);
        // Going backward from pi to 0 passes pi / 2, which is down on screen, so the bend lies at
        // the bottom and the poles point up. The inner arc returns with radius 10 against 22,
        // which keeps the metal 12 thick all the way round.
        cairo_arc_negative(cr, 32, 34, 22, kPi, 0);
        cairo_line_to(cr, 54, 10);
        cairo_line_to(cr, 42, 10);
        cairo_line_to(cr, 42, 34);
        cairo_arc(cr, 32, 34, 10, 0, kPi);
        cairo_line_to(cr, 22, 10);
        cairo_close_path(cr);
    };
    horseshoe();
    Fill(cr, 10, 56, kRedLight, Hex("#c01e30"), 0);
    for (double x : {10.0, 42.0}) {
        cairo_rectangle(cr, x, 10, 12, 11);
        Fill(cr, 10, 21, kSilverLight, kSilver, 0);
        Line(cr, x, 21, x + 12, 21);
        Ink(cr, 2.5);
    }
    cairo_move_to(cr, 14.5, 25);
    cairo_line_to(cr, 14.5, 34);
    // With a radius of 17.5 around x = 32 the arc begins at x = 14.5, exactly where the straight
    // part of the highlight ends, so the two join without a kink.
    cairo_arc_negative(cr, 32, 34, 17.5, kPi, kPi * 0.75);
    SetColor(cr, palette::kWhite, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    horseshoe();
    Ink(cr, kLine);
    // The pull: little strokes fanning off each pole.
    for (double x : {16.0, 48.0}) {
        for (int i = -1; i <= 1; ++i) {
            // Minus pi / 2 points straight up, and the three strokes of a pole stand 0.5 rad,
            // about 29 degrees, apart. Each runs from 7 to 12 units away from (x, 8), which leaves
            // a gap above the metal.
            const double a = -kPi / 2 + i * 0.5;
            Line(cr, x + 7 * std::cos(a), 8 + 7 * std::sin(a), x + 12 * std::cos(a),
                 8 + 12 * std::sin(a));
        }
    }
    Glyph(cr, Hex("#ffe04a"), 2.6, 1.8);
    cairo_restore(cr);
}

void DrawGift(cairo_t* cr) {
    RoundedRect(cr, 10, 28, 44, 30, 4);
    Fill(cr, 28, 58, Hex("#ff7ab0"), Hex("#d83a7a"));
    RoundedRect(cr, 6, 18, 52, 13, 4);
    Fill(cr, 18, 31, Hex("#ff9cc4"), Hex("#e0508a"));
    // One strip from the top of the lid to the bottom of the box, painted after both so that it
    // runs unbroken over the seam between them.
    cairo_rectangle(cr, 27, 18, 10, 40);
    Fill(cr, 18, 58, kGoldLight, kGold, 2.5);
    // The bow.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 32, 18);
        cairo_curve_to(cr, 32 + s * 6, 4, 32 + s * 20, 6, 32 + s * 14, 17);
        cairo_close_path(cr);
        Fill(cr, 6, 18, kGoldLight, kGoldDeep, 3);
    }
    // The knot goes on last and hides the point (32, 18) where the two mirrored loops start and
    // end.
    Circle(cr, 32, 17, 4);
    Fill(cr, 13, 21, kGoldLight, kGoldDeep, 3);
}

// Pairs the tile's colours with a plain function that draws the object on a 64 x 64 grid. The
// function knows nothing of the tile; BoostIcon scales and places it.
struct BoostLook {
    ButtonColours tile;
    void (*draw)(cairo_t*);
};

// Maps a boost's name to its look. A name outside the five listed raises no error and gets the
// green tile with the gift, so a new boost needs a line of its own here to look different.
BoostLook LookOf(const std::string& name) {
    if (name == "boost_0001")
        return {{Hex("#9adaff"), Hex("#3f8fe8"), Hex("#24589e")}, DrawJetpack};
    if (name == "boost_0002")
        return {{Hex("#9df2d8"), Hex("#2fb394"), Hex("#1d7563")}, DrawHeartBoost};
    if (name == "boost_0003") return {{Hex("#c9a8ff"), Hex("#7a4fe0"), Hex("#4a2d98")}, DrawTrophy};
    if (name == "boost_0004") return {{Hex("#ffc2a0"), Hex("#f07a4a"), Hex("#a8452a")}, DrawWallet};
    if (name == "boost_0005") return {{Hex("#fff0a0"), Hex("#f5b631"), Hex("#b07a12")}, DrawMagnet};
    return {{Hex("#b8f5a0"), Hex("#4cc05a"), Hex("#2a7f38")}, DrawGift};
}

// A boost card: a coloured tile with the boost's object on it.
Painter BoostIcon(const std::string& name) {
    // The look is copied into the painter, which therefore keeps no reference to name and can
    // outlive this call.
    const BoostLook look = LookOf(name);
    return [look](cairo_t* cr, double w, double h) {
        auto tile = [cr, w, h](double dy) { RoundedRect(cr, 4, 4 + dy, w - 8, h - 8, 20); };
        Pressable(cr, tile, 4, h - 4, 6, look.tile, 4);
        cairo_save(cr);
        // The clip ends at h - 10, which is also where the raised face ends: the body's lower edge
        // at h - 4 less the lip of 6. It confines the glow to the face.
        RoundedRect(cr, 4, 4, w - 8, h - 14, 20);
        cairo_clip(cr);
        Glow(cr, w / 2, h / 2 - 6, w * 0.42, palette::kWhite, 0.45);
        cairo_restore(cr);
        Gloss(cr, 12, 8, w - 24, 18, 10, 0.35);
        cairo_save(cr);
        const double s = 1.08;
        // Half of the scaled drawing is 32 * s, so this centres it. On a 96 px card the offsets
        // are 13.44 across and 10.44 down; the 3 px difference is half the lip, so the object is
        // centred on the face and not on the whole body.
        cairo_translate(cr, w / 2 - 32 * s, h / 2 - 3 - 32 * s);
        cairo_scale(cr, s, s);
        look.draw(cr);
        cairo_restore(cr);
    };
}

// The same picture, desaturated and dimmed: what a boost looks like before
// it is owned.
Painter Greyed(Painter paint) {
    return GreyedCopy(std::move(paint), 0.62, 0.12);
}

void DrawEmptySlot(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 6, 6, w - 12, h - 12, 20);
    SetColor(cr, palette::kInk, 0.16);
    cairo_fill_preserve(cr);
    const double dash[] = {11.0, 7.0};
    // Dashes of 11 and gaps of 7, but round caps add half the pen's width to each end. The white
    // dashes of width 4 grow to 15 and leave gaps of 3, while the dark ones of width 7 grow to 18,
    // the whole period, and join into an unbroken line.
    cairo_set_dash(cr, dash, 2, 4);
    // A faint dark edge under the dashes keeps them readable on light panels.
    SetColor(cr, palette::kInk, 0.3);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, palette::kWhite, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Both bars of the plus go into a single stroke, so the half-clear white isn't laid on twice
    // where they cross.
    Line(cr, w / 2, h / 2 - 15, w / 2, h / 2 + 15);
    Line(cr, w / 2 - 15, h / 2, w / 2 + 15, h / 2);
    SetColor(cr, palette::kWhite, 0.45);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// --- switches ----------------------------------------------------------------------

void DrawSwitch(cairo_t* cr, double w, double h, bool on, bool music) {
    // In both states the upper colour of the track is the darker one, the reverse of a button's
    // face, so the track looks hollow rather than raised.
    const ButtonColours track = on ? ButtonColours{Hex("#3aa844"), Hex("#7ae06a"), kBlack}
                                   : ButtonColours{Hex("#7d818c"), Hex("#b8bcc6"), kBlack};
    // Half the track's height as the corner radius gives fully round ends. A 120 x 60 switch has a
    // radius of 27.
    const double r = (h - 6) / 2;
    RoundedRect(cr, 3, 3, w - 6, h - 6, r);
    VerticalGradient(cr, 3, h - 3, track.light, track.base);
    cairo_fill(cr);
    // Recessed: a shadow inside the top edge.
    cairo_save(cr);
    RoundedRect(cr, 3, 3, w - 6, h - 6, r);
    cairo_clip(cr);
    RoundedRect(cr, 3, 7, w - 6, h - 6, r);
    // The full rectangle and the pill lowered by 4 px together fill everything outside that
    // lowered pill. The clip to the real track leaves just a thin shadow, 4 px deep, under the
    // upper edge.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, kBlack, 0.22);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_restore(cr);
    // Where the knob is not: a small mark so the state reads without colour.
    const double kx = on ? w - 3 - r : 3 + r;
    // The mark takes the centre of the free end, moved 2 px toward the middle. At 120 x 60 an on
    // switch has its knob at x = 90 and the bar at 32; an off switch has its knob at 30 and the
    // ring at 88.
    const double mx = on ? 3 + r + 2 : w - 3 - r - 2;
    if (on) {
        Line(cr, mx, h / 2 - 9, mx, h / 2 + 9);
        SetColor(cr, palette::kWhite, 0.85);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        Circle(cr, mx, h / 2, 8);
        SetColor(cr, palette::kWhite, 0.7);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    RoundedRect(cr, 3, 3, w - 6, h - 6, r);
    // The track is outlined before the knob is painted, so the knob and its own rim lie on top
    // where the two meet.
    Ink(cr, 3.5);

    // The knob.
    const double kr = r - 2;
    Circle(cr, kx, h / 2 + 2, kr);
    SetColor(cr, kBlack, 0.25);
    cairo_fill(cr);
    Circle(cr, kx, h / 2, kr);
    Fill(cr, h / 2 - kr, h / 2 + kr, kGlyphWhite, Hex("#d4dae4"), 3.5);
    Gloss(cr, kx - kr * 0.6, h / 2 - kr + 3, kr * 1.2, kr * 0.6, kr * 0.3, 0.6);
    const Rgb sign = on ? Hex("#2f9e3a") : Hex("#6d717b");
    if (music) {
        NotePath(cr, kx, h / 2, 26);
        SetColor(cr, sign);
        cairo_fill(cr);
        if (!on) {
            Line(cr, kx - 11, h / 2 + 11, kx + 11, h / 2 - 11);
            Glyph(cr, kRed, 3, 1.6);
        }
    } else if (on) {
        // With s = 24 a unit is one pixel. The body starts 11 left of the given centre and the
        // outer wave ends 13 right of it, so shifting by 1 makes the icon run from kx - 12 to kx +
        // 12, even on the knob.
        SpeakerPath(cr, kx - 1, h / 2, 24, true, sign);
    } else {
        // Muted: the speaker with a small cross where its waves would be.
        SpeakerPath(cr, kx - 4, h / 2, 24, false, sign);
        Line(cr, kx + 4, h / 2 - 5, kx + 12, h / 2 + 5);
        Line(cr, kx + 12, h / 2 - 5, kx + 4, h / 2 + 5);
        Glyph(cr, kRed, 3, 1.4);
    }
}

// --- frames and buttons ---------------------------------------------------------

void DrawPanel(cairo_t* cr, double w, double h) {
    // Every curve sits inside the 32 px border, so the centre stretches flat.
    RoundedRect(cr, 2, 2, w - 4, h - 4, 24);
    SetColor(cr, Hex("#e2bd82"));
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 4, 24);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h - 14, w, 14);
    SetColor(cr, Hex("#c99b5c"));
    cairo_fill(cr);
    cairo_restore(cr);
    // The light sheet leaves 7 px of the frame visible at the top and the sides but 14 px below,
    // since it ends at h - 16 and the frame at h - 2. Together with the darker strip this makes
    // the lower edge look thick.
    RoundedRect(cr, 9, 9, w - 18, h - 25, 16);
    SetColor(cr, Hex("#fff8ea"));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex("#d4aa6c"));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A light inner edge along the top.
    cairo_move_to(cr, 24, 12.5);
    cairo_line_to(cr, w - 24, 12.5);
    SetColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 22, 5.5);
    cairo_line_to(cr, w - 22, 5.5);
    SetColor(cr, palette::kWhite, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 4, 24);
    Ink(cr, 3.5);
}

void DrawDarkFrame(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, 24);
    SetColor(cr, Hex("#1c1830"), 0.74);
    cairo_fill(cr);
    // The corner centres of both outlines coincide, 5.5 + 20.5 and 2 + 24 both being 26, so the
    // light line stays parallel to the edge around the bends. It also keeps the curves inside the
    // 32 px border.
    RoundedRect(cr, 5.5, 5.5, w - 11, h - 11, 20.5);
    SetColor(cr, palette::kWhite, 0.22);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 4, 24);
    Ink(cr, 3, 0.85);
}

// The keyboard's focus: a bright ring with a soft glow, drawn around the
// focused button's box; every curve sits inside the 32 px border.
void DrawFocusFrame(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 4; ++i) {
        // The four rings have insets of 2, 4, 6 and 8 and radii of 26 down to 20, so they share
        // their corner centres at 28. Each stroke is 4 wide at steps of 2, so neighbours overlap
        // and, with alpha rising from 0.14 to 0.38, build a glow that strengthens inward.
        const double inset = 2.0 + i * 2.0;
        RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 26 - i * 2);
        SetColor(cr, Hex("#ffd84a"), 0.14 + 0.08 * i);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    RoundedRect(cr, 11, 11, w - 22, h - 22, 18);
    SetColor(cr, Hex("#7a4a00"));
    // A brown line of 10 under a pale one of 6 leaves a dark edge of 2 px on either side, which
    // sets the ring off from both light and dark surroundings.
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex("#fff3a0"));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void DrawTitleRibbon(cairo_t* cr, double w, double /*h*/) {
    const Rgb tail = Hex("#c42a3a"), tailDark = Hex("#8e1a28"), fold = Hex("#6a1020");
    // Tails, behind and lower than the band, with a notch at the ends.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        // The second pass mirrors the drawing, turning x into w - x, so one set of coordinates
        // serves both ends.
        if (side == 1) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 3, 19);
        // The tail runs on to x = 36 although the band starts at 24, so the band painted later
        // covers the join. The dark triangle drawn next hangs from the band's lower edge at 51 to
        // the tail's at 61 and looks like the fold between them.
        cairo_line_to(cr, 36, 19);
        cairo_line_to(cr, 36, 61);
        cairo_line_to(cr, 3, 61);
        cairo_line_to(cr, 13, 40);
        cairo_close_path(cr);
        Fill(cr, 19, 61, tail, tailDark);
        cairo_move_to(cr, 24, 51);
        cairo_line_to(cr, 36, 51);
        cairo_line_to(cr, 36, 61);
        cairo_close_path(cr);
        Fill(cr, 51, 61, fold, fold);
        cairo_restore(cr);
    }
    // The band.
    cairo_rectangle(cr, 24, 5, w - 48, 46);
    // The band gets no ink here because the shade, the two trim lines and the highlight still go
    // over it; the same rectangle is outlined at the end.
    Fill(cr, 5, 51, Hex("#ff7b7b"), Hex("#dc3344"), 0);
    cairo_rectangle(cr, 24, 41, w - 48, 10);
    SetColor(cr, Hex("#b8202f"), 0.55);
    cairo_fill(cr);
    for (double y : {11.5, 44.5}) {
        Line(cr, 24, y, w - 24, y);
        SetColor(cr, Hex("#ffd27a"), y < 20 ? 0.85 : 0.7);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 24, 15, w - 48, 9);
    SetColor(cr, palette::kWhite, 0.22);
    cairo_fill(cr);
    cairo_rectangle(cr, 24, 5, w - 48, 46);
    Ink(cr, 3.5);
}

void DrawButton(cairo_t* cr, double w, double h, const ButtonColours& c) {
    // Corners stay inside the 40 px side borders.
    const double r = 30;
    // A corner of radius 30 that starts at x = 3 ends at 33, which leaves 7 px to spare before the
    // border of 40.
    auto body = [cr, w, h, r](double dy) { RoundedRect(cr, 3, 3 + dy, w - 6, h - 6, r); };
    Pressable(cr, body, 3, h - 3, 10, c, 4);
    Gloss(cr, 16, 8, w - 32, (h - 16) * 0.38, 13, 0.55);
}

void DrawRoundButton(cairo_t* cr, double w, double h, const ButtonColours& c) {
    // The radius comes from the width alone, so the picture has to be square. A width of 96 gives
    // 45, and the 3 px left around it hold the outer 2 px of the ink.
    const double r = w / 2 - 3;
    auto body = [cr, w, h, r](double dy) { Circle(cr, w / 2, h / 2 + dy, r); };
    Pressable(cr, body, 3, h - 3, 8, c, 4);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.3);
    cairo_scale(cr, r * 0.62, r * 0.3);
    Circle(cr, 0, 0, 1);
    // The squashed space is needed only to shape the ellipse. It must be undone before the
    // gradient is set, since the gradient's coordinates are given in picture pixels.
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.3 - r * 0.3, 0, h * 0.3 + r * 0.3);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// --- icons (64 x 64) -----------------------------------------------------------------

void IconGem(cairo_t* cr) {
    // The facets below are built from these shared corners, so they meet without gaps. The flat
    // top lies at ty from tx0 to tx1, the widest line at gy from gx0 to gx1 with g1 and g2
    // dividing it, and all lower facets meet at (px, py).
    const double tx0 = 20, tx1 = 44, ty = 11, gy = 25, gx0 = 7, gx1 = 57, px = 32, py = 57;
    const double g1 = 22, g2 = 42;
    // Takes a flat list of x, y pairs. The first pair is read without a check and the loop moves
    // in twos, so the list must hold at least one pair and an even count of numbers.
    auto facet = [cr](std::initializer_list<double> pts, Rgb c) {
        const double* p = pts.begin();
        cairo_move_to(cr, p[0], p[1]);
        for (std::size_t i = 2; i < pts.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
        cairo_close_path(cr);
        SetColor(cr, c);
        cairo_fill_preserve(cr);
        SetColor(cr, Hex("#1d6fb0"), 0.6);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    };
    facet({tx0, ty, tx1, ty, g2, gy, g1, gy}, Hex("#d2f7ff"));
    facet({tx0, ty, g1, gy, gx0, gy}, Hex("#8fe6ff"));
    facet({tx1, ty, gx1, gy, g2, gy}, Hex("#4cc4f2"));
    facet({gx0, gy, g1, gy, px, py}, Hex("#45b8ee"));
    facet({g1, gy, g2, gy, px, py}, Hex("#7fdcff"));
    facet({g2, gy, gx1, gy, px, py}, Hex("#2388d0"));
    // The silhouette is traced once more and inked after all facets, so their thin edge lines
    // don't run over the heavy outline.
    cairo_move_to(cr, tx0, ty);
    cairo_line_to(cr, tx1, ty);
    cairo_line_to(cr, gx1, gy);
    cairo_line_to(cr, px, py);
    cairo_line_to(cr, gx0, gy);
    cairo_close_path(cr);
    Ink(cr, kLine);
    Sparkle(cr, 25, 17, 5.5);
}

void IconClose(cairo_t* cr) {
    Line(cr, 19, 19, 45, 45);
    Line(cr, 45, 19, 19, 45);
    Glyph(cr, kGlyphWhite, 10);
}

void IconBack(cairo_t* cr) {
    Line(cr, 47, 32, 18, 32);
    cairo_move_to(cr, 31, 18);
    cairo_line_to(cr, 17, 32);
    cairo_line_to(cr, 31, 46);
    Glyph(cr, kGlyphWhite, 10);
}

void IconPause(cairo_t* cr) {
    for (double x : {17.0, 36.0}) {
        RoundedRect(cr, x, 14, 11, 36, 4);
        Fill(cr, 14, 50, kGlyphWhite, kGlyphShade);
    }
}

void IconPlay(cairo_t* cr) {
    cairo_move_to(cr, 23, 15);
    cairo_line_to(cr, 50, 32);
    cairo_line_to(cr, 23, 49);
    cairo_close_path(cr);
    SetColor(cr, palette::kInk);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The triangle is rounded by its own 6 px stroke, which adds 3 all round. The ink pen is 13
    // wide and reaches 6.5 out, so 3.5 of it stays visible, the usual ink width.
    cairo_set_line_width(cr, 6 + 2 * kLine);
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, 15, 49, kGlyphWhite, kGlyphShade);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void GearPath(cairo_t* cr, double cx, double cy, double outer, double inner, int teeth) {
    const double step = 2 * kPi / teeth;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        // Every tooth is centred on a, with its foot 0.6 of a step wide on the inner radius and
        // its tip 0.34 wide on the outer one. Eight teeth make a step of 45 degrees, so the foot
        // takes 27 and the tip 15.3; the next tooth's line bridges the valley.
        const double pts[4][2] = {{inner, a - step * 0.3},
                                  {outer, a - step * 0.17},
                                  {outer, a + step * 0.17},
                                  {inner, a + step * 0.3}};
        for (const auto& p : pts) {
            const double x = cx + p[0] * std::cos(p[1]), y = cy + p[0] * std::sin(p[1]);
            // The address test picks out the first corner of the first tooth. It works only
            // because p is a reference into pts; a copy would never match, and the path would
            // start without a proper move.
            if (i == 0 && &p == &pts[0])
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void IconSettings(cairo_t* cr) {
    GearPath(cr, 32, 32, 27, 20, 8);
    FillBehind(cr, 5, 59, kGlyphWhite, Hex("#b4bfd0"));
    Circle(cr, 32, 32, 13);
    SetColor(cr, Hex("#9aa6ba"), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Circle(cr, 32, 32, 7.5);
    Fill(cr, 24, 40, Hex("#5a6780"), Hex("#7d8aa3"));
}

void IconShop(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The arc from pi to 2 pi passes over the top and ends at y = 23 on both sides. The bag is
    // painted afterwards from y = 21 down and hides those ends.
    cairo_arc(cr, 32, 23, 10, kPi, 2 * kPi);
    Glyph(cr, Hex("#fff0cc"), 3.5);
    cairo_move_to(cr, 13, 21);
    cairo_line_to(cr, 51, 21);
    cairo_line_to(cr, 55, 57);
    cairo_line_to(cr, 9, 57);
    cairo_close_path(cr);
    FillBehind(cr, 21, 57, Hex("#ffc24a"), Hex("#ff7a22"));
    cairo_rectangle(cr, 14, 25, 36, 5);
    SetColor(cr, palette::kWhite, 0.45);
    cairo_fill(cr);
    for (double x : {23.0, 41.0}) {
        Circle(cr, x, 29, 2.6);
        SetColor(cr, palette::kInk);
        cairo_fill(cr);
    }
    StarPath(cr, 32, 43, 8.5, 3.8);
    SetColor(cr, palette::kWhite, 0.92);
    cairo_fill(cr);
}

void IconQuest(cairo_t* cr) {
    RoundedRect(cr, 15, 11, 34, 44, 3);
    Fill(cr, 11, 55, Hex("#fff6dc"), Hex("#f2d9a4"));
    for (double y : {6.0, 49.0}) {
        RoundedRect(cr, 10, y, 44, 10, 5);
        Fill(cr, y, y + 10, Hex("#e7b978"), Hex("#b07a3e"));
    }
    for (int i = 0; i < 3; ++i) {
        // The three rows sit at 23, 32.5 and 42, between the two rollers. The first two get a tick
        // and the last box stays empty.
        const double y = 23 + i * 9.5;
        RoundedRect(cr, 19.5, y - 3.5, 7, 7, 1.5);
        SetColor(cr, palette::kInk);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        Line(cr, 30, y, 44, y);
        SetColor(cr, Hex("#b59266"));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        if (i < 2) {
            cairo_move_to(cr, 20, y - 1);
            cairo_line_to(cr, 23, y + 2.5);
            cairo_line_to(cr, 29, y - 5.5);
            SetColor(cr, Hex("#2fae3c"));
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }
}

void IconChest(cairo_t* cr) {
    // Body.
    RoundedRect(cr, 9, 31, 46, 25, 4);
    Fill(cr, 31, 56, kWoodLight, kWoodDark);
    Line(cr, 11, 44, 53, 44);
    SetColor(cr, Hex("#6a3e1e"), 0.7);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Lid.
    cairo_move_to(cr, 9, 31);
    cairo_line_to(cr, 9, 22);
    cairo_curve_to(cr, 9, 9, 55, 9, 55, 22);
    cairo_line_to(cr, 55, 31);
    cairo_close_path(cr);
    Fill(cr, 12, 31, Hex("#dda068"), Hex("#a8693a"));
    // Gold bands.
    for (double x : {15.0, 43.0}) {
        cairo_save(cr);
        // Each band is a plain rectangle clipped to the joint silhouette of lid and body, so its
        // top follows the curve of the lid. The save and restore give every band a fresh clip,
        // because clips can only shrink.
        cairo_move_to(cr, 9, 56);
        cairo_line_to(cr, 9, 22);
        cairo_curve_to(cr, 9, 9, 55, 9, 55, 22);
        cairo_line_to(cr, 55, 56);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, x, 8, 6, 50);
        Fill(cr, 8, 56, kGoldLight, kGoldDeep, 2.2);
        cairo_restore(cr);
    }
    // Lock plate.
    RoundedRect(cr, 26, 25, 12, 14, 3);
    Fill(cr, 25, 39, kGoldLight, kGoldDeep, 2.5);
    Circle(cr, 32, 30.5, 2.2);
    cairo_rectangle(cr, 31, 31, 2, 5);
    SetColor(cr, palette::kInk);
    cairo_fill(cr);
    Gloss(cr, 13, 13, 38, 6, 3, 0.45);
}

void IconLeaderboard(cairo_t* cr) {
    RoundedRect(cr, 6, 34, 19, 22, 3);
    Fill(cr, 34, 56, kSilverLight, kSilver);
    RoundedRect(cr, 39, 40, 19, 16, 3);
    Fill(cr, 40, 56, Hex("#f5b47a"), Hex("#c06f34"));
    // The middle column spans 22 to 42 and is painted last, so it overlaps the inner edges of both
    // neighbours, which end at 25 and start at 39.
    RoundedRect(cr, 22, 25, 20, 31, 3);
    Fill(cr, 25, 56, kGoldLight, kGoldDeep);
    for (const double* b : {std::initializer_list<double>{9, 37, 13}.begin(),
                            std::initializer_list<double>{42, 43, 13}.begin(),
                            std::initializer_list<double>{25, 28, 14}.begin()}) {
        RoundedRect(cr, b[0], b[1], b[2], 3.5, 1.75);
        SetColor(cr, palette::kWhite, 0.6);
        cairo_fill(cr);
    }
    StarPath(cr, 32, 14, 10, 4.6);
    FillBehind(cr, 4, 24, kGoldLight, kGold, 3);
}

void IconAchievement(cairo_t* cr) {
    cairo_move_to(cr, 13, 5);
    cairo_line_to(cr, 26, 5);
    cairo_line_to(cr, 38, 30);
    cairo_line_to(cr, 27, 34);
    cairo_close_path(cr);
    Fill(cr, 5, 34, Hex("#6ab8ff"), Hex("#2f6fd8"));
    cairo_move_to(cr, 51, 5);
    cairo_line_to(cr, 38, 5);
    cairo_line_to(cr, 26, 30);
    cairo_line_to(cr, 37, 34);
    cairo_close_path(cr);
    Fill(cr, 5, 34, Hex("#ff8a8a"), Hex("#d8343f"));
    // The medal is painted after the two crossed ribbons and hides their lower ends, which reach
    // down to 34 while its own top edge is at 25.
    Circle(cr, 32, 42, 17);
    Fill(cr, 25, 59, kGoldLight, kGoldDeep);
    Circle(cr, 32, 42, 12);
    SetColor(cr, Hex("#c77310"), 0.8);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    StarPath(cr, 32, 43, 8.5, 3.8);
    SetColor(cr, Hex("#fff3b0"));
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 32, 42, 13.5, kPi * 1.1, kPi * 1.4);
    SetColor(cr, palette::kWhite, 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void IconCloud(cairo_t* cr) {
    // Three circles and a rounded bar form one path, which FillBehind inks as a whole before
    // filling, so no line shows where they overlap. The gradient range matches the shape: 29 - 15
    // = 14 at the top and 34 + 17 = 51 at the bottom.
    Circle(cr, 21, 38, 11);
    Circle(cr, 34, 29, 15);
    Circle(cr, 47, 38, 10);
    RoundedRect(cr, 10, 34, 46, 17, 8.5);
    FillBehind(cr, 14, 51, kGlyphWhite, Hex("#cfe4ff"));
    Line(cr, 33, 46, 33, 31);
    cairo_move_to(cr, 26, 37);
    cairo_line_to(cr, 33, 30);
    cairo_line_to(cr, 40, 37);
    SetColor(cr, Hex("#2f80ea"));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void IconAd(cairo_t* cr) {
    Line(cr, 32, 17, 22, 7);
    Line(cr, 32, 17, 42, 7);
    Glyph(cr, Hex("#9aa6ba"), 2.5, 2);
    for (double x : {22.0, 42.0}) {
        Circle(cr, x, 7, 3);
        Fill(cr, 4, 10, kRedLight, kRed, 2);
    }
    RoundedRect(cr, 7, 16, 50, 40, 9);
    Fill(cr, 16, 56, Hex("#a88cff"), Hex("#6244d4"));
    RoundedRect(cr, 13, 22, 38, 28, 5);
    Fill(cr, 22, 50, Hex("#3a4f8e"), Hex("#1c2550"), 2.5);
    cairo_move_to(cr, 27, 28.5);
    cairo_line_to(cr, 39, 36);
    cairo_line_to(cr, 27, 43.5);
    cairo_close_path(cr);
    SetColor(cr, palette::kWhite);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    Gloss(cr, 15, 23.5, 34, 8, 4, 0.3);
}

void IconLock(cairo_t* cr) {
    cairo_move_to(cr, 21, 32);
    cairo_line_to(cr, 21, 24);
    // The arc starts at 32 - 11 = 21, exactly where the left leg ends, so the legs and the bow
    // make one continuous line. The body painted next starts at 29 and hides the feet at 32.
    cairo_arc(cr, 32, 24, 11, kPi, 2 * kPi);
    cairo_line_to(cr, 43, 32);
    Glyph(cr, Hex("#c3cbd8"), 5);
    RoundedRect(cr, 12, 29, 40, 28, 7);
    Fill(cr, 29, 57, kGoldLight, kGoldDeep);
    Circle(cr, 32, 40, 4.2);
    cairo_move_to(cr, 30, 42);
    cairo_line_to(cr, 34, 42);
    cairo_line_to(cr, 35, 50);
    cairo_line_to(cr, 29, 50);
    cairo_close_path(cr);
    SetColor(cr, palette::kInk);
    cairo_fill(cr);
    Gloss(cr, 16, 31.5, 32, 7, 3.5, 0.55);
}

void IconStar(cairo_t* cr) {
    StarPath(cr, 32, 34, 27, 12.5);
    FillBehind(cr, 7, 57, kGoldLight, kGoldDeep);
    StarPath(cr, 32, 34, 17, 7.8);
    SetColor(cr, palette::kWhite, 0.3);
    cairo_fill(cr);
    Sparkle(cr, 24, 24, 5.5);
}

void IconCheck(cairo_t* cr) {
    cairo_move_to(cr, 13, 34);
    cairo_line_to(cr, 26, 47);
    cairo_line_to(cr, 51, 18);
    Glyph(cr, Hex("#5fdf4f"), 10);
    cairo_move_to(cr, 14.5, 33);
    cairo_line_to(cr, 26, 44.5);
    cairo_line_to(cr, 49, 18);
    SetColor(cr, palette::kWhite, 0.5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void IconHeart(cairo_t* cr) {
    // Repeats the colours and the slanted glint of DrawHeartBoost at a slightly larger size. Only
    // HeartPath is shared, so a change of look has to be made in both places.
    HeartPath(cr, 32, 33, 26);
    Fill(cr, 8, 58, kRedLight, Hex("#c81e36"));
    cairo_save(cr);
    cairo_translate(cr, 19, 20);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 6, 3.6);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, palette::kWhite, 0.85);
    cairo_fill(cr);
}

void IconShare(cairo_t* cr) {
    Line(cr, 19, 32, 45, 17);
    Line(cr, 19, 32, 45, 47);
    Glyph(cr, kGlyphWhite, 4.5);
    // The nodes are painted after the lines and cover their ends.
    for (const auto& p : {std::pair{19.0, 32.0}, std::pair{45.0, 17.0}, std::pair{45.0, 47.0}}) {
        Circle(cr, p.first, p.second, 9);
        Fill(cr, p.second - 9, p.second + 9, kGlyphWhite, kGlyphShade);
    }
}

void IconLink(cairo_t* cr) {
    // These transforms are not undone here. Icon wraps every call in a save and restore, and the
    // function relies on that.
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, -kPi / 4);
    auto link = [cr](double cx) {
        RoundedRect(cr, cx - 16, -10, 32, 20, 10);
        Glyph(cr, kGlyphWhite, 4.5, 3);
    };
    link(-11);
    link(11);
    // Redraw the first link over the second at one crossing, so they interlock.
    cairo_save(cr);
    // The link outlines cross at x = 0 and about 8.7 above and below the axis, and the second link
    // lies on top at both. This clip covers just the upper crossing, so the repaint puts the first
    // link on top there and leaves the lower one as it is.
    cairo_rectangle(cr, -12, -16, 24, 16);
    cairo_clip(cr);
    link(-11);
    cairo_restore(cr);
}

void IconInfo(cairo_t* cr) {
    Circle(cr, 32, 32, 26);
    Fill(cr, 6, 58, Hex("#6cbcff"), Hex("#2a6fe0"));
    Gloss(cr, 16, 10, 32, 14, 7, 0.45);
    Circle(cr, 32, 19.5, 4.8);
    SetColor(cr, palette::kWhite);
    cairo_fill(cr);
    RoundedRect(cr, 27.5, 27, 9, 22, 3.5);
    cairo_fill(cr);
}

// Adapts a function that draws on the fixed 64 x 64 grid to a sprite of any size; a size that
// isn't square would stretch the picture. It takes a plain function pointer, so a lambda passed
// here can't capture anything.
Painter Icon(void (*draw)(cairo_t*)) {
    return [draw](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_scale(cr, w / 64.0, h / 64.0);
        draw(cr);
        cairo_restore(cr);
    };
}

// --- in-game ---------------------------------------------------------------------

void DrawItemCoin(cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, w / 2, Hex("#fff1a0"), 0.35);
    // In the 80 px picture the coin's radius is 34 and the ink adds 2, while the glow reaches 40.
    // That leaves a soft halo of 4 px around the outline.
    DrawCoin(cr, w / 2, h / 2, w / 2 - 6, 4);
    Sparkle(cr, w - 17, 16, 9);
}

// Stretched over the whole screen: only a faint light, brightest in the
// middle, so the play field stays in view.
void DrawNextRoundBanner(cairo_t* cr, double w, double h) {
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.0, 1.0, 0.96, 0.8, 0.10);
    cairo_pattern_add_color_stop_rgba(across, 0.5, 1.0, 0.98, 0.9, 0.32);
    cairo_pattern_add_color_stop_rgba(across, 1.0, 1.0, 0.96, 0.8, 0.10);
    cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(along, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(along, 0.25, 0, 0, 0, 0.8);
    cairo_pattern_add_color_stop_rgba(along, 0.5, 0, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(along, 0.75, 0, 0, 0, 0.8);
    cairo_pattern_add_color_stop_rgba(along, 1.0, 0, 0, 0, 0.0);
    cairo_set_source(cr, across);
    // The mask uses only the alpha of along, so its black has no effect, and multiplies it with
    // the light's own alpha. The centre gets 0.32, a side edge at quarter height 0.10 * 0.8 =
    // 0.08, and the top and bottom edges fade to nothing.
    cairo_mask(cr, along);
    cairo_pattern_destroy(across);
    cairo_pattern_destroy(along);
}

// The deadly edge at the screen's bottom: a jagged, glowing top that sinks
// into dark, so "below here" reads as danger. The picture is one tile of a
// band repeated across the screen: every line is drawn over the tiles on
// either side too, so its left end meets its right end seamlessly.
void DrawDeadzoneBand(cairo_t* cr, double w, double h) {
    // The heights are rolled once and kept, because the same line is drawn several times below for
    // the glow, the body and the crest. Rolling again for each pass would make them drift apart.
    Dice dice(7031);
    const int teeth = 3;
    std::vector<double> crest;  // one tile's tips and notches
    // Since y grows downward, the odd points at 12 to 18 are the tips and the even ones at 26 to
    // 31 the notches. Six points on a 240 px tile stand 40 px apart.
    for (int i = 0; i < teeth * 2; ++i)
        crest.push_back(i % 2 == 0 ? dice.Range(26, 31) : dice.Range(12, 18));
    std::vector<double> crackle;  // the inner crest, three points a tooth
    // Nine points with heights between 32 and 44, so this line stays below even the deepest notch
    // of the crest at 31.
    for (int i = 0; i < teeth * 3; ++i) crackle.push_back((i % 2 == 0 ? 42 : 34) + dice.Range(-2, 2));
    // A repeating line over three tiles, the middle one being this picture.
    auto periodic = [&](const std::vector<double>& ys) {
        const int n = static_cast<int>(ys.size());
        cairo_move_to(cr, -w, ys[0]);
        // The line runs from -w to 2 * w. C++ keeps the sign in a remainder, so the index is
        // shifted to stay in range: with n = 6, i = -5 gives -5, then 1. The list must not be
        // empty, since its first entry is read and its size is a divisor.
        for (int i = -n + 1; i <= 2 * n; ++i)
            cairo_line_to(cr, w * i / n, ys[static_cast<std::size_t>(((i % n) + n) % n)]);
    };
    auto body = [&]() {
        periodic(crest);
        cairo_line_to(cr, 2 * w, h + 2);
        cairo_line_to(cr, -w, h + 2);
        cairo_close_path(cr);
    };
    // Glow above the edge.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three strokes along the crest, from wide and faint to narrow and stronger, add up to a soft
    // glow. They come before the body, which covers the part that falls below the edge.
    for (const auto& [width, alpha] : {std::pair{22.0, 0.12}, {14.0, 0.2}, {8.0, 0.3}}) {
        periodic(crest);
        SetColor(cr, Hex("#ff4fa0"), alpha);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    // The body.
    body();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 12, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1.0, 0.25, 0.45, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.22, 0.86, 0.08, 0.32, 0.98);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.36, 0.03, 0.18, 0.96);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.12, 0.02, 0.08, 0.96);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A second, dimmer crest inside: the band seems to crackle.
    cairo_save(cr);
    body();
    cairo_clip(cr);
    periodic(crackle);
    SetColor(cr, Hex("#ff6ab8"), 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The bright crest.
    periodic(crest);
    SetColor(cr, Hex("#ff3a7a"));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    periodic(crest);
    SetColor(cr, Hex("#ffe0ee"));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The band's colour-blind-safe twin: black and yellow hazard stripes at 45
// degrees under a heavy black saw-tooth edge. Like the usual band it is one
// tile repeated across the screen, every line drawn over the tiles on either
// side, so its ends meet.
void DrawDeadzoneBandCb(cairo_t* cr, double w, double h) {
    const double top = 22;
    const int teeth = 4;  // a tile's, 12 across the screen
    auto edge = [&] {
        cairo_move_to(cr, -w, top + 8);
        // Points stand half a tooth apart, 30 px on a 240 px tile, from -w to 2 * w. Even ones lie
        // at y = 30 and odd ones at 16; adding 2 before the second remainder keeps negative odd
        // numbers odd, as -3 gives -1 and then 1.
        for (int i = -teeth * 2; i <= teeth * 4; ++i)
            cairo_line_to(cr, w * i / (teeth * 2.0), (i % 2 + 2) % 2 == 0 ? top + 8 : top - 6);
    };
    auto body = [&] {
        cairo_new_path(cr);
        edge();
        cairo_line_to(cr, 2 * w, h + 2);
        cairo_line_to(cr, -w, h + 2);
        cairo_close_path(cr);
    };
    body();
    SetColor(cr, Hex("#ffd21f"));
    cairo_fill(cr);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    // Six stripes a tile: the period divides the tile's width.
    const double period = w / 6.0, band = period / 2.0;
    // A stripe moves right by h over a height of h, which makes the 45 degrees, and starting at -w
    // - h lets the first one reach the top edge at -w. On a 240 px tile the period is 40 with 20
    // of it black, so six periods fit exactly and the ends match.
    for (double x = -w - h; x < 2 * w; x += period) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h + band, 0);
        cairo_line_to(cr, x + band, h);
        cairo_close_path(cr);
    }
    SetColor(cr, Hex("#111111"));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    edge();
    SetColor(cr, Hex("#111111"));
    cairo_set_line_width(cr, 5);
    // Mitred joins keep the saw-tooth points sharp where round ones would blunt them.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
}

void DrawSpinner(cairo_t* cr, double w, double h) {
    const int dots = 10;
    for (int i = 0; i < dots; ++i) {
        // The dots start at the top and run clockwise, growing in size and strength: t goes from
        // 0.1 to 1 and the radius from 4.05 to 9. The largest dot thus ends up beside the
        // smallest, which gives the ring its direction.
        const double t = (i + 1.0) / dots;
        const double a = -kPi / 2 + i * 2 * kPi / dots;
        const double x = w / 2 + 34 * std::cos(a), y = h / 2 + 34 * std::sin(a);
        const double r = 3.5 + 5.5 * t;
        Circle(cr, x, y, r);
        SetColor(cr, palette::kInk, 0.25 + 0.65 * t);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        SetColor(cr, palette::kWhite, 0.35 + 0.65 * t);
        cairo_fill(cr);
    }
}

// Adds a closed flame hanging from top. Control points at 1.5 times the half width make it swell
// before it narrows to a point at top + length, and controls 3 px higher bow the upper edge.
void FlamePath(cairo_t* cr, double cx, double top, double half, double length) {
    cairo_move_to(cr, cx - half, top);
    cairo_curve_to(cr, cx - half * 1.5, top + length * 0.25, cx - half * 0.9, top + length * 0.6,
                   cx, top + length);
    cairo_curve_to(cr, cx + half * 0.9, top + length * 0.6, cx + half * 1.5, top + length * 0.25,
                   cx + half, top);
    cairo_curve_to(cr, cx + half * 0.5, top - 3, cx - half * 0.5, top - 3, cx - half, top);
    cairo_close_path(cr);
}

void DrawJetpackFx(cairo_t* cr, double w, double /*h*/) {
    Dice dice(4417);
    const double jets[2][2] = {{w / 2 - 24, 146}, {w / 2 + 24, 132}};
    for (const auto& jet : jets) {
        const double cx = jet[0], len = jet[1];
        // The longer jet's outer flame reaches 8 + 146 + 6 = 160, the lower edge of the picture.
        // Its gradient is already clear at len, so no cut shows there.
        FlamePath(cr, cx, 8, 20, len + 6);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, len);
        cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.45, 0.15, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.3, 0.1, 0.0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Three flames laid over each other from the outside in, each narrower, shorter and paler.
        // For a jet of 146 they are 146, about 102 and about 61 long; fade is the alpha left at
        // the tip.
        const struct {
            double half, length;
            Rgb top, bottom;
            double fade;
        } layers[] = {{15, len, Hex("#ff7a1f"), Hex("#e8321a"), 0.0},
                      {10, len * 0.7, Hex("#ffd23a"), Hex("#ff8a1f"), 0.1},
                      {5.5, len * 0.42, Hex("#fffbe0"), Hex("#ffe27a"), 0.4}};
        for (const auto& l : layers) {
            FlamePath(cr, cx, 6, l.half, l.length);
            cairo_pattern_t* f = cairo_pattern_create_linear(0, 6, 0, 6 + l.length);
            cairo_pattern_add_color_stop_rgba(f, 0, l.top.r, l.top.g, l.top.b, 1.0);
            cairo_pattern_add_color_stop_rgba(f, 0.6, l.top.r, l.top.g, l.top.b, 0.95);
            cairo_pattern_add_color_stop_rgba(f, 1, l.bottom.r, l.bottom.g, l.bottom.b, l.fade);
            cairo_set_source(cr, f);
            cairo_fill(cr);
            cairo_pattern_destroy(f);
        }
    }
    // Sparks trailing off.
    for (int i = 0; i < 14; ++i) {
        const double x = dice.Range(w / 2 - 50, w / 2 + 50);
        const double y = dice.Range(40, 150);
        const double r = dice.Range(1.5, 3.5);
        Circle(cr, x, y, r);
        SetColor(cr, Hex("#ffd84a"), dice.Range(0.5, 0.9));
        cairo_fill(cr);
    }
}

void DrawMagnetFx(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    // The field is clear in the middle, strongest at 93 percent of the radius, about 91 px, and
    // clear again at 98. It therefore reads as a shell, and the 200 px picture keeps 2 px free
    // around it.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 98);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.5, 0.85, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0.5, 0.85, 1.0, 0.08);
    cairo_pattern_add_color_stop_rgba(g, 0.86, 0.55, 0.75, 1.0, 0.32);
    cairo_pattern_add_color_stop_rgba(g, 0.93, 0.75, 0.9, 1.0, 0.4);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.55, 0.75, 1.0, 0.0);
    cairo_set_source(cr, g);
    Circle(cr, cx, cy, 98);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Field arcs, in two rings turning opposite ways.
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + 0.3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 82, a, a + 0.8);
        SetColor(cr, palette::kWhite, 0.75);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        // A quarter of pi is about 0.785, so an inner arc starts just where the outer one, 0.8
        // long, comes to its end. The two rings thus fill each other's gaps.
        cairo_arc(cr, cx, cy, 66, a + kPi / 4, a + kPi / 4 + 0.55);
        SetColor(cr, Hex("#cfeaff"), 0.55);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    Dice dice(2713);
    for (int i = 0; i < 8; ++i) {
        const double a = dice.Range(0, 2 * kPi), r = dice.Range(70, 92);
        Sparkle(cr, cx + r * std::cos(a), cy + r * std::sin(a), dice.Range(4, 7), 0.85);
    }
}

// A hit: a hot white burst with red rays, drawn over the body for a blink.
void DrawHitFlash(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6 + 0.2;
        // Twelve rays 30 degrees apart alternate between 104 and 78 px. They are collected in one
        // path and filled once, so the colour doesn't pile up in the centre where they all meet.
        const double len = i % 2 == 0 ? 104 : 78, half = 0.13;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + len * std::cos(a - half), cy + len * std::sin(a - half));
        cairo_line_to(cr, cx + len * std::cos(a + half), cy + len * std::sin(a + half));
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(cx, cy, 8, cx, cy, 104);
    cairo_pattern_add_color_stop_rgba(rays, 0, 1.0, 1.0, 0.95, 0.95);
    cairo_pattern_add_color_stop_rgba(rays, 0.5, 1.0, 0.45, 0.35, 0.7);
    cairo_pattern_add_color_stop_rgba(rays, 1, 0.9, 0.1, 0.15, 0.0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 62);
    cairo_pattern_add_color_stop_rgba(core, 0, 1.0, 1.0, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(core, 0.6, 1.0, 0.85, 0.8, 0.45);
    cairo_pattern_add_color_stop_rgba(core, 1, 1.0, 0.6, 0.6, 0.0);
    cairo_set_source(cr, core);
    Circle(cr, cx, cy, 62);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
}

// Soot: grey-black puffs curling up, thinner toward the top.
void DrawSoot(cairo_t* cr, double w, double h) {
    Dice dice(7741);
    for (int i = 0; i < 16; ++i) {
        // t runs from 0 for the lowest puff to 1 for the highest. On the way up the sideways
        // spread shrinks to 60 percent, the radius to 55 percent and the alpha from 0.8 to 0.4; at
        // a height of 200 the centres climb from 170 to 30.
        const double t = i / 15.0;
        const double y = h - 30 - t * (h - 60);
        const double x = w / 2 + dice.Range(-46, 46) * (1.0 - 0.4 * t);
        const double r = dice.Range(18, 30) * (1.0 - 0.45 * t);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        const double shade = dice.Range(0.12, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 0, shade, shade, shade, 0.8 - 0.4 * t);
        cairo_pattern_add_color_stop_rgba(g, 1, shade, shade, shade, 0.0);
        cairo_set_source(cr, g);
        Circle(cr, x, y, r);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // A few embers in the smoke.
    for (int i = 0; i < 6; ++i) {
        Circle(cr, dice.Range(w / 2 - 40, w / 2 + 40), dice.Range(30, h - 40), dice.Range(1.5, 3));
        SetColor(cr, Hex("#ff8a3a"), dice.Range(0.6, 0.9));
        cairo_fill(cr);
    }
}

// A plank giving way: jagged crack lines and wood splinters flying out.
void DrawCrack(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    Dice dice(3187);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, cy);
        double x = cx, y = cy;
        for (int k = 0; k < 4; ++k) {
            // Each step continues from the last point, so the crack wanders outward. Four steps of
            // 18 to 30 take it 72 to 120 px from the centre, at most the half width of the 240 px
            // picture.
            x += side * dice.Range(18, 30);
            y += dice.Range(-10, 10);
            cairo_line_to(cr, x, y);
        }
        SetColor(cr, Hex("#2a1608"), 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 12; ++i) {
        const double a = dice.Range(0, 2 * kPi);
        // The radius is limited by both sides of the picture. At 240 x 90 it is min(240, 216) / 2
        // - 8 = 100, and the factor 0.4 on y below flattens the scatter, so a splinter's centre is
        // at most 40 px above or below the middle.
        const double r = dice.Range(30, std::min(w, h * 2.4) / 2 - 8);
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a) * 0.4;
        const double len = dice.Range(8, 16), tilt = dice.Range(0, kPi);
        cairo_move_to(cr, x - len / 2 * std::cos(tilt), y - len / 2 * std::sin(tilt));
        cairo_line_to(cr, x + len / 2 * std::cos(tilt), y + len / 2 * std::sin(tilt));
        SetColor(cr, i % 2 == 0 ? Hex("#b8793d") : Hex("#e0a766"), 0.95);
        cairo_set_line_width(cr, dice.Range(3, 5));
        cairo_stroke(cr);
    }
}

void DrawReviveFx(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    // Rays.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        // The long rays end at 97, where the gradient turns clear, and fade out softly; the short
        // ones stop at 74 while still faintly coloured. All sixteen are filled as one path.
        const double len = i % 2 == 0 ? 97 : 74, half = i % 2 == 0 ? 0.11 : 0.08;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + len * std::cos(a - half), cy + len * std::sin(a - half));
        cairo_line_to(cr, cx + len * std::cos(a + half), cy + len * std::sin(a + half));
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 97);
    cairo_pattern_add_color_stop_rgba(rays, 0, 1.0, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(rays, 0.6, 1.0, 0.8, 0.2, 0.5);
    cairo_pattern_add_color_stop_rgba(rays, 1, 1.0, 0.75, 0.1, 0.0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    Glow(cr, cx, cy, 70, Hex("#fff3a0"), 0.8);
    // The halo ring.
    Circle(cr, cx, cy, 60);
    // Three strokes on the same circle, from a broad faint gold to a thin white core, make the
    // ring look lit from within.
    SetColor(cr, Hex("#ffc52e"), 0.35);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    Circle(cr, cx, cy, 60);
    SetColor(cr, Hex("#ffe070"), 0.9);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    Circle(cr, cx, cy, 60);
    SetColor(cr, palette::kWhite, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Dice dice(9011);
    for (int i = 0; i < 9; ++i) {
        const double a = dice.Range(0, 2 * kPi), r = dice.Range(40, 90);
        Sparkle(cr, cx + r * std::cos(a), cy + r * std::sin(a), dice.Range(4, 9), 0.95);
    }
}

void DrawTapRing(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = 66;
    Glow(cr, cx, cy, r, palette::kWhite, 0.12);
    Circle(cr, cx, cy, r);
    // A faint dark ring beneath the white ones keeps the mark visible on bright ground.
    SetColor(cr, palette::kInk, 0.18);
    cairo_set_line_width(cr, 15);
    cairo_stroke(cr);
    // From wide and faint to narrow and nearly solid, the strokes give the ring a soft edge. The
    // widest reaches 66 + 11 = 77, inside the 80 px half width of the picture.
    for (const auto& [width, alpha] : {std::pair{22.0, 0.18}, {15.0, 0.3}, {9.0, 0.95}}) {
        Circle(cr, cx, cy, r);
        SetColor(cr, palette::kWhite, alpha);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    Circle(cr, cx, cy, 46);
    SetColor(cr, palette::kWhite, 0.45);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void DrawLaneHint(cairo_t* cr, double w, double h) {
    auto arrow = [cr, w, h] {
        const double cx = w / 2;
        cairo_move_to(cr, cx, 28);
        cairo_line_to(cr, w - 32, 118);
        cairo_line_to(cr, cx + 40, 118);
        cairo_line_to(cr, cx + 40, h - 28);
        cairo_line_to(cr, cx - 40, h - 28);
        cairo_line_to(cr, cx - 40, 118);
        cairo_line_to(cr, 32, 118);
        cairo_close_path(cr);
    };
    // The arrow is composed in a separate layer. The SOURCE operator further down overwrites what
    // lies beneath it, and inside the group that can only be the arrow's own rim, not what was on
    // the surface before.
    cairo_push_group(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    arrow();
    SetColor(cr, palette::kWhite, 0.85);
    // This pen reaches 17 px outward and the later one 11, which gives the edge of 6.
    cairo_set_line_width(cr, 34);
    cairo_stroke(cr);
    // The inside replaces the rim's inner half, leaving a 6 px edge.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    arrow();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 20, 0, h - 20);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.14);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 22);
    cairo_fill_preserve(cr);
    // The stroke overlaps the fill along the outline. Under SOURCE the overlap is replaced instead
    // of blended, so the half-clear white stays even.
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    // The layer goes down as one picture, so this alpha applies once to the finished arrow: the
    // rim ends at 0.85 * 0.85, about 0.72.
    cairo_paint_with_alpha(cr, 0.85);
}

}  // namespace

// Adds every sprite with its name, size in pixels and painter. Many painters use fixed coordinates
// that suit the size given here, such as the radius of 98 in DrawMagnetFx for a picture of 200, so
// a new size needs a matching change in the painter.
void BuildCommonAtlas(AtlasBuilder& atlas, const Tables& tables) {
    for (const std::string& b : tables.boostIcons) {
        atlas.Add(b, 96, 96, BoostIcon(b));
        atlas.Add(b + "_Grey", 96, 96, Greyed(BoostIcon(b)));
    }
    atlas.Add("boost_0000", 96, 96, DrawEmptySlot);

    // Both switches are added in both states by one painter. The lambdas copy on, since the loop
    // variable is gone once the loop ends.
    for (const bool on : {true, false}) {
        atlas.Add(on ? "BGM_ON" : "BGM_OFF", 120, 60,
                  [on](cairo_t* cr, double w, double h) { DrawSwitch(cr, w, h, on, true); });
        atlas.Add(on ? "SFX_ON" : "SFX_OFF", 120, 60,
                  [on](cairo_t* cr, double w, double h) { DrawSwitch(cr, w, h, on, false); });
    }

    atlas.Add("frame_panel", 96, 96, DrawPanel, {32, 32, 32, 32});
    atlas.Add("frame_dark", 96, 96, DrawDarkFrame, {32, 32, 32, 32});
    // The tails and folds end 36 px from either side, so borders of 48 hold them and only the
    // plain band lies between.
    atlas.Add("frame_title", 160, 64, DrawTitleRibbon, {48, 48, 0, 0});
    atlas.Add("focus_frame", 96, 96, DrawFocusFrame, {32, 32, 32, 32});

    const Border buttonBorder{40, 40, 0, 0};
    const std::pair<const char*, ButtonColours> buttons[] = {{"button_green", kGreen},
                                                             {"button_blue", kBlue},
                                                             {"button_orange", kOrange},
                                                             {"button_grey", kGrey}};
    for (const auto& [name, colours] : buttons) {
        // The painter captures its own copy of the colours, so it doesn't depend on the local
        // array once this function returns.
        const ButtonColours c = colours;
        atlas.Add(
            name, 240, 96, [c](cairo_t* cr, double w, double h) { DrawButton(cr, w, h, c); },
            buttonBorder);
    }
    atlas.Add("button_round_blue", 96, 96,
              [](cairo_t* cr, double w, double h) { DrawRoundButton(cr, w, h, kBlue); });
    atlas.Add("button_round_red", 96, 96,
              [](cairo_t* cr, double w, double h) { DrawRoundButton(cr, w, h, kRoundRed); });

    // Everything in this table draws on the 64 grid and goes through Icon. DrawTrophy also serves
    // the card of boost_0003, so a change to it shows in both sprites.
    const std::pair<const char*, void (*)(cairo_t*)> icons[] = {
        {"icon_coin", [](cairo_t* cr) { DrawCoin(cr, 32, 32, 27, kLine); }},
        {"icon_gem", IconGem},
        {"icon_close", IconClose},
        {"icon_back", IconBack},
        {"icon_pause", IconPause},
        {"icon_play", IconPlay},
        {"icon_settings", IconSettings},
        {"icon_trophy", DrawTrophy},
        {"icon_shop", IconShop},
        {"icon_quest", IconQuest},
        {"icon_chest", IconChest},
        {"icon_leaderboard", IconLeaderboard},
        {"icon_achievement", IconAchievement},
        {"icon_cloud", IconCloud},
        {"icon_ad", IconAd},
        {"icon_lock", IconLock},
        {"icon_star", IconStar},
        {"icon_check", IconCheck},
        {"icon_heart", IconHeart},
        {"icon_share", IconShare},
        {"icon_link", IconLink},
        {"icon_info", IconInfo},
    };
    for (const auto& [name, draw] : icons) atlas.Add(name, 64, 64, Icon(draw));

    atlas.Add("item_coin", 80, 80, DrawItemCoin);
    atlas.Add("banner_next_round", 64, 64, DrawNextRoundBanner);
    // One tile of the band: three teeth 80 wide, three tiles across the layout.
    atlas.Add("deadzone_band", 240, 90, DrawDeadzoneBand);
    atlas.Add("loading_spinner", 96, 96, DrawSpinner);
    atlas.Add("fx_jetpack", 120, 160, DrawJetpackFx);
    atlas.Add("fx_magnet", 200, 200, DrawMagnetFx);
    atlas.Add("fx_revive", 200, 200, DrawReviveFx);
    atlas.Add("fx_hit_flash", 220, 220, DrawHitFlash);
    atlas.Add("fx_soot", 180, 200, DrawSoot);
    atlas.Add("fx_crack", 240, 90, DrawCrack);
    atlas.Add("tap_ring", 160, 160, DrawTapRing);
    atlas.Add("lane_hint", 240, 240, DrawLaneHint);
}

// The caller decides which atlas receives this sprite. Its size equals that of deadzone_band, so
// one can stand in for the other without a change of layout; keep the two sizes equal.
void AddDeadzoneBandCb(AtlasBuilder& atlas) {
    atlas.Add("deadzone_band_CB", 240, 90, DrawDeadzoneBandCb);
}

}  // namespace art
