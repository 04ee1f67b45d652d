// The "DeathScene" atlas: the four shots in which the character meets its
// end as a run is over (a factory press, a furnace, a cooking pot and an
// alien saucer), their backdrops and their effects. Backdrops are as tall
// as the tallest screen (720 x 1560) and shown whole, centred, so shorter
// screens crop them; their floor lies 260 below the middle, where the scene
// sets the character down. They are laid out on the reference screen
// (720 x 1280), which the kExtra bands above and below extend.
#include <array>
#include <cmath>
#include <utility>

#include "ArtKit.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Default outline width for Shape. Small parts pass a thinner one, such as 3 or 4, and the
// kitchen's round window a heavier 10.
constexpr double kInkW = 5.0;
// Backdrop moves the origin down by this much, so in a backdrop painter the picture runs from y =
// -140 to y = 1280 + 140 = 1420. A fill meant to cover the whole picture has to start at -kExtra
// and end at h + kExtra.
constexpr double kExtra = 140.0;   // (1560 - 1280) / 2
constexpr double kFloorY = 900.0;  // 640 + 260 on the reference screen

using palette::kInk;

// Fills the current path with a vertical gradient, then inks it.
void Shape(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double ink = kInkW) {
    // y0 and y1 are where the gradient starts and ends, not a clip, so callers pass the top and
    // bottom of the path they have just laid.
    VerticalGradient(cr, y0, y1, top, bottom);
    // The path must survive the fill, because the stroke below inks the same outline. Half of the
    // ink then lies over the fill and half outside it.
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, ink);
    // The round join stays set on the context after the call, so later strokes there get it too
    // unless a cairo_restore takes it back.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Only lays the path, and the caller fills or strokes it. A unit circle is scaled to rx by ry, and
// the scale is undone before returning, so a later stroke has an even width all round. Both radii
// must be non-zero, as cairo rejects a scale of 0. The new sub-path stops the arc from being
// joined by a line to an earlier point.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Paints a soft light: alpha at the centre, falling to 0 at radius r. The circle filled has the
// same radius, so the light ends without a visible edge. It tints whatever is already painted,
// which makes its place in the drawing order matter.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up the one taken at
    // creation. Without it each glow would leak a pattern.
    cairo_pattern_destroy(g);
}

// Yellow and ink warning stripes across a box.
void Hazard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The slanted stripes run past both ends of the box, and the clip trims them to it.
    cairo_clip(cr);
    SetColor(cr, palette::kGold);
    cairo_paint(cr);
    SetColor(cr, kInk);
    // Each stripe is 0.6h wide and leans 0.6h to the right, and the step of 1.2h leaves an equally
    // wide gold gap. For the floor band, h = 26 gives stripes 15.6 wide every 31.2. Starting at x
    // - h puts the first stripe's top edge from x - 10.4 to x + 5.2, so the left corner is not
    // left bare.
    for (double s = x - h; s < x + w + h; s += h * 1.2) {
        cairo_move_to(cr, s, y + h);
        cairo_line_to(cr, s + h * 0.6, y + h);
        cairo_line_to(cr, s + h * 1.2, y);
        cairo_line_to(cr, s + h * 0.6, y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // Ends the clip before the border is drawn. With the clip still on, the outer half of the 4
    // wide line would be cut away.
    cairo_restore(cr);
    cairo_rectangle(cr, x, y, w, h);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// --- the factory -------------------------------------------------------------

void CrusherBackdrop(cairo_t* cr, double w, double h) {
    // h is 1280 here, so this covers y from -140 to 1420, the full height of the picture.
    cairo_rectangle(cr, 0, -kExtra, w, h + 2 * kExtra);
    VerticalGradient(cr, -kExtra, kFloorY, Hex("#3b4a66"), Hex("#5d6f8c"));
    cairo_fill(cr);
    // Girders and a high window with the evening outside.
    for (double x : {70.0, 650.0}) {
        // Starts 10 above the picture to keep the top outline out of sight. The height of 900 +
        // 140 + 10 brings the foot to y = 900, right on the floor line.
        cairo_rectangle(cr, x - 30, -kExtra - 10, 60, kFloorY + kExtra + 10);
        Shape(cr, -kExtra, kFloorY, Hex("#7c8aa3"), Hex("#56627a"));
        // The first rivet sits at 60 - 140 = -80 and the last at 800, so none touches the floor.
        for (double y = 60 - kExtra; y < kFloorY; y += 110) {
            Circle(cr, x, y, 6);
            FillStroke(cr, Hex("#a9b4c7"), kInk, 2);
        }
    }
    RoundedRect(cr, 220, 130, 280, 200, 16);
    Shape(cr, 130, 330, Hex("#ffb36b"), Hex("#ff7a6b"));
    cairo_move_to(cr, 360, 130);
    cairo_line_to(cr, 360, 330);
    cairo_move_to(cr, 220, 230);
    cairo_line_to(cr, 500, 230);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // Gears on the wall.
    for (auto [cx, cy, r] : {std::array<double, 3>{170, 560, 70}, {560, 470, 50}}) {
        // With an empty path, the first cairo_line_to below acts as a move. Otherwise the gear
        // would be tied to the last point of an earlier path.
        cairo_new_path(cr);
        for (int i = 0; i < 16; ++i) {
            const double a = i * kPi / 8;
            // Sixteen points, 22.5 degrees apart, switch between two radii and make eight pointed
            // teeth. For r = 70 the tips reach 85.4 and the notches fall back to 70.
            const double rr = i % 2 ? r : r * 1.22;
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(cr);
        FillStroke(cr, Hex("#4a5874"), Hex("#2b3348"), 4);
        Circle(cr, cx, cy, r * 0.35);
        FillStroke(cr, Hex("#3b4a66"), Hex("#2b3348"), 4);
    }
    // The floor.
    cairo_rectangle(cr, 0, kFloorY, w, h + kExtra - kFloorY);
    VerticalGradient(cr, kFloorY, h + kExtra, Hex("#6b6f7a"), Hex("#3d3f48"));
    cairo_fill(cr);
    Hazard(cr, 0, kFloorY, w, 26);
    Dice dice(23);
    for (int i = 0; i < 40; ++i) {
        // The speckles start 40 below the floor line, which keeps them clear of the 26 high
        // warning band.
        Circle(cr, dice.Range(0, w), dice.Range(kFloorY + 40, h + kExtra), dice.Range(2, 5));
        SetColor(cr, Hex("#2d2f36"), 0.5);
        cairo_fill(cr);
    }
}

void CrusherPress(cairo_t* cr, double w, double h) {
    const double block = 220;
    // The rod runs from y = -10 to 690 in the 900 high picture, while the block starts at 680. The
    // block is painted later and hides the rod's lower end, and the top outline falls outside the
    // picture.
    cairo_rectangle(cr, w / 2 - 45, -10, 90, h - block + 20);
    Shape(cr, 0, h, Hex("#c9d2de"), Hex("#8d99ab"));
    for (double y = 60; y < h - block; y += 90) {
        cairo_rectangle(cr, w / 2 - 45, y, 90, 10);
        SetColor(cr, kInk, 0.35);
        cairo_fill(cr);
    }
    RoundedRect(cr, 8, h - block, w - 16, block - 8, 22);
    Shape(cr, h - block, h, Hex("#e05a4f"), Hex("#9c2f37"));
    Shine(cr, 8, h - block, w - 16, block - 8, 22, 0.3);
    // The band covers y from 842 to 878, inside the block, which ends at 892.
    Hazard(cr, 20, h - 58, w - 40, 36);
    for (double x : {45.0, w - 45}) {
        Circle(cr, x, h - block + 35, 9);
        FillStroke(cr, Hex("#f0c2b6"), kInk, 3);
    }
}

void CrusherBase(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 6, w - 8, h - 12, 14);
    Shape(cr, 0, h, Hex("#9aa6b8"), Hex("#5d6779"));
    Shine(cr, 4, 6, w - 8, h - 12, 14, 0.35);
}

// --- the boiler room ---------------------------------------------------------

void FurnaceBackdrop(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, -kExtra, w, h + 2 * kExtra);
    VerticalGradient(cr, 0, h, Hex("#5a2630"), Hex("#8a3a32"));
    cairo_fill(cr);
    // Bricks, a little uneven.
    Dice dice(24);
    // Row -4 starts at y = -184, above the picture's top at -140. The last row, 19, starts at 874
    // and its bricks reach 916, so the floor has to be painted later to cover the overlap.
    for (int row = -4; row * 46 < kFloorY; ++row) {
        const double y = row * 46;
        // Odd rows start half a brick to the left. The & gives 1 for negative odd rows as well,
        // where % would give -1 and shift them right, leaving a gap at the left edge.
        for (double x = (row & 1) * -45.0; x < w; x += 90) {
            // A brick of 82 by 38 in a cell of 90 by 46 leaves 8 of the wall colour between
            // neighbours as mortar.
            RoundedRect(cr, x + 4, y + 4, 82, 38, 6);
            SetColor(cr, Mix(Hex("#7a3036"), Hex("#a8473c"), dice.Next()), 1.0);
            cairo_fill(cr);
        }
    }
    // Warm light from below.
    Glow(cr, w / 2, kFloorY - 200, 520, Hex("#ffb347"), 0.45);
    // Pipes.
    for (double x : {80.0, 640.0}) {
        cairo_rectangle(cr, x - 24, -kExtra - 10, 48, kFloorY + kExtra + 10);
        Shape(cr, -kExtra, kFloorY, Hex("#b89a6a"), Hex("#7a6040"));
        // Collars at 150, 410 and 670. They are 64 wide on a 48 wide pipe, so they stand out 8 on
        // either side.
        for (double y = 150; y < kFloorY; y += 260) {
            cairo_rectangle(cr, x - 32, y, 64, 24);
            Shape(cr, y, y + 24, Hex("#d1b27a"), Hex("#8a6d45"), 3);
        }
    }
    cairo_rectangle(cr, 0, kFloorY, w, h + kExtra - kFloorY);
    VerticalGradient(cr, kFloorY, h + kExtra, Hex("#4a3a36"), Hex("#2a2024"));
    cairo_fill(cr);
    cairo_move_to(cr, 0, kFloorY);
    cairo_line_to(cr, w, kFloorY);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// The iron furnace, its open mouth on top and its fire door in front.
void FurnaceBody(cairo_t* cr, double w, double h) {
    // Top of the body. The 40 above it makes room for the mouth, whose rim is centred at y = 48
    // and reaches from 14 to 82.
    const double top = 40;
    RoundedRect(cr, 30, top, w - 60, h - top - 30, 40);
    Shape(cr, top, h, Hex("#4b4f5e"), Hex("#2c2e38"));
    Shine(cr, 30, top, w - 60, h - top - 30, 40, 0.22);
    // The mouth: a dark opening with a rim.
    Ellipse(cr, w / 2, top + 8, 150, 34);
    Shape(cr, top - 26, top + 42, Hex("#7c8294"), Hex("#50546a"));
    Ellipse(cr, w / 2, top + 8, 120, 22);
    SetColor(cr, Hex("#1a0f12"));
    cairo_fill(cr);
    Glow(cr, w / 2, top + 14, 90, Hex("#ff8a3d"), 0.5);
    // Fire door frame (the glow shows through it) at layout y -150.
    RoundedRect(cr, w / 2 - 115, 350 - 80, 230, 160, 24);
    Shape(cr, 270, 430, Hex("#6a6f82"), Hex("#3c3f4e"));
    // The dark opening measures 200 by 130, the same size at which furnace_glow is added to the
    // atlas. Change the two together.
    RoundedRect(cr, w / 2 - 100, 350 - 65, 200, 130, 18);
    SetColor(cr, Hex("#1a0f12"));
    cairo_fill(cr);
    // Feet and rivets.
    for (double x : {70.0, w - 70}) {
        // The feet start at y = 474 and the body ends at 490, so they overlap by 16 and, painted
        // later, stand in front of it.
        RoundedRect(cr, x - 30, h - 46, 60, 40, 10);
        Shape(cr, h - 46, h, Hex("#3c3f4e"), Hex("#22242c"), 4);
    }
    for (double x = 70; x < w - 60; x += 60) {
        Circle(cr, x, top + 80, 6);
        FillStroke(cr, Hex("#8a90a3"), kInk, 2);
    }
}

void FurnaceGlow(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 0, 0, w, h, 18);
    // The inner circle sits lower than the outer one, which puts the hottest spot near the bottom.
    // In the 200 by 130 picture the centres are at y = 91 and 78. The outer radius of 120 stops
    // just short of the corners, where cairo carries the last colour on.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.7, 10, w / 2, h * 0.6, w * 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.6, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.2, 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The grate's bars.
    for (double x = w / 6; x < w; x += w / 6) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// Tongues of fire rising from a base at the bottom edge.
void Flame(cairo_t* cr, double w, double h) {
    // Draws one tongue as two mirrored curves, from the base up to a tip at h - height and down
    // again. The base lies on the picture's bottom edge, so the lower half of its outline is cut
    // off.
    auto tongue = [&](double cx, double width, double height, Rgb outer) {
        cairo_move_to(cr, cx - width / 2, h);
        cairo_curve_to(cr, cx - width / 2, h - height * 0.5, cx - width * 0.1, h - height * 0.6, cx,
                       h - height);
        cairo_curve_to(cr, cx + width * 0.1, h - height * 0.6, cx + width / 2, h - height * 0.5,
                       cx + width / 2, h);
        cairo_close_path(cr);
        Shape(cr, h - height, h, Mix(outer, palette::kWhite, 0.3), outer, 4);
    };
    // Painted from back to front: the two side tongues, the tall middle one, then the small yellow
    // core. The tallest, at 0.98 of 340, has its tip at y = 6.8, which leaves room for its
    // outline.
    tongue(w * 0.28, w * 0.42, h * 0.7, Hex("#ff6a2b"));
    tongue(w * 0.72, w * 0.42, h * 0.75, Hex("#ff6a2b"));
    tongue(w * 0.5, w * 0.6, h * 0.98, Hex("#ff8a2b"));
    tongue(w * 0.5, w * 0.34, h * 0.6, Hex("#ffd23f"));
}

void Smoke(cairo_t* cr, double w, double h) {
    const Rgb grey = Hex("#5b5a66");
    for (auto [x, y, r] : {std::array<double, 3>{0.35, 0.65, 0.28},
                           {0.62, 0.6, 0.3},
                           {0.5, 0.35, 0.3},
                           {0.3, 0.3, 0.2},
                           {0.72, 0.3, 0.2}}) {
        Circle(cr, w * x, h * y, w * r);
        SetColor(cr, kInk, 0.5);
        cairo_set_line_width(cr, 8);
        // The ring is stroked before the fill, which then covers its inner half, so about 4 of the
        // 8 shows. Later puffs also paint over the rings of earlier ones, and the circles read as
        // one cloud.
        cairo_stroke_preserve(cr);
        SetColor(cr, grey, 0.95);
        cairo_fill(cr);
    }
}

// --- the kitchen -------------------------------------------------------------

void CookBackdrop(cairo_t* cr, double w, double h) {
    // Tiles in two soft colours.
    const double s = 60;
    // Row -3 starts at y = -180, above the picture's top, and row 14 ends at exactly 900, the
    // floor line.
    for (int row = -3; row * s < kFloorY; ++row)
        for (int col = 0; col * s < w; ++col) {
            cairo_rectangle(cr, col * s, row * s, s, s);
            // The parity of row plus column picks the colour. Using & keeps the chequer pattern
            // right for the negative rows too.
            SetColor(cr, (row + col) & 1 ? Hex("#f5e6c8") : Hex("#bfe3d8"));
            cairo_fill(cr);
        }
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex("#9fb8ae"));
    // The <= adds the line at the right edge. The vertical and horizontal lines gather in one path
    // and are stroked together after both loops.
    for (double x = 0; x <= w; x += s) {
        cairo_move_to(cr, x, -kExtra);
        cairo_line_to(cr, x, kFloorY);
    }
    for (double y = -3 * s; y <= kFloorY; y += s) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    // A shelf with jars and a round window.
    RoundedRect(cr, 60, 300, 260, 24, 8);
    Shape(cr, 300, 324, palette::kWoodLight, palette::kWoodDark, 4);
    const Rgb jars[] = {Hex("#ff8f6b"), Hex("#8fd16b"), Hex("#ffd15a")};
    for (int i = 0; i < 3; ++i) {
        // The jars are 80 high from y = 220, so they stand on the shelf's top at 300. The last
        // ends at x = 300, inside the shelf's right end at 320.
        RoundedRect(cr, 80 + i * 80, 220, 60, 80, 14);
        Shape(cr, 220, 300, Mix(jars[i], palette::kWhite, 0.3), jars[i], 4);
    }
    Circle(cr, 540, 260, 90);
    Shape(cr, 170, 350, Hex("#9ad4ff"), Hex("#5aa8e8"), 10);
    Glow(cr, 360, 620, 400, Hex("#fff4d6"), 0.4);
    // Counter and floor.
    cairo_rectangle(cr, 0, kFloorY, w, h + kExtra - kFloorY);
    VerticalGradient(cr, kFloorY, h + kExtra, Hex("#c98a5a"), Hex("#7a4a30"));
    cairo_fill(cr);
    // The counter edge straddles the floor line, from 880 to 920, and hides the seam between tiles
    // and floor. The extra 10 at either end keeps its side outlines out of the picture.
    cairo_rectangle(cr, -10, kFloorY - 20, w + 20, 40);
    Shape(cr, kFloorY - 20, kFloorY + 20, palette::kWoodLight, palette::kWoodDark);
}

void CookStove(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 10, 20, w - 20, h - 30, 22);
    Shape(cr, 20, h, Hex("#e8edf3"), Hex("#a9b3c2"));
    cairo_rectangle(cr, 40, 6, w - 80, 22);
    Shape(cr, 6, 28, Hex("#4b4f5e"), Hex("#2c2e38"), 4);
    for (double x : {w * 0.25, w * 0.5, w * 0.75}) {
        Circle(cr, x, h * 0.62, 18);
        FillStroke(cr, Hex("#ff6a5a"), kInk, 4);
    }
    // Painted last so that the blue light also falls on the stove's front, down to y = 150.
    Glow(cr, w / 2, 10, 140, Hex("#4ea3ff"), 0.7);
}

// The inside of the pot's back wall, behind the character.
void CookPotBack(cairo_t* cr, double w, double h) {
    // The inset of 6 leaves room for the outer half of the outline, which is 2.5 wide.
    Ellipse(cr, w / 2, h / 2, w / 2 - 6, h / 2 - 6);
    Shape(cr, 0, h, Hex("#5e6473"), Hex("#8a92a3"));
}

// The pot's front: belly, handles, rim and the broth the character sinks into.
void CookPot(cairo_t* cr, double w, double h) {
    const double rim = 50;
    for (double x : {12.0, w - 12}) {
        // The handles are painted before the belly, which covers their inner parts and makes them
        // look attached behind it.
        Ellipse(cr, x, rim + 40, 22, 30);
        FillStroke(cr, Hex("#4b4f5e"), kInk, kInkW);
    }
    cairo_move_to(cr, 26, rim);
    cairo_line_to(cr, w - 26, rim);
    // Right half of the belly, down to the bottom middle. The next curve mirrors its control
    // points, so a change to one needs the same change in the other.
    cairo_curve_to(cr, w - 20, h - 30, w - 60, h - 8, w / 2, h - 8);
    cairo_curve_to(cr, 60, h - 8, 20, h - 30, 26, rim);
    cairo_close_path(cr);
    Shape(cr, rim, h, Hex("#9aa6b8"), Hex("#5d6779"));
    Shine(cr, 40, rim, w - 80, h - rim - 20, 30, 0.3);
    // Broth at the rim, bubbling.
    Ellipse(cr, w / 2, rim, w / 2 - 24, 28);
    // The broth is painted over the belly to hide its straight top edge. In the 420 wide picture
    // it spans x from 24 to 396 and the belly's edge runs from 26 to 394.
    Shape(cr, rim - 28, rim + 28, Hex("#ffb54d"), Hex("#e07a2b"));
    for (auto [x, r] : {std::pair{0.3, 10.0}, {0.55, 14.0}, {0.72, 8.0}}) {
        Circle(cr, w * x, rim - 2, r);
        FillStroke(cr, Hex("#ffd27a"), kInk, 3);
    }
}

void CookLid(cairo_t* cr, double w, double h) {
    RoundedRect(cr, w / 2 - 34, 4, 68, 36, 14);
    Shape(cr, 4, 40, Hex("#4b4f5e"), Hex("#2c2e38"));
    cairo_move_to(cr, 10, h - 16);
    cairo_curve_to(cr, 30, 30, w - 30, 30, w - 10, h - 16);
    cairo_close_path(cr);
    Shape(cr, 30, h, Hex("#c9d2de"), Hex("#7d889b"));
    // The lip covers the flat lower edge of the dome, so it has to come after it.
    Ellipse(cr, w / 2, h - 16, w / 2 - 6, 10);
    Shape(cr, h - 26, h - 6, Hex("#7d889b"), Hex("#5d6779"), 4);
}

void Splash(cairo_t* cr, double w, double h) {
    const Rgb broth = Hex("#ffb54d");
    for (auto [x, y, r] : {std::array<double, 3>{0.15, 0.55, 16},
                           {0.28, 0.3, 20},
                           {0.42, 0.15, 14},
                           {0.58, 0.18, 18},
                           {0.72, 0.32, 22},
                           {0.86, 0.58, 15},
                           {0.35, 0.62, 12},
                           {0.66, 0.6, 12}}) {
        // Positions are fractions of the picture but radii are fixed, so a larger picture spreads
        // the drops without enlarging them.
        Circle(cr, w * x, h * y, r);
        FillStroke(cr, broth, kInk, 4);
        // A highlight up and to the left. Its far side lies about 0.72 of r from the drop's
        // centre, so it stays inside the drop.
        Circle(cr, w * x - r * 0.3, h * y - r * 0.3, r * 0.3);
        SetColor(cr, palette::kWhite, 0.7);
        cairo_fill(cr);
    }
}

void Steam(cairo_t* cr, double w, double h) {
    for (double x : {0.3, 0.5, 0.7}) {
        cairo_move_to(cr, w * x, h * 0.95);
        // The control points pull to opposite sides by 0.15 of the width, which bends the wisp
        // into an S. The round caps add 11 at either end and still fit: in the 280 high picture
        // the line runs from y = 266 up to 22.4.
        cairo_curve_to(cr, w * (x - 0.15), h * 0.7, w * (x + 0.15), h * 0.45, w * x, h * 0.08);
        SetColor(cr, palette::kWhite, 0.85);
        cairo_set_line_width(cr, 22);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// --- the night field ---------------------------------------------------------

void AlienBackdrop(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, -kExtra, w, h + 2 * kExtra);
    VerticalGradient(cr, -kExtra, kFloorY, Hex("#141a3a"), Hex("#3a3370"));
    cairo_fill(cr);
    Dice dice(26);
    for (int i = 0; i < 110; ++i) {
        Circle(cr, dice.Range(0, w), dice.Range(-kExtra, kFloorY - 100), dice.Range(1.5, 4));
        SetColor(cr, palette::kWhite, dice.Range(0.4, 1.0));
        cairo_fill(cr);
    }
    // The halo comes before the moon's disc, so only the part beyond the disc's radius of 70
    // shows.
    Glow(cr, 560, 170, 160, Hex("#fff2b0"), 0.35);
    Circle(cr, 560, 170, 70);
    Shape(cr, 100, 240, Hex("#fff6cf"), Hex("#f2d98a"));
    for (auto [x, y, r] : {std::array<double, 3>{535, 150, 12}, {585, 195, 9}, {570, 140, 6}}) {
        Circle(cr, x, y, r);
        SetColor(cr, Hex("#e0c271"));
        cairo_fill(cr);
    }
    // Rolling hills, the nearest with the floor on top.
    cairo_move_to(cr, 0, kFloorY - 120);
    cairo_curve_to(cr, 200, kFloorY - 220, 420, kFloorY - 80, w, kFloorY - 170);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    Shape(cr, kFloorY - 220, h, Hex("#2e5a5a"), Hex("#1d3a40"));
    cairo_move_to(cr, 0, kFloorY + 10);
    // The ends are at y = 910 and 920 and the control points at 870, so the near hill is highest
    // around the middle, at about 881, a little above the floor line.
    cairo_curve_to(cr, 240, kFloorY - 30, 480, kFloorY - 30, w, kFloorY + 20);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    Shape(cr, kFloorY - 30, h, Hex("#4f9a5a"), Hex("#23502f"));
    for (int i = 0; i < 30; ++i) {
        // Tufts start 40 below the floor line. Their tips, 14 higher, are at 926 or lower, which
        // keeps them beneath the near hill's edge, at 920 where it is lowest.
        const double x = dice.Range(10, w - 10), y = dice.Range(kFloorY + 40, h + kExtra - 20);
        cairo_move_to(cr, x - 6, y);
        cairo_line_to(cr, x, y - 14);
        cairo_line_to(cr, x + 6, y);
        SetColor(cr, Hex("#6fc07a"), 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void AlienSaucer(cairo_t* cr, double w, double h) {
    // Dome with a little pilot's silhouette.
    Ellipse(cr, w / 2, h * 0.42, w * 0.22, h * 0.3);
    // The dome spans 0.12 to 0.72 of the height and the disc starts at 0.48. The disc is painted
    // later and hides the dome's lower part and the bottom of the pilot.
    Shape(cr, h * 0.12, h * 0.72, Hex("#c8f6ff"), Hex("#6ed0e8"));
    Ellipse(cr, w / 2, h * 0.44, 18, 20);
    SetColor(cr, Hex("#59c26a"));
    cairo_fill(cr);
    for (double dx : {-8.0, 8.0}) {
        Circle(cr, w / 2 + dx, h * 0.42, 5);
        SetColor(cr, kInk);
        cairo_fill(cr);
    }
    // The disc.
    Ellipse(cr, w / 2, h * 0.68, w / 2 - 8, h * 0.2);
    Shape(cr, h * 0.48, h * 0.88, Hex("#d9dee8"), Hex("#8790a6"));
    Ellipse(cr, w / 2, h * 0.8, w * 0.22, h * 0.08);
    Shape(cr, h * 0.72, h * 0.88, Hex("#6b7388"), Hex("#4a5064"), 4);
    const Rgb lights[] = {Hex("#ff6a6a"), Hex("#ffd23f"), Hex("#6affb0"), Hex("#ffd23f"),
                          Hex("#ff6a6a")};
    for (int i = 0; i < 5; ++i) {
        // Runs from 0.18 to 0.82 of the width, so the five lights sit evenly about the middle.
        const double x = w * (0.18 + 0.16 * i);
        Circle(cr, x, h * 0.68, 11);
        FillStroke(cr, lights[i], kInk, 3);
    }
}

// A cone of light, narrow at the saucer (top) and wide at the ground.
void AlienBeam(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.38, 0);
    cairo_line_to(cr, w * 0.62, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 1.0, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 1.0, 0.7, 0.35);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double y = 60; y < h; y += 90) {
        // Half the beam's width at this height: 0.12w at the top and 0.5w at the ground, matching
        // the corners of the cone above. At y = 150 in the 300 by 560 picture it is about 66.5,
        // and 0.9 of that keeps the ring inside the beam.
        const double half = w * (0.12 + 0.38 * y / h);
        Ellipse(cr, w / 2, y, half * 0.9, 8);
        SetColor(cr, palette::kWhite, 0.45);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// --- shared effects ----------------------------------------------------------

void Dust(cairo_t* cr, double w, double h) {
    const Rgb tan = Hex("#d8c3a0");
    for (auto [x, y, r] : {std::array<double, 3>{0.12, 0.7, 0.09},
                           {0.26, 0.55, 0.12},
                           {0.42, 0.62, 0.1},
                           {0.58, 0.62, 0.1},
                           {0.74, 0.55, 0.12},
                           {0.88, 0.7, 0.09}}) {
        // Radii follow the width, not the height. At 440 by 150 the outer puffs reach y = 105 +
        // 39.6 = 144.6, so a flatter picture would cut them off.
        Circle(cr, w * x, h * y, w * r);
        SetColor(cr, kInk, 0.4);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        SetColor(cr, tan);
        cairo_fill(cr);
    }
}

void Stars(cairo_t* cr, double w, double h) {
    for (auto [x, y, r] : {std::array<double, 3>{0.2, 0.6, 26}, {0.5, 0.35, 32}, {0.8, 0.6, 26}}) {
        // In the 220 wide picture the centres are 66 apart across, more than the 26 + 32 = 58 of
        // two neighbouring radii, so the stars do not touch.
        StarPath(cr, w * x, h * y, r, r * 0.45);
        FillStroke(cr, palette::kGold, kInk, 4);
    }
}

// Lays a backdrop out on the reference screen in the middle of its picture.
Painter Backdrop(void (*paint)(cairo_t*, double, double)) {
    // The picture's real height is ignored and the painter gets 1280, the height its layout is
    // made for. Its y = 900 lands at 1040 in the picture, which is 260 below the middle at 780.
    // The painters also use fixed x positions, such as 360 for the middle, so the width has to
    // stay 720.
    return [paint](cairo_t* cr, double w, double) {
        cairo_save(cr);
        cairo_translate(cr, 0, kExtra);
        paint(cr, w, 1280.0);
        cairo_restore(cr);
    };
}

}  // namespace

void BuildDeathSceneAtlas(AtlasBuilder& atlas) {
    // The backdrop height must equal 1280 + 2 * kExtra. Otherwise the painters' fills and the
    // floor line no longer fit the picture.
    atlas.Add("crusher_backdrop", 720, 1560, Backdrop(CrusherBackdrop));
    atlas.Add("crusher_press", 320, 900, CrusherPress);
    atlas.Add("crusher_base", 400, 90, CrusherBase);
    atlas.Add("furnace_backdrop", 720, 1560, Backdrop(FurnaceBackdrop));
    atlas.Add("furnace_body", 440, 520, FurnaceBody);
    atlas.Add("furnace_glow", 200, 130, FurnaceGlow);
    atlas.Add("cook_backdrop", 720, 1560, Backdrop(CookBackdrop));
    atlas.Add("cook_stove", 480, 200, CookStove);
    // The back wall's half-width of 184 nearly matches the 186 of the broth in cook_pot, so the
    // two line up when centred on each other. Resize them together.
    atlas.Add("cook_pot_back", 380, 90, CookPotBack);
    atlas.Add("cook_pot", 420, 260, CookPot);
    atlas.Add("cook_lid", 400, 120, CookLid);
    atlas.Add("alien_backdrop", 720, 1560, Backdrop(AlienBackdrop));
    atlas.Add("alien_saucer", 360, 190, AlienSaucer);
    atlas.Add("alien_beam", 300, 560, AlienBeam);
    atlas.Add("fx_dust", 440, 150, Dust);
    atlas.Add("fx_stars", 220, 90, Stars);
    atlas.Add("fx_flame", 300, 340, Flame);
    atlas.Add("fx_smoke", 240, 220, Smoke);
    atlas.Add("fx_splash", 380, 170, Splash);
    atlas.Add("fx_steam", 280, 280, Steam);
}

}  // namespace art
