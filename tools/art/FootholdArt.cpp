// The "Foothold" atlas: the planks a character hops on, their hazards, the
// pickups floating above them and the small effects played on them.
//
// Plain planks are warm wood with nails; every hazard mixes in metal greys
// and danger red, so a glance tells a safe step from a deadly one.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ArtKit.h"

namespace art {

namespace {

// Draws platforms, hazards, pickups and short effects with Cairo, as painters registered by sprite
// name and size with an AtlasBuilder. The two Build functions at the end are the entry points;
// each painter gets a context and the sprite's width and height. Painters work back to front, so
// later shapes hide the rough ends of earlier ones. The context carries the current path from step
// to step: a helper builds it, a fill keeps it, clipped detail goes inside it, and the ink stroke
// uses it up, so that order matters throughout.
constexpr double kInkWidth = 4.0;  // outline of planks and big shapes
constexpr double kThinInk = 3.0;   // outline of pickups and small parts
constexpr double kPlankRadius = 14.0;

const Rgb kSteelLight = Hex("#e4e8ef");
const Rgb kSteel = Hex("#a9b0bd");
const Rgb kSteelDark = Hex("#646b79");
const Rgb kGrateDark = Hex("#2f2a38");
const Rgb kSlime = Hex("#8fe04e");
const Rgb kSlimeDark = Hex("#3f9a35");
const Rgb kSlimePurple = Hex("#b45ee0");
const Rgb kFlameRed = Hex("#ff4d1f");
const Rgb kFlameOrange = Hex("#ff9526");
const Rgb kFlameYellow = Hex("#ffd83a");
const Rgb kFlameCore = Hex("#fff7c8");
const Rgb kFlameInk = Hex("#7a1c14");

// Scales the three channels alike, so the hue holds while the colour gets darker. Nothing is
// clamped; the factors passed here run from 0.55 to 0.85.
Rgb Darker(Rgb c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

// Strokes the current path and uses it up, because cairo_stroke clears the path, so anything that
// still needs the shape has to run before this. The width, round caps and round joins stay set on
// the context, and a later stroke that sets only its width inherits them.
void Ink(cairo_t* cr, double width, Rgb color = palette::kInk) {
    SetColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Runs draw clipped to the current path, then puts the path back so it can
// still be outlined: Cairo's saved state does not keep the path.
template <typename Draw>
void InsideCurrentPath(cairo_t* cr, Draw&& draw) {
    // The copy is in user-space coordinates, so it has to be appended under the transform it was
    // taken in. That is why cairo_restore comes before cairo_append_path: it undoes whatever draw
    // did to the transform, and lifts the clip as well.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    // Clipping uses up the path, so draw starts with an empty one and can build its own shapes
    // straight away.
    cairo_clip(cr);
    draw();
    cairo_restore(cr);
    // Throws away any path draw built but did not paint; otherwise it would be outlined together
    // with the restored shape.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

// A soft shadow under a plank, so it lifts off any background.
void DropShadow(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The shift right is cancelled by the smaller width, so the shadow ends level with the plank
    // on the right and shows only below. For the standard plank, y 6 and height 46, the plank ends
    // at 52 and the shadow at 55, one unit past the 4-wide outline.
    RoundedRect(cr, x + 2, y + 5, w - 2, h - 2, r);
    SetColor(cr, palette::kInk, 0.22);
    cairo_fill(cr);
}

// A small four-pointed glint.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha = 1.0) {
    // How far the waist of each side sits from the centre. Both control points of a side share
    // that spot, which pulls the curve inward and leaves thin points; with r = 8 the sides bend
    // toward a point 1.76 from the centre on each axis. A larger factor makes a fatter star.
    const double k = r * 0.22;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
}

// A nail head (or rivet) with its glint.
void Nail(cairo_t* cr, double cx, double cy, double r, Rgb body = kSteel) {
    Circle(cr, cx, cy, r);
    // The inner circle of the gradient sits up and to the left of the head, so the light colour
    // gathers there and the body colour is reached at the rim. It lines up with the small white
    // glint added at the end.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, kSteelLight.r, kSteelLight.g, kSteelLight.b);
    cairo_pattern_add_color_stop_rgb(g, 1, body.r, body.g, body.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to a pattern set as its source, so the local one can be
    // dropped here while the source stays valid.
    cairo_pattern_destroy(g);
    Ink(cr, 2.0);
    Circle(cr, cx - r * 0.35, cy - r * 0.35, r * 0.28);
    SetColor(cr, palette::kWhite, 0.9);
    cairo_fill(cr);
}

// --- wood -------------------------------------------------------------------------

struct WoodLook {
    Rgb light;
    Rgb dark;
    // Seeds the Dice in WoodFill that place the grain and knots, so planks with equal colours can
    // still differ.
    unsigned seed;
    int boards = 1;  // planks of two boards show a seam
    int grain = 3;   // grain lines per board
    int knots = 1;
    // Read by WoodPlank only; painters that call WoodFill directly place their own nails.
    bool nails = true;
};

// Long wavy grain lines and knots inside the current clip.
void WoodGrain(cairo_t* cr, double x, double y, double w, double h, const WoodLook& look,
               Dice& dice) {
    // The Dice comes from the caller, so the boards of one plank draw on one running sequence
    // instead of each starting again from the same seed. Adding or reordering a roll shifts the
    // ones that follow it.
    const Rgb line = Darker(look.dark, 0.85);
    for (int i = 0; i < look.grain; ++i) {
        // Spreads the lines evenly down the board with a margin at both ends, then jitters them by
        // up to 2. With three lines on a board 26.68 high the rows fall near 4.7, 12.6 and 20.4
        // before the jitter.
        const double gy = y + h * (i + 0.6) / (look.grain + 0.4) + dice.Range(-2, 2);
        // A start or end up to 10 units outside the board is fine because the caller has clipped
        // to the plank; it makes some lines run off the edge while others stop up to 30 units
        // short.
        const double startX = x + dice.Range(-10, 30);
        const double endX = x + w - dice.Range(-10, 30);
        const double amp = dice.Range(1.0, 3.0);
        const double phase = dice.Range(0, 6.28);
        cairo_move_to(cr, startX, gy);
        const int steps = 8;
        for (int s = 1; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const double px = startX + (endX - startX) * t;
            // Over t from 0 to 1 the angle grows by 7 radians, a little more than one full wave,
            // so a line undulates once along the plank instead of rippling.
            cairo_line_to(cr, px, gy + amp * std::sin(phase + t * 7.0));
        }
        SetColor(cr, line, 0.45);
        cairo_set_line_width(cr, dice.Range(1.6, 2.6));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    for (int k = 0; k < look.knots; ++k) {
        // Knots stay in the middle half of the board's width and the middle third of its height,
        // away from the nails and the seams.
        const double kx = x + dice.Range(w * 0.25, w * 0.75);
        const double ky = y + dice.Range(h * 0.35, h * 0.65);
        const double rx = dice.Range(7, 10);
        for (int ring = 0; ring < 2; ++ring) {
            cairo_save(cr);
            cairo_translate(cr, kx, ky);
            // A unit circle is stretched into a flat ellipse, half as wide for the inner ring. The
            // transform is undone before the stroke because Cairo keeps the path's shape but would
            // apply the scale to the line width, giving an uneven ring.
            cairo_scale(cr, rx * (1.0 - ring * 0.5), 3.6 * (1.0 - ring * 0.45));
            Circle(cr, 0, 0, 1);
            cairo_restore(cr);
            if (ring == 0) {
                SetColor(cr, line, 0.55);
                cairo_set_line_width(cr, 2.0);
                cairo_stroke(cr);
            } else {
                SetColor(cr, line, 0.7);
                cairo_fill(cr);
            }
        }
    }
}

// The wood fill of a plank whose outline is the current path: gradient,
// top face, grain and a darker lower lip. Leaves the path in place.
void WoodFill(cairo_t* cr, double x, double y, double w, double h, const WoodLook& look) {
    // A new Dice per call means the grain depends on the look's seed and not on which planks were
    // painted before.
    Dice dice(look.seed);
    // The box only sets where the gradient and the bands fall; the shape is whatever path the
    // caller left. PaintBrokenSplit relies on this and passes the full 190 width for each half.
    // The caller must have a path ready, and can ink it afterwards.
    VerticalGradient(cr, y, y + h, look.light, look.dark);
    cairo_fill_preserve(cr);
    InsideCurrentPath(cr, [&] {
        // The lit top face, then the shaded lower lip that gives the plank depth.
        cairo_rectangle(cr, x - 4, y - 4, w + 8, h * 0.22 + 4);
        SetColor(cr, Mix(look.light, palette::kWhite, 0.25), 0.55);
        cairo_fill(cr);
        cairo_move_to(cr, x, y + h * 0.22);
        cairo_line_to(cr, x + w, y + h * 0.22);
        SetColor(cr, look.dark, 0.5);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        cairo_rectangle(cr, x - 4, y + h * 0.8, w + 8, h * 0.2 + 4);
        SetColor(cr, Darker(look.dark, 0.8), 0.45);
        cairo_fill(cr);

        const double faceY = y + h * 0.22;
        // The height of the front between top face and lip, shared among the boards. For a plank
        // 46 high that is 26.68, or 13.34 each with two boards. Boards must be at least 1, as it
        // is the divisor.
        const double boardH = (h * 0.8 - h * 0.22) / look.boards;
        for (int b = 0; b < look.boards; ++b) {
            WoodGrain(cr, x, faceY + b * boardH, w, boardH, look, dice);
            // The seam goes on the upper edge of every board but the first, so a single board has
            // none. It is drawn after that board's grain and stays dark on top of it.
            if (b > 0) {
                cairo_move_to(cr, x, faceY + b * boardH);
                cairo_line_to(cr, x + w, faceY + b * boardH);
                SetColor(cr, palette::kInk, 0.6);
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
        }
    });
}

// The standard plank box inside a 200 x 60 sprite.
struct Box {
    // Leaves 5 units free at the left and right and 8 below, room for the outline and the shadow.
    // Painters with other proportions override all four values in the order x, y, w, h.
    double x = 5, y = 6, w = 190, h = 46;
};

void WoodPlank(cairo_t* cr, const WoodLook& look, Box b = {}) {
    // Back to front: the shadow first, then the wood, then the outline, which uses up the path
    // WoodFill kept. The shine and nails build paths of their own and lie over the ink.
    DropShadow(cr, b.x, b.y, b.w, b.h, kPlankRadius);
    RoundedRect(cr, b.x, b.y, b.w, b.h, kPlankRadius);
    WoodFill(cr, b.x, b.y, b.w, b.h, look);
    Ink(cr, kInkWidth);
    Shine(cr, b.x, b.y, b.w, b.h * 0.7, kPlankRadius, 0.35);
    if (look.nails) {
        const double faceTop = b.y + b.h * 0.22;
        const double faceH = b.h * 0.58;
        for (int board = 0; board < look.boards; ++board) {
            // One pair of nails per board, centred on its height. In the standard box a single
            // board puts them at y 29.46, and two boards at 22.79 and 36.13. The 0.22 and 0.58
            // must match the bands in WoodFill or the nails drift off the boards.
            const double ny = faceTop + faceH * (board + 0.5) / look.boards;
            Nail(cr, b.x + 16, ny, 4.2);
            Nail(cr, b.x + b.w - 16, ny, 4.2);
        }
    }
}

// A few leaves sprouting from a plank's end: a living, friendly touch.
void Leaves(cairo_t* cr, double x, double y) {
    const Rgb leafLight = Hex("#8ee25c");
    const Rgb leafDark = Hex("#3c9d3a");
    // Angles count from straight up, clockwise when positive. The leaf is drawn along the positive
    // x axis, and the quarter turn taken off below points it upward, so two leaves lean left and
    // one leans right.
    const double angles[] = {-1.25, -0.35, 1.15};
    const double sizes[] = {12, 11, 13};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angles[i] - M_PI / 2);
        const double s = sizes[i];
        cairo_move_to(cr, 0, 0);
        // The blade starts at the stem and ends at 1.2 times its size, so a leaf of size 12 is
        // 14.4 long. The second curve mirrors the first back to the stem.
        cairo_curve_to(cr, s * 0.4, -s * 0.45, s * 0.9, -s * 0.35, s * 1.2, 0);
        cairo_curve_to(cr, s * 0.9, s * 0.35, s * 0.4, s * 0.45, 0, 0);
        cairo_close_path(cr);
        VerticalGradient(cr, -s * 0.5, s * 0.5, leafLight, leafDark);
        cairo_fill_preserve(cr);
        Ink(cr, 2.5);
        cairo_move_to(cr, s * 0.15, 0);
        cairo_line_to(cr, s * 0.9, 0);
        SetColor(cr, leafDark);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// A rope lashing around a plank at x.
void RopeBand(cairo_t* cr, double x, const Box& b) {
    const Rgb rope = Hex("#efd9a4");
    const Rgb ropeDark = Hex("#b9935a");
    // The band reaches 3 units beyond the plank at the top and the bottom, so it seems to wrap
    // round the wood and not lie on it.
    RoundedRect(cr, x - 7, b.y - 3, 14, b.h + 6, 4);
    VerticalGradient(cr, b.y, b.y + b.h, rope, ropeDark);
    cairo_fill_preserve(cr);
    InsideCurrentPath(cr, [&] {
        // The strands start above the band and run past its sides, so the slanted strokes fill its
        // corners; the clip trims the overshoot. All of them form one path and are stroked once.
        for (double yy = b.y - 6; yy < b.y + b.h + 6; yy += 7) {
            cairo_move_to(cr, x - 8, yy);
            cairo_line_to(cr, x + 8, yy + 6);
        }
        SetColor(cr, ropeDark);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    });
    Ink(cr, 3.0);
}

// --- broken wood ------------------------------------------------------------------

const WoodLook kWeathered = {Hex("#d6b58c"), Hex("#8c6c4e"), 71, 1, 3, 0, false};

// The outline of one plank piece. A side with break points follows them
// (top to bottom); a side without is rounded.
void PiecePath(cairo_t* cr, double x0, double x1, double y, double h,
               const std::vector<std::pair<double, double>>& left,
               const std::vector<std::pair<double, double>>& right) {
    // Goes round clockwise: top edge, right side, bottom edge, left side. Break points hold an
    // absolute x and a y counted from the plank's top. A side that has them ignores its x0 or x1,
    // which is why the callers can pass 0 there.
    const double r = kPlankRadius;
    cairo_new_sub_path(cr);
    if (left.empty())
        cairo_move_to(cr, x0 + r, y);
    else
        cairo_move_to(cr, left.front().first, y + left.front().second);
    if (right.empty()) {
        // cairo_arc draws a straight line from the current point to the start of the arc, which
        // supplies the top edge and the straight part of the side without separate calls.
        cairo_arc(cr, x1 - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x1 - r, y + h - r, r, 0, M_PI / 2);
    } else {
        for (const auto& p : right) cairo_line_to(cr, p.first, y + p.second);
    }
    if (left.empty()) {
        cairo_arc(cr, x0 + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x0 + r, y + r, r, M_PI, 3 * M_PI / 2);
    } else {
        // The right side is followed downward, so the left one has to be walked backward to keep
        // going round. Listing the left points bottom to top would make the outline cross itself.
        for (auto it = left.rbegin(); it != left.rend(); ++it)
            cairo_line_to(cr, it->first, y + it->second);
    }
    cairo_close_path(cr);
}

// A crack: a dark zigzag with a pale lip beside it.
void Crack(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double width) {
    // The pale line goes down first, shifted 1.5 right and down and 0.7 times as wide, and the ink
    // then covers most of it. What remains looks like a lit edge. The list needs at least one
    // point, since the first is read without a check.
    for (int pass = 0; pass < 2; ++pass) {
        const double off = pass == 0 ? 1.5 : 0.0;
        cairo_move_to(cr, pts[0].first + off, pts[0].second + off);
        for (std::size_t i = 1; i < pts.size(); ++i)
            cairo_line_to(cr, pts[i].first + off, pts[i].second + off);
        if (pass == 0) {
            SetColor(cr, Hex("#f3dfbf"), 0.8);
            cairo_set_line_width(cr, width * 0.7);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            Ink(cr, width);
        }
    }
}

// A narrow triangle centred on (x, y), blunt at one end and pointed at the other. The angle is in
// radians and turns the point clockwise from the right.
void Splinter(cairo_t* cr, double x, double y, double len, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -len / 2, -2.5);
    cairo_line_to(cr, len / 2, 0);
    cairo_line_to(cr, -len / 2, 2.5);
    cairo_close_path(cr);
    FillStroke(cr, kWeathered.light, palette::kInk, 2.0);
    cairo_restore(cr);
}

// --- hazard parts -----------------------------------------------------------------

// Diagonal danger stripes across a box: red on ink.
void DangerStripes(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedRect(cr, x, y, w, h, r);
    SetColor(cr, palette::kInk);
    cairo_fill_preserve(cr);
    // The clip uses up the outline, so on return there is no path left; a caller that wants a
    // border has to build the rectangle again, as PaintThorn does.
    cairo_save(cr);
    cairo_clip(cr);
    // Each stripe is 9 wide with a pitch of 18, so red and ink get equal shares. The top edge is
    // shifted by h, which makes the slant 45 degrees at any height. Starting h to the left lets
    // the first stripe reach the top-left corner.
    for (double sx = x - h; sx < x + w + h; sx += 18) {
        cairo_move_to(cr, sx, y + h);
        cairo_line_to(cr, sx + h, y);
        cairo_line_to(cr, sx + h + 9, y);
        cairo_line_to(cr, sx + 9, y + h);
        cairo_close_path(cr);
    }
    SetColor(cr, palette::kDanger);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A metal slab with rounded corners, outlined.
void MetalBox(cairo_t* cr, double x, double y, double w, double h, double r) {
    Blob(cr, x, y, w, h, r, kSteelLight, kSteelDark, palette::kInk, kThinInk);
}

// The flame shape, base at (cx, by), tip h above.
void FlamePath(cairo_t* cr, double cx, double by, double w, double h) {
    // The outline starts and ends at the middle of the base and climbs the left side first. It has
    // a low lick on the left at 0.66 of the height, the main tip just right of centre, and a
    // second lick on the right at 0.8. Everything scales with w and h, so PaintFlame can nest
    // smaller copies.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, by);
    cairo_curve_to(cr, cx - w * 0.62, by, cx - w * 0.62, by - h * 0.42, cx - w * 0.36,
                   by - h * 0.66);
    cairo_curve_to(cr, cx - w * 0.3, by - h * 0.5, cx - w * 0.2, by - h * 0.46, cx - w * 0.16,
                   by - h * 0.5);
    cairo_curve_to(cr, cx - w * 0.22, by - h * 0.72, cx - w * 0.06, by - h * 0.86, cx + w * 0.06,
                   by - h);
    cairo_curve_to(cr, cx + w * 0.1, by - h * 0.82, cx + w * 0.18, by - h * 0.72, cx + w * 0.26,
                   by - h * 0.62);
    cairo_curve_to(cr, cx + w * 0.3, by - h * 0.7, cx + w * 0.34, by - h * 0.76, cx + w * 0.4,
                   by - h * 0.8);
    cairo_curve_to(cr, cx + w * 0.68, by - h * 0.5, cx + w * 0.62, by, cx, by);
    cairo_close_path(cr);
}

// A simple teardrop flame, for small fires (a jetpack's exhaust).
void DropFlame(cairo_t* cr, double cx, double topY, double w, double h) {
    // Hangs downward: topY is the flat edge that meets the nozzle, and the point lies h below it.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w / 2, topY);
    cairo_line_to(cr, cx + w / 2, topY);
    cairo_curve_to(cr, cx + w / 2, topY + h * 0.5, cx + w * 0.1, topY + h * 0.8, cx, topY + h);
    cairo_curve_to(cr, cx - w * 0.1, topY + h * 0.8, cx - w / 2, topY + h * 0.5, cx - w / 2, topY);
    cairo_close_path(cr);
}

// A coil spring seen from the side: a helix from y0 (top) to y1 (bottom),
// its back half in shade behind the front half.
void Coil(cairo_t* cr, double cx, double y0, double y1, double halfW, int turns, double wire) {
    // The vertical radius of each loop as seen from the side. It is taken off both ends of the
    // span, so the loops stay between y0 and y1. PaintSpringPlate asks for 9 to 38 with a half
    // width of 26 and 3 turns: ry is 3.12, the pitch about 7.59, and the wire runs from 12.12 to
    // 34.88.
    const double ry = halfW * 0.12;
    const double pitch = (y1 - y0 - 2 * ry) / turns;
    const int halves = turns * 2;
    // The first pass draws the back halves and the second the front ones, so every front strand
    // covers the back strands it crosses. A single pass down the coil would let some back strands
    // end up on top.
    for (int pass = 0; pass < 2; ++pass) {
        for (int half = 0; half < halves; ++half) {
            // Even halves swing toward the viewer, so they sit lower.
            const bool front = half % 2 == 0;
            if (front != (pass == 1)) continue;
            cairo_new_path(cr);
            const int steps = 16;
            for (int s = 0; s <= steps; ++s) {
                // Half a turn per piece, starting at the right edge. Sine swings x from one side
                // to the other while the cosine term dips the front halves and lifts the back
                // ones; the pitch term moves the wire down steadily, so neighbouring halves meet
                // end to end.
                const double t = M_PI * (half + static_cast<double>(s) / steps) + M_PI / 2;
                const double x = cx + halfW * std::sin(t);
                const double y = y0 + ry + pitch * (t - M_PI / 2) / (2 * M_PI) - ry * std::cos(t);
                if (s == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            SetColor(cr, palette::kInk);
            // The wide ink stroke under the wire leaves a 1.75 border on each side. The path is
            // kept for the steel stroke and, on the front halves, for the thin highlight as well.
            cairo_set_line_width(cr, wire + 3.5);
            cairo_stroke_preserve(cr);
            SetColor(cr, front ? kSteel : kSteelDark);
            cairo_set_line_width(cr, wire);
            cairo_stroke_preserve(cr);
            if (front) {
                SetColor(cr, kSteelLight, 0.9);
                cairo_set_line_width(cr, wire * 0.35);
                cairo_stroke(cr);
            } else {
                cairo_new_path(cr);
            }
        }
    }
}

// --- the sprites ------------------------------------------------------------------

void PaintThorn(cairo_t* cr, double w, double h) {
    (void)h;
    // A lower and thinner plank than the standard box, which leaves the upper 25 units of the
    // sprite for the spikes.
    const Box b{5, 25, 190, 30};
    DropShadow(cr, b.x, b.y, b.w, b.h, 10);
    // Spikes first, so the plank's top edge covers their bases.
    const int count = 9;
    // Nine spikes share the width less 4 units at each end, about 20.2 apiece. Each base is
    // widened by 1 on both sides below, so neighbours overlap and no gap shows between them.
    const double spikeW = (b.w - 8) / count;
    for (int i = 0; i < count; ++i) {
        const double sx = b.x + 4 + i * spikeW;
        const double tipX = sx + spikeW / 2;
        // Heights alternate between 27 and 22. The base lies at y 31, so the tips reach y 4 and y
        // 9, inside the sprite even with the outline.
        const double tall = i % 2 == 0 ? 27.0 : 22.0;
        const double baseY = b.y + 6;
        cairo_move_to(cr, sx - 1, baseY);
        cairo_line_to(cr, tipX, baseY - tall);
        cairo_line_to(cr, sx + spikeW + 1, baseY);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(sx, 0, sx + spikeW, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, kSteelLight.r, kSteelLight.g, kSteelLight.b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, kSteel.r, kSteel.g, kSteel.b);
        cairo_pattern_add_color_stop_rgb(g, 1, kSteelDark.r, kSteelDark.g, kSteelDark.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        // Red tips: the part that hurts.
        InsideCurrentPath(cr, [&] {
            // Colours the upper 45 percent of the spike, 12.15 units of a tall one. The rectangle
            // is wider than the spike and starts above it; the clip gives it the triangle's shape.
            cairo_rectangle(cr, sx - 2, baseY - tall - 2, spikeW + 4, tall * 0.45 + 2);
            SetColor(cr, palette::kDanger);
            cairo_fill(cr);
        });
        Ink(cr, 2.5);
        cairo_move_to(cr, tipX - 1.5, baseY - tall + 7);
        cairo_line_to(cr, sx + 4, baseY - 2);
        SetColor(cr, palette::kWhite, 0.7);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // A dark, scorched plank with a danger band.
    const Rgb top = Hex("#5a4658");
    const Rgb bottom = Hex("#2b2133");
    // No outline yet: the zero width leaves it to the stroke further down, which comes after the
    // danger band so the border is not painted over.
    Blob(cr, b.x, b.y, b.w, b.h, 10, top, bottom, palette::kInk, 0);
    DangerStripes(cr, b.x + 24, b.y + 10, b.w - 48, 12, 4);
    RoundedRect(cr, b.x + 24, b.y + 10, b.w - 48, 12, 4);
    Ink(cr, 2.5);
    RoundedRect(cr, b.x, b.y, b.w, b.h, 10);
    Ink(cr, kInkWidth);
    Shine(cr, b.x, b.y, b.w, b.h * 0.6, 10, 0.22);
    Nail(cr, b.x + 12, b.y + 16, 4.5, kSteelDark);
    Nail(cr, w - b.x - 12, b.y + 16, 4.5, kSteelDark);
}

// The shared break, top to bottom: x is a sprite coordinate, y counts from the plank's top. The
// crack in the whole plank and the torn edges of the split one both come from it, so the plank
// parts where it was cracked. The first and last points overshoot the plank, and each painter
// trims them to its own height.
const std::vector<std::pair<double, double>> kBreakLine = {{100, -2}, {94, 10},  {104, 19},
                                                           {96, 29},  {103, 38}, {98, 48}};

// The whole weathered plank, missing a chip at its top-right corner.
void ChippedPath(cairo_t* cr, const Box& b) {
    // The chip uses fixed x positions from 152 to 184, while its heights and the plank's ends
    // follow the box. It therefore fits a plank ending near x 195; a narrower box would put the
    // chip outside it.
    const double r = kPlankRadius;
    const double x1 = b.x + b.w, y1 = b.y + b.h;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, b.x + r, b.y);
    cairo_line_to(cr, 152, b.y);
    cairo_line_to(cr, 158, b.y + 9);
    cairo_line_to(cr, 166, b.y + 5);
    cairo_line_to(cr, 175, b.y + 15);
    cairo_line_to(cr, 184, b.y + 11);
    cairo_line_to(cr, x1, b.y + 21);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, b.x + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void PaintBrokenWhole(cairo_t* cr, double w, double h) {
    (void)w;
    (void)h;
    const Box b;
    const double r = kPlankRadius;
    // The shadow uses the chipped outline itself, moved by (2, 5). The plain rounded shadow from
    // DropShadow would show through the missing corner.
    cairo_save(cr);
    cairo_translate(cr, 2, 5);
    ChippedPath(cr, b);
    SetColor(cr, palette::kInk, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    ChippedPath(cr, b);
    WoodFill(cr, b.x, b.y, b.w, b.h, kWeathered);
    Ink(cr, kInkWidth);
    // The shine stops at x 145, short of the chip that begins at 152, so no gloss floats over the
    // missing wood.
    Shine(cr, b.x, b.y, 140, b.h * 0.7, r, 0.3);
    // The crack that will split it, and a smaller one near the end.
    std::vector<std::pair<double, double>> crack;
    // Leaves out the last break point and lifts the first from -2 to the top edge. The crack then
    // runs from y 6 to y 44 on a plank that ends at 52: it is open at the top but has not gone
    // through.
    for (std::size_t i = 0; i + 1 < kBreakLine.size(); ++i)
        crack.push_back({kBreakLine[i].first, b.y + std::max(0.0, kBreakLine[i].second)});
    Crack(cr, crack, 3.0);
    // This branch and the next one start exactly on points of the main crack, the second and the
    // third, so they have to move along when the break line changes.
    Crack(cr, {{94, b.y + 10}, {84, b.y + 16}, {76, b.y + 14}}, 2.2);
    Crack(cr, {{104, b.y + 19}, {116, b.y + 25}}, 2.2);
    Crack(cr, {{40, b.y + 12}, {48, b.y + 21}, {43, b.y + 30}}, 2.2);
    Nail(cr, b.x + 16, b.y + 24, 4.0, kSteelDark);
    // A bent nail, popped half out.
    cairo_move_to(cr, 172, b.y + 32);
    cairo_line_to(cr, 176, b.y + 24);
    cairo_line_to(cr, 183, b.y + 21);
    SetColor(cr, palette::kInk);
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Ink 5 wide under steel 2.4 wide gives the bent shaft a 1.3 border on each side. The path is
    // kept so both strokes follow the same bend.
    cairo_stroke_preserve(cr);
    SetColor(cr, kSteel);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

void PaintBrokenSplit(cairo_t* cr, double w, double h) {
    (void)w;
    (void)h;
    // Set higher and slightly thinner than the whole plank, because the inner ends drop when the
    // halves turn. The lower inner corner of the left half lands near y 55, still inside the
    // 60-high sprite.
    const double y = 2, ph = 44;
    const double gap = 7;
    std::vector<std::pair<double, double>> leftEdge, rightEdge;
    for (const auto& p : kBreakLine) {
        // Clamps the break to the plank's height, turning -2 into 0 and 48 into 44, so the torn
        // side starts and ends exactly on the straight edges.
        const double py = std::min(std::max(p.second, 0.0), ph);
        // Both edges copy the same zigzag, moved 7 units apart to either side, so the halves would
        // fit together again across a gap of 14. At the top the left half ends at 93 and the right
        // one begins at 107.
        leftEdge.push_back({p.first - gap, py});
        rightEdge.push_back({p.first + gap, py});
    }
    // Each half sags away from the break, pivoting on its outer end.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        const double pivotX = side == 0 ? 5 : 195;
        // Moves the pivot to the origin, turns, and moves back, so the outer top corner stays put.
        // Positive angles turn clockwise on screen, which lowers the right end of the left half;
        // the right half needs the opposite sign to sag inward too.
        cairo_translate(cr, pivotX, y);
        cairo_rotate(cr, side == 0 ? 0.11 : -0.11);
        cairo_translate(cr, -pivotX, -y);
        if (side == 0)
            PiecePath(cr, 5, 0, y, ph, {}, leftEdge);
        else
            PiecePath(cr, 0, 195, y, ph, rightEdge, {});
        cairo_save(cr);
        cairo_translate(cr, 2, 5);
        SetColor(cr, palette::kInk, 0.2);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        WoodLook look = kWeathered;
        // Seeds 71 and 72, so the two halves do not start their grain from the same seed.
        look.seed = 71 + static_cast<unsigned>(side);
        // The box covers the full width for both halves, and the clip to the current path keeps
        // only the piece being drawn. The bands of light and shade therefore sit at the same
        // height on both.
        WoodFill(cr, 5, y, 190, ph, look);
        Ink(cr, kInkWidth);
        // Pale torn fibres along the break.
        const auto& edge = side == 0 ? leftEdge : rightEdge;
        for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
            // Shifts the fibres 4 units into the wood: left on the left half, right on the right
            // half. Each stroke starts 3 below one break point and stops 2 above the next, which
            // leaves small gaps at the corners.
            const double dir = side == 0 ? -1 : 1;
            cairo_move_to(cr, edge[i].first + dir * 4, y + edge[i].second + 3);
            cairo_line_to(cr, edge[i + 1].first + dir * 4, y + edge[i + 1].second - 2);
        }
        SetColor(cr, Hex("#f3dfbf"), 0.85);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Nail(cr, side == 0 ? 21 : 179, y + 22, 4.0, kSteelDark);
        cairo_restore(cr);
    }
    // Splinters tumbling out of the gap.
    Splinter(cr, 100, 50, 16, 1.2);
    Splinter(cr, 88, 56, 11, -0.5);
    Splinter(cr, 113, 55, 12, 0.4);
    Splinter(cr, 101, 30, 10, 2.0);
    Circle(cr, 94, 42, 2.4);
    Circle(cr, 108, 44, 2.0);
    Circle(cr, 104, 58, 1.8);
    FillStroke(cr, kWeathered.dark, palette::kInk, 1.5);
}

void PaintFirePlate(cairo_t* cr, double w, double h) {
    (void)h;
    const Box b;
    DropShadow(cr, b.x, b.y, b.w, b.h, 12);
    Blob(cr, b.x, b.y, b.w, b.h, 12, kSteelLight, kSteelDark, palette::kInk, 0);
    // The grate: a dark channel with three glowing burners.
    const double gx = b.x + 22, gy = b.y + 13, gw = b.w - 44, gh = 24;
    RoundedRect(cr, gx, gy, gw, gh, 8);
    SetColor(cr, kGrateDark);
    cairo_fill_preserve(cr);
    InsideCurrentPath(cr, [&] {
        for (int i = 0; i < 3; ++i) {
            // Burners sit at x 40, 100 and 160 in a 200-wide sprite. Each paints a block 60 wide,
            // so the blocks meet edge to edge and no glow is blended twice. The gradient's radius
            // of 30 fades it out just at those edges.
            const double vx = w / 2 + (i - 1) * 60;
            const double vy = gy + gh / 2;
            cairo_pattern_t* g = cairo_pattern_create_radial(vx, vy, 2, vx, vy, 30);
            cairo_pattern_add_color_stop_rgba(g, 0, kFlameCore.r, kFlameCore.g, kFlameCore.b, 1);
            cairo_pattern_add_color_stop_rgba(g, 0.3, kFlameYellow.r, kFlameYellow.g,
                                              kFlameYellow.b, 1);
            cairo_pattern_add_color_stop_rgba(g, 0.65, kFlameRed.r, kFlameRed.g, kFlameRed.b, 0.8);
            cairo_pattern_add_color_stop_rgba(g, 1, kFlameRed.r, kFlameRed.g, kFlameRed.b, 0);
            cairo_set_source(cr, g);
            cairo_rectangle(cr, vx - 30, gy, 60, gh);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        // The bars come after the glow, so the light appears to shine up between them. They
        // overshoot the channel by 2 at both ends and are cut by the clip, which avoids rounded
        // stubs.
        for (double bx = gx + 8; bx < gx + gw; bx += 11) {
            cairo_move_to(cr, bx, gy - 2);
            cairo_line_to(cr, bx, gy + gh + 2);
        }
        SetColor(cr, kGrateDark);
        cairo_set_line_width(cr, 4.0);
        cairo_stroke(cr);
    });
    Ink(cr, 3.0);
    // Danger caps at both ends.
    for (int side = 0; side < 2; ++side) {
        const double cx = side == 0 ? b.x : b.x + b.w - 16;
        // The cap is a plain rectangle clipped to the plate's rounded outline, so it picks up the
        // rounded corners. The clip is undone before the next side, and the plate's outline is
        // built afresh afterwards.
        cairo_save(cr);
        RoundedRect(cr, b.x, b.y, b.w, b.h, 12);
        cairo_clip(cr);
        cairo_rectangle(cr, cx, b.y, 16, b.h);
        VerticalGradient(cr, b.y, b.y + b.h, Mix(palette::kDanger, palette::kWhite, 0.2),
                         Darker(palette::kDanger, 0.7));
        cairo_fill(cr);
        cairo_move_to(cr, side == 0 ? cx + 16 : cx, b.y);
        cairo_line_to(cr, side == 0 ? cx + 16 : cx, b.y + b.h);
        Ink(cr, 3.0);
        cairo_restore(cr);
    }
    // The plate's border goes on after the caps, because they are painted right up to the edge and
    // would cover the inner half of the line.
    RoundedRect(cr, b.x, b.y, b.w, b.h, 12);
    Ink(cr, kInkWidth);
    Shine(cr, b.x, b.y, b.w, b.h * 0.55, 12, 0.4);
    for (int side = 0; side < 2; ++side) {
        // Rivets are centred on the 16-wide danger caps, 8 in from each end.
        const double rx = side == 0 ? b.x + 8 : b.x + b.w - 8;
        Nail(cr, rx, b.y + 12, 2.8);
        Nail(cr, rx, b.y + b.h - 12, 2.8);
    }
}

void PaintFlame(cairo_t* cr, double w, double h) {
    const double cx = w / 2, by = h - 3;
    // Heat glow behind the flame.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, by - 24, 4, cx, by - 24, 32);
    cairo_pattern_add_color_stop_rgba(glow, 0, kFlameOrange.r, kFlameOrange.g, kFlameOrange.b,
                                      0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, kFlameOrange.r, kFlameOrange.g, kFlameOrange.b, 0);
    cairo_set_source(cr, glow);
    // Paints everywhere, not just a circle. That works because the outer colour stop has zero
    // alpha and Cairo extends it beyond the gradient's radius, so the far corners stay clear.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);

    // Three nested flames, each shorter, narrower and with its base a little higher. In the 60 x
    // 80 sprite their tips lie at about y 3, 21 and 39, so the colour steps from red at the rim to
    // near white in the heart.
    FlamePath(cr, cx, by, 48, h - 6);
    VerticalGradient(cr, 0, h, kFlameRed, kFlameOrange);
    cairo_fill_preserve(cr);
    Ink(cr, kThinInk, kFlameInk);
    FlamePath(cr, cx + 1, by - 3, 33, (h - 6) * 0.72);
    VerticalGradient(cr, h * 0.3, h, kFlameOrange, kFlameYellow);
    cairo_fill(cr);
    FlamePath(cr, cx + 1, by - 5, 20, (h - 6) * 0.45);
    VerticalGradient(cr, h * 0.5, h, kFlameYellow, kFlameCore);
    cairo_fill(cr);
    Circle(cr, cx, by - 10, 5);
    SetColor(cr, palette::kWhite, 0.85);
    cairo_fill(cr);
    // Sparks flying off.
    Sparkle(cr, cx - 20, 16, 4, kFlameYellow);
    Sparkle(cr, cx + 19, 28, 3, kFlameYellow);
}

void PaintSignPlate(cairo_t* cr, double w, double h) {
    (void)w;
    (void)h;
    WoodLook look{Hex("#d9a56c"), Hex("#8f5d34"), 41, 1, 2, 0, true};
    const Box b{5, 13, 190, 41};
    // Drawn first and complete, nails included; the folded sign then overlaps its upper edge by 3
    // units and appears to rest on it.
    WoodPlank(cr, look, b);
    // The folded sign lying flat: a thin red-and-white slab on a hinge.
    const double sx = 40, sy = 5, sw = 128, sh = 11;
    RoundedRect(cr, sx, sy, sw, sh, 4);
    SetColor(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    InsideCurrentPath(cr, [&] {
        // Stripes 11 wide on a pitch of 22 keep red and white equal, and the top is moved by the
        // slab's height for a 45-degree slant. The first starts 10 units left of the slab, and the
        // clip trims both ends.
        for (double x = sx - 10; x < sx + sw; x += 22) {
            cairo_move_to(cr, x, sy + sh);
            cairo_line_to(cr, x + sh, sy);
            cairo_line_to(cr, x + sh + 11, sy);
            cairo_line_to(cr, x + 11, sy + sh);
            cairo_close_path(cr);
        }
        SetColor(cr, palette::kDanger);
        cairo_fill(cr);
        cairo_rectangle(cr, sx, sy, sw, 3);
        SetColor(cr, palette::kWhite, 0.45);
        cairo_fill(cr);
    });
    Ink(cr, 3.0);
    // The hinge, where it will flip up.
    MetalBox(cr, sx - 12, sy + 3, 16, 10, 3);
    Nail(cr, sx - 4, sy + 8, 2.6);
    // A warning sticker on the plank's face.
    const double tx = 136, ty = 24;
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, tx + 11, ty + 20);
    cairo_line_to(cr, tx - 11, ty + 20);
    cairo_close_path(cr);
    FillStroke(cr, palette::kGold, palette::kInk, 2.5);
    cairo_move_to(cr, tx, ty + 7);
    cairo_line_to(cr, tx, ty + 13);
    Ink(cr, 2.8);
    Circle(cr, tx, ty + 17, 1.4);
    SetColor(cr, palette::kInk);
    cairo_fill(cr);
}

void PaintSignBoard(cairo_t* cr, double w, double h) {
    (void)h;
    // Two posts down to the hinge on the plank's face.
    for (int side = 0; side < 2; ++side) {
        // The two posts cover x 38 to 48 and 112 to 122, mirrored about the middle of a 160-wide
        // sprite. They start at y 54, behind the board that ends at 61, so their upper ends are
        // hidden once it is drawn.
        const double px = side == 0 ? 38 : w - 48;
        MetalBox(cr, px, 54, 10, 18, 3);
    }
    MetalBox(cr, 26, 66, w - 52, 11, 5);
    Nail(cr, 38, 71.5, 2.8);
    Nail(cr, w - 38, 71.5, 2.8);
    // The board: a danger-striped frame around a white panel.
    const double bx = 5, by = 3, bw = w - 10, bh = 58;
    RoundedRect(cr, bx + 3, by + 5, bw, bh, 12);
    SetColor(cr, palette::kInk, 0.25);
    cairo_fill(cr);
    RoundedRect(cr, bx, by, bw, bh, 12);
    SetColor(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    InsideCurrentPath(cr, [&] {
        // The slant equals the board's height, so the stripes have to start that far to the left
        // to fill the lower corners. They are laid across the whole board; the white panel drawn
        // afterwards covers the middle and leaves a frame 12 wide at the sides and 9 at the top
        // and bottom.
        for (double x = bx - bh; x < bx + bw + bh; x += 24) {
            cairo_move_to(cr, x, by + bh);
            cairo_line_to(cr, x + bh, by);
            cairo_line_to(cr, x + bh + 12, by);
            cairo_line_to(cr, x + 12, by + bh);
            cairo_close_path(cr);
        }
        SetColor(cr, palette::kDanger);
        cairo_fill(cr);
    });
    Ink(cr, kInkWidth);
    const double px = bx + 12, py = by + 9, pw = bw - 24, ph = bh - 18;
    Blob(cr, px, py, pw, ph, 7, palette::kWhite, Hex("#e9e6ee"), palette::kInk, 3.0);
    // A red "no entry" disc with its white bar, flanked by exclamation marks.
    const double cx = w / 2, cy = py + ph / 2;
    Circle(cr, cx, cy, 16);
    VerticalGradient(cr, cy - 16, cy + 16, Mix(palette::kDanger, palette::kWhite, 0.15),
                     Darker(palette::kDanger, 0.75));
    cairo_fill_preserve(cr);
    Ink(cr, 3.0);
    RoundedRect(cr, cx - 11, cy - 4, 22, 8, 3);
    FillStroke(cr, palette::kWhite, palette::kInk, 2.0);
    // The step of 2 visits -1 and 1 only, which mirrors the exclamation marks 44 units from the
    // centre, at x 36 and 124.
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * 44;
        RoundedRect(cr, ex - 5, cy - 15, 10, 19, 4);
        FillStroke(cr, palette::kDanger, palette::kInk, 2.5);
        Circle(cr, ex, cy + 10, 4.5);
        FillStroke(cr, palette::kDanger, palette::kInk, 2.5);
    }
    Shine(cr, bx, by, bw, bh, 12, 0.35);
}

// The slime coat on the sticky plank and the blob that oozes over it share
// these drips: (x, length).
void SlimePath(cairo_t* cr, double x0, double x1, double top, double base,
               const std::vector<std::pair<double, double>>& drips, unsigned seed) {
    // The seed decides only the height of the lumps on top; the ends and drips are fixed by the
    // arguments. Drips have to be listed left to right, at least 18 apart so their flared roots do
    // not cross, and at least 5 long, the radius of the rounded tip.
    Dice dice(seed);
    cairo_new_sub_path(cr);
    // Rounded left end, a lumpy top edge, rounded right end.
    const double e = 5;
    cairo_move_to(cr, x0 + e, base);
    cairo_curve_to(cr, x0 - 1, base, x0 - 1, top + 4, x0 + e, top + 4);
    const int bumps = 9;
    for (int i = 0; i < bumps; ++i) {
        const double ax = x0 + e + (x1 - x0 - 2 * e) * i / bumps;
        const double bx = x0 + e + (x1 - x0 - 2 * e) * (i + 1) / bumps;
        const double lift = dice.Range(3, 7);
        // Both control points are lifted equally, so a lump rises three quarters of the lift: a
        // roll of 4 makes a bump 3 high. Every lump ends at the same level, top + 4, so the next
        // one joins on without a step.
        cairo_curve_to(cr, ax + (bx - ax) * 0.25, top - lift + 4, ax + (bx - ax) * 0.75,
                       top - lift + 4, bx, top + 4);
    }
    cairo_curve_to(cr, x1 + 1, top + 4, x1 + 1, base, x1 - e, base);
    // Drips along the bottom, right to left.
    for (auto it = drips.rbegin(); it != drips.rend(); ++it) {
        const double dx = it->first, len = it->second;
        const double r = 5.0;
        cairo_line_to(cr, dx + r + 4, base);
        cairo_curve_to(cr, dx + r, base, dx + r, base + len - r, dx + r, base + len - r);
        // With y pointing down, the sweep from 0 to pi passes through the lowest point, which
        // closes the tip from right to left, the direction the bottom edge is travelling. The tip
        // ends exactly len below the base.
        cairo_arc(cr, dx, base + len - r, r, 0, M_PI);
        cairo_curve_to(cr, dx - r, base + len - r, dx - r, base, dx - r - 4, base);
    }
    cairo_close_path(cr);
}

void SlimeFill(cairo_t* cr, double top, double bottom, double alpha) {
    // Keeps the path after filling, so the caller can ink the same slime outline.
    VerticalGradient(cr, top, bottom, kSlime, kSlimeDark, alpha);
    cairo_fill_preserve(cr);
}

void Bubble(cairo_t* cr, double x, double y, double r) {
    Circle(cr, x, y, r);
    FillStroke(cr, kSlimePurple, Darker(kSlimePurple, 0.55), 1.8);
    Circle(cr, x - r * 0.35, y - r * 0.35, r * 0.32);
    SetColor(cr, palette::kWhite, 0.9);
    cairo_fill(cr);
}

void PaintStickyPlate(cairo_t* cr, double w, double h) {
    (void)w;
    (void)h;
    WoodLook look{Hex("#c9926a"), Hex("#7d4f3a"), 53, 1, 2, 0, true};
    const Box b{5, 9, 190, 45};
    WoodPlank(cr, look, b);
    // The coat runs from y 7 to a base at y 20, and the longest drip, 24, ends at y 44 on a plank
    // that ends at 54. Wood stays visible beneath each drip, so it still reads as a plank under
    // slime.
    SlimePath(cr, b.x + 4, b.x + b.w - 4, b.y - 2, b.y + 11,
              {{38, 12}, {66, 20}, {104, 9}, {136, 24}, {162, 14}}, 9);
    SlimeFill(cr, b.y, b.y + 30, 1.0);
    Ink(cr, 3.0);
    // Purple blotches soaked into the wood, and bubbles in the slime.
    for (const auto& p : std::vector<std::pair<double, double>>{{48, 40}, {118, 42}, {160, 38}}) {
        cairo_save(cr);
        // The scale flattens a circle into a blotch 14.4 wide and 8 high. It is undone before the
        // fill, as Cairo keeps the finished shape in place.
        cairo_translate(cr, p.first, p.second);
        cairo_scale(cr, 1.8, 1.0);
        Circle(cr, 0, 0, 4);
        cairo_restore(cr);
        SetColor(cr, kSlimePurple, 0.75);
        cairo_fill(cr);
    }
    Bubble(cr, 52, b.y + 4, 4);
    Bubble(cr, 124, b.y + 5, 3.2);
    Bubble(cr, 88, b.y + 2, 2.5);
    cairo_move_to(cr, 20, b.y + 5);
    cairo_line_to(cr, 40, b.y + 4);
    SetColor(cr, palette::kWhite, 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void PaintGoo(cairo_t* cr, double w, double h) {
    (void)h;
    // Its own drip list and seed give it a different outline from the coat on the plank. The
    // longest drip, 16 from a base at 21, ends at y 37, and the outline adds 1.5, which just fits
    // the 40-high sprite.
    SlimePath(cr, 6, w - 6, 5, 21, {{24, 12}, {58, 16}, {96, 10}, {132, 15}, {176, 12}}, 17);
    SlimeFill(cr, 0, 36, 0.96);
    Ink(cr, 3.0, Hex("#1d3b1f"));
    Bubble(cr, 40, 14, 5);
    Bubble(cr, 112, 13, 4);
    Bubble(cr, 150, 16, 3);
    Bubble(cr, 80, 10, 2.6);
    Bubble(cr, 132, 30, 2.6);
    // Two separate strokes in one path: the second cairo_move_to lifts the pen, so both highlights
    // share a single stroke call without being joined.
    cairo_move_to(cr, 18, 11);
    cairo_curve_to(cr, 30, 9.5, 46, 9.5, 58, 10);
    cairo_move_to(cr, 124, 10);
    cairo_line_to(cr, 142, 9.5);
    SetColor(cr, palette::kWhite, 0.75);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void PaintTrampoline(cairo_t* cr, double w, double h) {
    (void)h;
    const Rgb frame = Hex("#3d4f7a");
    const Rgb frameDark = Hex("#222d4a");
    // Legs and base bar.
    for (double lx : {22.0, w - 30.0}) MetalBox(cr, lx, 28, 8, 26, 3);
    Blob(cr, 12, 46, w - 24, 10, 5, frame, frameDark, palette::kInk, kThinInk);
    // Springs between the base bar and the rim.
    for (int i = 0; i < 6; ++i) {
        // Six springs from x 44 to 156, centred on a 200-wide sprite. Each zigzags up in six steps
        // of 3.4 from y 46 to 25.6, ending behind the rim, which spans y 18 to 30 and is drawn
        // later to hide the loose ends.
        const double sx = 44 + i * 22.4;
        cairo_move_to(cr, sx, 46);
        for (int z = 1; z <= 6; ++z) cairo_line_to(cr, sx + (z % 2 == 0 ? -5 : 5), 46 - z * 3.4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, palette::kInk);
        cairo_set_line_width(cr, 5.0);
        cairo_stroke_preserve(cr);
        SetColor(cr, kSteelLight);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    // Red padded rim.
    Blob(cr, 4, 18, w - 8, 12, 6, Mix(palette::kDanger, palette::kWhite, 0.2),
         Darker(palette::kDanger, 0.75), palette::kInk, kInkWidth);
    Shine(cr, 4, 18, w - 8, 12, 6, 0.5);
    // The canvas, bulging upward, with white stripes.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 12, 20);
    // With both control points at y 2 and the ends at 20, the curve peaks at three quarters of the
    // way, y 6.5. The gradient's range of 6 to 20 follows from that.
    cairo_curve_to(cr, 40, 2, w - 40, 2, w - 12, 20);
    cairo_close_path(cr);
    VerticalGradient(cr, 6, 20, Hex("#6fc3ff"), Hex("#2a78d8"));
    cairo_fill_preserve(cr);
    InsideCurrentPath(cr, [&] {
        // The stripes are plain upright bars taller than the canvas; the clip bends their upper
        // ends to the bulge.
        for (double sx = 30; sx < w; sx += 28) {
            cairo_rectangle(cr, sx, 0, 10, 24);
        }
        SetColor(cr, palette::kWhite, 0.85);
        cairo_fill(cr);
    });
    Ink(cr, kThinInk);
    cairo_move_to(cr, 50, 11);
    cairo_curve_to(cr, 70, 7, 100, 6, 120, 7);
    SetColor(cr, palette::kWhite, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void PaintSpringPlate(cairo_t* cr, double w, double h) {
    (void)h;
    WoodLook look{Hex("#e2a964"), Hex("#9a6132"), 67, 1, 2, 0, true};
    const Box b{5, 39, 190, 17};
    // Repeats the steps of WoodPlank by hand because this thin base needs a smaller corner radius
    // and its own nail size and position.
    DropShadow(cr, b.x, b.y, b.w, b.h, 10);
    RoundedRect(cr, b.x, b.y, b.w, b.h, 10);
    WoodFill(cr, b.x, b.y, b.w, b.h, look);
    Ink(cr, kInkWidth);
    Shine(cr, b.x, b.y, b.w, b.h, 10, 0.35);
    Nail(cr, b.x + 14, b.y + 9, 3.4);
    Nail(cr, b.x + b.w - 14, b.y + 9, 3.4);
    // Mount plate, the coil, and the red launch pad on top.
    Coil(cr, w / 2, 9, b.y - 1, 26, 3, 4.2);
    MetalBox(cr, w / 2 - 36, b.y - 5, 72, 8, 3);
    Blob(cr, w / 2 - 50, 2, 100, 11, 5.5, Mix(palette::kDanger, palette::kWhite, 0.25),
         Darker(palette::kDanger, 0.7), palette::kInk, kInkWidth);
    Shine(cr, w / 2 - 50, 2, 100, 11, 5.5, 0.55);
    // Up arrows on the base: this launches you.
    for (int side = -1; side <= 1; side += 2) {
        // The arrows stand at x 42 and 158, outside the mount plate, which covers 64 to 136.
        const double ax = w / 2 + side * 58, ay = b.y + 1;
        cairo_move_to(cr, ax - 7, ay + 12);
        cairo_line_to(cr, ax, ay + 4);
        cairo_line_to(cr, ax + 7, ay + 12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, palette::kInk);
        cairo_set_line_width(cr, 6.0);
        cairo_stroke_preserve(cr);
        SetColor(cr, palette::kGold);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
    }
}

void PaintCoin(cairo_t* cr, double w, double h) {
    // The centre is raised by 2 to make room for the edge disc below. In an 80-high sprite the
    // face spans y 6 to 70 and the edge reaches 75, before the outline.
    const double cx = w / 2, cy = h / 2 - 2, r = 32;
    // The coin's edge, seen a little from below.
    Circle(cr, cx, cy + 5, r);
    FillStroke(cr, Darker(palette::kGoldDark, 0.85), palette::kInk, kThinInk + 0.5);
    Circle(cr, cx, cy, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0.5, palette::kGold.r, palette::kGold.g, palette::kGold.b);
    cairo_pattern_add_color_stop_rgb(g, 1, palette::kGoldDark.r, palette::kGoldDark.g,
                                     palette::kGoldDark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Ink(cr, kThinInk + 0.5);
    // Inner rim: a dark groove with a bright lip.
    Circle(cr, cx, cy, r - 7);
    SetColor(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    Circle(cr, cx + 1, cy + 1.5, r - 5);
    SetColor(cr, Hex("#fff1a8"), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Embossed star.
    StarPath(cr, cx + 1.5, cy + 2, 16, 7);
    SetColor(cr, palette::kGoldDark);
    cairo_fill(cr);
    StarPath(cr, cx, cy, 16, 7);
    VerticalGradient(cr, cy - 16, cy + 14, Hex("#fff6c4"), palette::kGold);
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(palette::kGoldDark, 0.8));
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Glossy highlight on the upper left.
    cairo_new_path(cr);
    // Angles grow clockwise on screen, with pi at the left and 1.5 pi at the top, so this arc hugs
    // the upper-left rim. The path is emptied first, because an arc would otherwise be joined to
    // any current point by a line.
    cairo_arc(cr, cx, cy, r - 3, M_PI * 1.05, M_PI * 1.45);
    SetColor(cr, palette::kWhite, 0.85);
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Sparkle(cr, cx + 24, cy - 24, 8, palette::kWhite);
}

void PaintJetpack(cairo_t* cr, double w, double h) {
    (void)h;
    const Rgb red = Hex("#ff6b5b");
    const Rgb redDark = Hex("#c42a3c");
    const double tankW = 22, tankY = 8, tankH = 46;
    // Tanks cover x 10 to 32 and 48 to 70 in an 80-wide sprite, mirrored about its middle. The gap
    // of 16 between them is exactly the width of the round window.
    const double tankX[2] = {w / 2 - 30, w / 2 + 8};
    // Exhaust flames under the nozzles.
    for (double tx : tankX) {
        const double fx = tx + tankW / 2;
        // The flames start at y 58, behind the nozzles that reach down to 60, and the tanks later
        // cover the nozzles' upper ends. This order, flames, fins, nozzles, plate, tanks, hides
        // every joint.
        DropFlame(cr, fx, 58, 14, 20);
        VerticalGradient(cr, 58, 78, kFlameOrange, kFlameRed);
        cairo_fill_preserve(cr);
        Ink(cr, 2.5, kFlameInk);
        DropFlame(cr, fx, 58, 8, 12);
        VerticalGradient(cr, 58, 70, kFlameCore, kFlameYellow);
        cairo_fill(cr);
    }
    // Fins.
    for (int i = 0; i < 2; ++i) {
        // Mirrors the fin: it leans outward from the left edge of the left tank and from the right
        // edge of the right one.
        const double side = i == 0 ? -1 : 1;
        const double ex = i == 0 ? tankX[0] : tankX[1] + tankW;
        cairo_move_to(cr, ex, 36);
        cairo_line_to(cr, ex + side * 9, 50);
        cairo_line_to(cr, ex + side * 9, 58);
        cairo_line_to(cr, ex, 52);
        cairo_close_path(cr);
        FillStroke(cr, palette::kUiBlue, palette::kInk, 2.5);
    }
    // Nozzles.
    for (double tx : tankX) {
        cairo_move_to(cr, tx + 4, 52);
        cairo_line_to(cr, tx + tankW - 4, 52);
        cairo_line_to(cr, tx + tankW - 1, 60);
        cairo_line_to(cr, tx + 1, 60);
        cairo_close_path(cr);
        VerticalGradient(cr, 52, 60, kSteel, kSteelDark);
        cairo_fill_preserve(cr);
        Ink(cr, 2.5);
    }
    // The back plate between the tanks.
    MetalBox(cr, w / 2 - 12, 16, 24, 32, 6);
    // Tanks: rounded rockets with white bands.
    for (double tx : tankX) {
        RoundedRect(cr, tx, tankY, tankW, tankH, tankW / 2);
        VerticalGradient(cr, tankY, tankY + tankH, red, redDark);
        cairo_fill_preserve(cr);
        InsideCurrentPath(cr, [&] {
            cairo_rectangle(cr, tx, tankY + 26, tankW, 7);
            SetColor(cr, palette::kWhite);
            cairo_fill(cr);
            // Shades the right 38 percent of the tank with faint ink, over the red and the white
            // band alike. The rectangle reaches past the tank and is cut by the clip.
            cairo_rectangle(cr, tx + tankW * 0.62, tankY, tankW, tankH);
            SetColor(cr, palette::kInk, 0.12);
            cairo_fill(cr);
        });
        Ink(cr, kThinInk);
        RoundedRect(cr, tx + 4, tankY + 4, 5, 18, 2.5);
        SetColor(cr, palette::kWhite, 0.75);
        cairo_fill(cr);
    }
    // A round window with a star in the middle.
    Circle(cr, w / 2, 28, 8);
    FillStroke(cr, Hex("#8fd8ff"), palette::kInk, 2.5);
    StarPath(cr, w / 2, 28.5, 5.5, 2.5);
    SetColor(cr, palette::kGold);
    cairo_fill(cr);
    Sparkle(cr, w - 8, 10, 6, palette::kWhite);
}

void PaintMagnet(cairo_t* cr, double w, double h) {
    const double cx = w / 2 - 2, cy = h / 2 - 5;
    // Pull lines off the open poles.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The magnet is drawn upright around its own origin and tilted about 32 degrees
    // counter-clockwise as a whole, so its open end faces down and to the right. The sparkles
    // after the restore are not tilted.
    cairo_rotate(cr, -0.55);
    const double ro = 24, ri = 10, top = -9, leg = 14, tip = 10;
    for (int side = -1; side <= 1; side += 2) {
        const double lx = side * (ro + ri) / 2;
        for (int k = -1; k <= 1; ++k) {
            // Three lines per pole, beginning 5 units beyond its end and fanning out from 6 to 8.5
            // apart. The outer two are 2 units shorter than the middle one, which rounds off the
            // fan.
            cairo_move_to(cr, lx + k * 6, leg + tip + 5);
            cairo_line_to(cr, lx + k * 8.5, leg + tip + 11 - std::abs(k) * 2);
        }
        SetColor(cr, palette::kGold);
        cairo_set_line_width(cr, 3.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The horseshoe: an arch with two legs.
    auto shoe = [&](double bottom) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, top, ro, M_PI, 2 * M_PI);
        cairo_line_to(cr, ro, bottom);
        cairo_line_to(cr, ri, bottom);
        cairo_line_to(cr, ri, top);
        // The inner arch has to go back over the top from right to left, hence the negative
        // direction. A plain cairo_arc between these angles would sweep through the bottom and
        // spoil the horseshoe.
        cairo_arc_negative(cr, 0, top, ri, 2 * M_PI, M_PI);
        cairo_line_to(cr, -ri, bottom);
        cairo_line_to(cr, -ro, bottom);
        cairo_close_path(cr);
    };
    shoe(leg + tip);
    VerticalGradient(cr, top - ro, leg, Hex("#ff6a5e"), Hex("#c21f33"));
    cairo_fill_preserve(cr);
    // Silver poles.
    InsideCurrentPath(cr, [&] {
        // One wide rectangle and one line serve both poles: the clip removes the part in the gap
        // between the legs and whatever overshoots the ends.
        cairo_rectangle(cr, -ro - 4, leg, 2 * ro + 8, tip + 4);
        VerticalGradient(cr, leg, leg + tip, kSteelLight, kSteel);
        cairo_fill(cr);
        cairo_move_to(cr, -ro, leg);
        cairo_line_to(cr, ro, leg);
        SetColor(cr, palette::kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    Ink(cr, kThinInk + 0.5);
    // Gloss along the arch.
    cairo_new_path(cr);
    cairo_arc(cr, 0, top, (ro + ri) / 2 + 2, M_PI * 1.1, M_PI * 1.55);
    SetColor(cr, palette::kWhite, 0.7);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    Sparkle(cr, 14, 16, 6, palette::kWhite);
    Sparkle(cr, 53, 56, 5, palette::kWhite);
    Sparkle(cr, w - 9, h - 13, 5, palette::kGold);
}

void PaintCoinBurst(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 40);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.75, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, palette::kGold.r, palette::kGold.g, palette::kGold.b,
                                      0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // Rays, long and short in turn.
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart and turned by 0.13 radians. Even ones reach 56 from the
        // centre and odd ones 42; in a sprite 120 wide the longest tips stay 4 units inside the
        // edge.
        const double a = i * M_PI / 6 + 0.13;
        const double r0 = 20, r1 = i % 2 == 0 ? 56 : 42;
        const double spread = i % 2 == 0 ? 0.12 : 0.09;
        cairo_move_to(cr, cx + r0 * std::cos(a - spread), cy + r0 * std::sin(a - spread));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        cairo_line_to(cr, cx + r0 * std::cos(a + spread), cy + r0 * std::sin(a + spread));
        cairo_close_path(cr);
        SetColor(cr, palette::kGold, 0.8);
        cairo_fill(cr);
    }
    // The ring.
    Circle(cr, cx, cy, 36);
    SetColor(cr, palette::kGoldDark, 0.6);
    cairo_set_line_width(cr, 7.0);
    cairo_stroke(cr);
    Circle(cr, cx, cy, 36);
    SetColor(cr, Hex("#fff2a0"), 0.95);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Stars and glints thrown outward.
    Dice dice(31);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + 0.5;
        // The distance plus the star's radius of 7 stays at 57 or below, so no star touches the
        // edge 60 units from the centre.
        const double r = dice.Range(44, 50);
        const double sx = cx + r * std::cos(a), sy = cy + r * std::sin(a);
        StarPath(cr, sx, sy, 7, 3);
        FillStroke(cr, palette::kGold, palette::kGoldDark, 1.5);
        StarPath(cr, sx, sy, 3.5, 1.5);
        SetColor(cr, palette::kWhite, 0.9);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        // Offset by 0.55 radians from the stars, about half their spacing, so the glints fall
        // between them. At 26 to 32 from the centre they sit inside the ring of radius 36.
        const double a = i * M_PI / 3 + 1.05;
        const double r = dice.Range(26, 32);
        Sparkle(cr, cx + r * std::cos(a), cy + r * std::sin(a), dice.Range(4, 6), palette::kWhite,
                0.95);
    }
    Sparkle(cr, cx, cy, 14, palette::kWhite, 0.9);
}

void PaintLanding(cairo_t* cr, double w, double h) {
    const Rgb puffLight = Hex("#fffaf0");
    const Rgb puffDark = Hex("#e6d6ba");
    const Rgb puffEdge = Hex("#bfa985");
    struct Puff {
        double x, y, r;
    };
    // Bigger puffs at the plank's ends, where the dust is pushed out.
    std::vector<Puff> puffs;
    for (int side = 0; side < 2; ++side) {
        // One list serves both ends: the left puffs count from x 0 to the right and the right ones
        // from w to the left. A puff at 20 gives x 20 and, in a 240-wide sprite, x 220.
        const double s = side == 0 ? 1 : -1;
        const double ox = side == 0 ? 0 : w;
        for (const Puff& p : {Puff{20, 32, 14}, Puff{40, 26, 17}, Puff{62, 33, 12}, Puff{9, 38, 9},
                              Puff{80, 38, 8}})
            puffs.push_back({ox + s * p.x, p.y, p.r});
    }
    for (const Puff& p : {Puff{w / 2 - 34, 42, 6}, Puff{w / 2 + 30, 41, 7}, Puff{w / 2 - 4, 44, 4}})
        puffs.push_back(p);
    // One union of puffs with a single soft outline, then faded as a whole.
    cairo_push_group(cr);
    // All outlines are stroked before any puff is filled. The fills then cover every line that
    // runs inside a neighbour as well as the inner half of the stroke, leaving one outline, 2.5
    // wide, around the whole cloud.
    for (const Puff& p : puffs) Circle(cr, p.x, p.y, p.r);
    SetColor(cr, puffEdge);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    for (const Puff& p : puffs) Circle(cr, p.x, p.y, p.r);
    VerticalGradient(cr, 8, h, puffLight, puffDark);
    cairo_fill(cr);
    for (const Puff& p : puffs) Circle(cr, p.x - p.r * 0.3, p.y - p.r * 0.35, p.r * 0.38);
    SetColor(cr, palette::kWhite, 0.8);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.82);
    // Specks kicked up.
    Dice dice(23);
    for (int i = 0; i < 8; ++i) {
        // Alternates right and left, so four specks land on each side, at least 60 units from the
        // middle.
        const double side = i % 2 == 0 ? 1 : -1;
        const double x = w / 2 + side * dice.Range(60, 112);
        Circle(cr, x, dice.Range(5, 14), dice.Range(1.5, 3));
        SetColor(cr, puffDark, 0.85);
        cairo_fill(cr);
    }
}

// --- the colour-blind-safe look ---------------------------------------------------
//
// Each hazard's twin "<sprite>_CB" says what it is by its silhouette and
// pattern, drawn with a heavy black outline; its colours differ in lightness
// and on the blue-yellow axis, which red-green colour blindness keeps.

constexpr double kCbInk = 6.0;
const Rgb kCbBlack = Hex("#111111");
const Rgb kCbWhite = Hex("#ffffff");
const Rgb kCbYellow = Hex("#ffd21f");
const Rgb kCbOrange = Hex("#ff9a1a");
const Rgb kCbNavy = Hex("#1f3f99");
const Rgb kCbSky = Hex("#8fd3ff");
const Rgb kCbPaper = Hex("#efe6d2");

void CbInk(cairo_t* cr, double width = kCbInk) { Ink(cr, width, kCbBlack); }

// Thorns: a charcoal slab under a row of white, black-edged teeth.
void PaintThornCb(cairo_t* cr, double w, double h) {
    (void)h;
    const Box b{6, 30, 188, 25};
    const int count = 7;
    // Seven teeth of about 25.7, fewer and wider than the nine spikes of PaintThorn, and all the
    // same height. Their bases end 4 units inside the slab, which is painted afterwards and covers
    // them.
    const double tooth = (b.w - 8) / count;
    for (int i = 0; i < count; ++i) {
        const double sx = b.x + 4 + i * tooth;
        cairo_move_to(cr, sx, b.y + 4);
        cairo_line_to(cr, sx + tooth / 2, 4);
        cairo_line_to(cr, sx + tooth, b.y + 4);
        cairo_close_path(cr);
        SetColor(cr, kCbWhite);
        cairo_fill_preserve(cr);
        CbInk(cr, 4.5);
    }
    RoundedRect(cr, b.x, b.y, b.w, b.h, 6);
    SetColor(cr, Hex("#1c1c20"));
    cairo_fill_preserve(cr);
    CbInk(cr);
    // Small white teeth along the slab too, so a crop of the plank alone
    // still reads as thorns.
    for (double x = b.x + 16; x < w - 16; x += 24) {
        cairo_move_to(cr, x - 7, b.y + b.h - 6);
        cairo_line_to(cr, x, b.y + 7);
        cairo_line_to(cr, x + 7, b.y + b.h - 6);
        cairo_close_path(cr);
        SetColor(cr, Hex("#bfbfc4"));
        cairo_fill(cr);
    }
}

// A zig-zag top edge from x0 to x1 at y (teeth `tall` high), down to bottom.
void ZigZagPlankPath(cairo_t* cr, double x0, double x1, double y, double bottom, double tall,
                     int teeth) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, bottom - 6);
    cairo_line_to(cr, x0, y + tall);
    // Two steps per tooth, up and down. Odd steps land on a peak at y and even ones in a valley at
    // y + tall, so the edge begins and ends in a valley and meets the straight sides there. With 9
    // teeth from 6 to 194 a step is about 10.4.
    const double step = (x1 - x0) / (teeth * 2);
    for (int i = 1; i <= teeth * 2; ++i) cairo_line_to(cr, x0 + i * step, i % 2 ? y : y + tall);
    cairo_line_to(cr, x1, bottom - 6);
    cairo_line_to(cr, x1 - 6, bottom);
    cairo_line_to(cr, x0 + 6, bottom);
    cairo_close_path(cr);
}

// A flame glyph: a bold outlined flame with a hollow heart.
void CbFlameGlyph(cairo_t* cr, double cx, double by, double gw, double gh, Rgb fill) {
    FlamePath(cr, cx, by, gw, gh);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    CbInk(cr, 4.0);
    // The heart is the same flame at 42 percent of the width and 45 percent of the height, raised
    // by 3 so a band of the fill colour stays visible under it.
    FlamePath(cr, cx + 1, by - 3, gw * 0.42, gh * 0.45);
    SetColor(cr, kCbBlack);
    cairo_fill(cr);
}

// Fire: an orange slab with a bold saw-tooth top and black flame glyphs.
void PaintFirePlateCb(cairo_t* cr, double w, double h) {
    (void)h;
    ZigZagPlankPath(cr, 6, w - 6, 8, 54, 12, 9);
    VerticalGradient(cr, 8, 54, kCbYellow, kCbOrange);
    cairo_fill_preserve(cr);
    CbInk(cr);
    // Three glyphs at x 42, 100 and 158. Their fill is white; the black comes from the rim and the
    // heart.
    for (int i = -1; i <= 1; ++i) CbFlameGlyph(cr, w / 2 + i * 58, 51, 32, 34, kCbWhite);
}

// The flame over a fire plank: yellow with a heavy zig-zag black rim.
void PaintFlameCb(cairo_t* cr, double w, double h) {
    const double cx = w / 2, by = h - 4;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 22, by);
    // Offsets from the middle of the base, clockwise from the lower left, with negative y pointing
    // up. The highest point lies 72 above the base, at y 4 in an 80-high sprite, which leaves room
    // for the 5-wide rim.
    const double pts[][2] = {{-26, -22}, {-16, -16}, {-20, -44}, {-6, -32}, {0, -72},
                             {8, -36},   {20, -50},  {16, -18}, {26, -24}, {22, 0}};
    for (const auto& p : pts) cairo_line_to(cr, cx + p[0], by + p[1]);
    cairo_close_path(cr);
    SetColor(cr, kCbYellow);
    cairo_fill_preserve(cr);
    CbInk(cr, 5.0);
    CbFlameGlyph(cr, cx, by - 4, 20, 28, kCbWhite);
}

// Breaking planks: pale paper-white wood under black crack hatching, with a
// dashed rim that says it will not hold.
// Short hatch strokes along a crack, from x0 to x1: sparse, so the plank
// keeps clear paper either side and its outline reads.
void CbHatching(cairo_t* cr, double x0, double x1, double y0, double y1) {
    // x0 and x1 bound the feet of the strokes; the tops lean right by half the height. From 70 to
    // 124 that makes six strokes, and with a height of 30 the last one ends at x 130. Callers clip
    // to the plank first, as nothing here stops the lean from crossing an edge.
    for (double x = x0; x < x1; x += 9) {
        cairo_move_to(cr, x, y1);
        cairo_line_to(cr, x + (y1 - y0) * 0.5, y0);
    }
    SetColor(cr, kCbBlack, 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void CbDashedRim(cairo_t* cr) {
    const double dash[] = {12.0, 8.0};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetColor(cr, kCbBlack);
    cairo_set_line_width(cr, kCbInk);
    cairo_stroke(cr);
    // Turns dashing off again, since it stays set on the context; the crack that
    // PaintBrokenWholeCb draws next would otherwise come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void CbBigCrack(cairo_t* cr, double y0, double y1) {
    // The x positions are fixed around the middle of a 200-wide sprite, and the heights are shares
    // of the span. Between y 6 and 52 the bends fall at 19.8 and 31.3.
    cairo_move_to(cr, 100, y0);
    cairo_line_to(cr, 90, y0 + (y1 - y0) * 0.3);
    cairo_line_to(cr, 110, y0 + (y1 - y0) * 0.55);
    cairo_line_to(cr, 94, y1);
    CbInk(cr, 5.0);
}

void PaintBrokenWholeCb(cairo_t* cr, double w, double h) {
    (void)w;
    (void)h;
    const Box b;
    RoundedRect(cr, b.x, b.y, b.w, b.h, 6);
    SetColor(cr, kCbPaper);
    cairo_fill_preserve(cr);
    // The hatching runs inside the plank's path, which comes back afterwards for the dashed rim.
    // The crack goes last so it lies over both.
    InsideCurrentPath(cr, [&] { CbHatching(cr, 70, 124, b.y + 8, b.y + b.h - 8); });
    CbDashedRim(cr);
    CbBigCrack(cr, b.y, b.y + b.h);
}

void PaintBrokenSplitCb(cairo_t* cr, double w, double h) {
    (void)w;
    (void)h;
    const Box b;
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        // Turns each half about its outer top corner, as PaintBrokenSplit does, so the inner ends
        // drop by opposite angles.
        const double pivotX = side == 0 ? b.x : b.x + b.w;
        cairo_translate(cr, pivotX, b.y);
        cairo_rotate(cr, side == 0 ? 0.12 : -0.12);
        cairo_translate(cr, -pivotX, -b.y);
        const double x0 = side == 0 ? b.x : 108, x1 = side == 0 ? 92 : b.x + b.w;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0, b.y);
        cairo_line_to(cr, x1, b.y);
        cairo_line_to(cr, x1 + (side == 0 ? -8 : 8), b.y + b.h * 0.5);
        cairo_line_to(cr, x1, b.y + b.h);
        cairo_line_to(cr, x0, b.y + b.h);
        cairo_close_path(cr);
        SetColor(cr, kCbPaper);
        cairo_fill_preserve(cr);
        InsideCurrentPath(cr, [&] {
            // Hatches the 30 units next to the break on either half: x 62 to 92 on the left and
            // 108 to 138 on the right.
            CbHatching(cr, side == 0 ? x1 - 30 : x0, side == 0 ? x1 : x0 + 30, b.y + 8,
                       b.y + b.h - 8);
        });
        CbDashedRim(cr);
        cairo_restore(cr);
    }
}

// A warning triangle with its exclamation mark.
void CbWarningTriangle(cairo_t* cr, double cx, double top, double size, Rgb fill) {
    cairo_move_to(cr, cx, top);
    // Half the base is 0.58 of the height, close to an equilateral triangle. Every part of the
    // mark scales with size, so one function serves the 52-high sign on the plank and the 70-high
    // one on the post.
    cairo_line_to(cr, cx + size * 0.58, top + size);
    cairo_line_to(cr, cx - size * 0.58, top + size);
    cairo_close_path(cr);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    CbInk(cr, 4.5);
    RoundedRect(cr, cx - size * 0.07, top + size * 0.3, size * 0.14, size * 0.4, size * 0.05);
    SetColor(cr, kCbBlack);
    cairo_fill(cr);
    // The dot needs no colour of its own: the fill of the bar clears the path but leaves black as
    // the source.
    Circle(cr, cx, top + size * 0.83, size * 0.08);
    cairo_fill(cr);
}

// Signs: a navy slab carrying a big white warning triangle, square-ended.
void PaintSignPlateCb(cairo_t* cr, double w, double h) {
    (void)h;
    const Box b{6, 14, 188, 40};
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    SetColor(cr, kCbNavy);
    cairo_fill_preserve(cr);
    CbInk(cr);
    // White bars either side, like the sign's hinges.
    for (double x : {b.x + 14, b.x + b.w - 34}) {
        cairo_rectangle(cr, x, b.y + 12, 20, 16);
        SetColor(cr, kCbWhite);
        cairo_fill_preserve(cr);
        CbInk(cr, 3.0);
    }
    // The triangle rises 12 units above the slab and ends level with its lower edge at y 54, so it
    // breaks the outline and changes the silhouette.
    CbWarningTriangle(cr, w / 2, 2, 52, kCbWhite);
}

// The sign up: a big yellow warning triangle on a black post.
void PaintSignBoardCb(cairo_t* cr, double w, double h) {
    // The post begins at y 66, and the triangle, drawn next, reaches down to 75, so the joint is
    // hidden.
    cairo_rectangle(cr, w / 2 - 7, h - 34, 14, 30);
    SetColor(cr, kCbBlack);
    cairo_fill(cr);
    CbWarningTriangle(cr, w / 2, 5, 70, kCbYellow);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = w / 2 + side * 58;
        RoundedRect(cr, ex - 6, 20, 12, 34, 4);
        SetColor(cr, kCbWhite);
        cairo_fill_preserve(cr);
        CbInk(cr, 4.0);
        Circle(cr, ex, 66, 6);
        SetColor(cr, kCbWhite);
        cairo_fill_preserve(cr);
        CbInk(cr, 4.0);
    }
}

// Sticky planks: sky blue, rounded like a pill, covered in big black dots,
// with a wavy drip line along the bottom.
void PaintStickyPlateCb(cairo_t* cr, double w, double h) {
    (void)w;
    (void)h;
    const Box b{6, 8, 188, 42};
    RoundedRect(cr, b.x, b.y, b.w, b.h, b.h / 2);
    SetColor(cr, kCbSky);
    cairo_fill_preserve(cr);
    InsideCurrentPath(cr, [&] {
        for (int row = 0; row < 2; ++row)
            for (double x = b.x + 18 + row * 14; x < b.x + b.w - 8; x += 28) {
                Circle(cr, x, b.y + 12 + row * 17, 5);
                SetColor(cr, kCbBlack);
                cairo_fill(cr);
            }
    });
    CbInk(cr);
    // The drips are drawn after the rim and overlap it, so each looks like a bead hanging from the
    // edge. Their lowest point is y 58, plus 1.5 of outline, in a 60-high sprite.
    for (double x = b.x + 20; x < b.x + b.w - 10; x += 30) {
        Circle(cr, x, b.y + b.h + 3, 5);
        SetColor(cr, kCbSky);
        cairo_fill_preserve(cr);
        CbInk(cr, 3.0);
    }
}

void PaintGooCb(cairo_t* cr, double w, double h) {
    (void)h;
    // The radius of 11 is half the height, which gives the goo the same pill shape as its plank.
    RoundedRect(cr, 8, 6, w - 16, 22, 11);
    SetColor(cr, kCbSky, 0.95);
    cairo_fill_preserve(cr);
    InsideCurrentPath(cr, [&] {
        for (double x = 22; x < w - 14; x += 26) {
            Circle(cr, x, 17, 5);
            SetColor(cr, kCbBlack);
            cairo_fill(cr);
        }
    });
    CbInk(cr, 4.5);
}

}  // namespace

void BuildFootholdAtlas(AtlasBuilder& atlas) {
    // Six plain planks, each its own wood, so a climb never looks tiled.
    const WoodLook woods[6] = {
        {palette::kWoodLight, palette::kWoodDark, 11, 1, 3, 1, true},
        {Hex("#f4c57e"), Hex("#c2843f"), 12, 1, 4, 0, true},
        {Hex("#e0895a"), Hex("#9a4a2c"), 13, 1, 3, 2, true},
        {Hex("#e8b073"), Hex("#a8693a"), 14, 2, 2, 0, true},
        {Hex("#d9a063"), Hex("#8e5a30"), 15, 1, 3, 1, false},
        {Hex("#f6d7a0"), Hex("#c99558"), 16, 1, 3, 1, true},
    };
    for (int i = 0; i < 6; ++i) {
        const WoodLook look = woods[i];
        atlas.Add("plate_wood" + std::to_string(i + 1), 200, 60,
                  [look, i](cairo_t* cr, double w, double h) {
                      (void)h;
                      WoodPlank(cr, look);
                      const Box b;
                      // The index counts from 0 while the names count from 1, so the ropes go on
                      // plate_wood5 and the leaves on plate_wood6.
                      if (i == 4) {
                          RopeBand(cr, 30, b);
                          RopeBand(cr, w - 30, b);
                      }
                      if (i == 5) Leaves(cr, w - 40, b.y + 6);
                  });
    }
    // Many painters use fixed coordinates meant for the size given here, so a size and its painter
    // have to change together.
    atlas.Add("plate_thorn", 200, 60, PaintThorn);
    atlas.Add("plate_brokenwood", 200, 60, PaintBrokenWhole);
    atlas.Add("plate_brokenwood_broken", 200, 60, PaintBrokenSplit);
    atlas.Add("plate_fire", 200, 60, PaintFirePlate);
    atlas.Add("plate_sign", 200, 60, PaintSignPlate);
    atlas.Add("plate_sticky", 200, 60, PaintStickyPlate);
    atlas.Add("plate_trampoline", 200, 60, PaintTrampoline);
    atlas.Add("plate_spring", 200, 60, PaintSpringPlate);

    atlas.Add("plate_sticky_goo", 200, 40, PaintGoo);
    atlas.Add("plate_fire_flame", 60, 80, PaintFlame);
    atlas.Add("plate_sign_down", 160, 100, PaintSignBoard);

    atlas.Add("item_coin", 80, 80, PaintCoin);
    atlas.Add("item_jetpack", 80, 80, PaintJetpack);
    atlas.Add("item_magnet", 80, 80, PaintMagnet);

    atlas.Add("fx_coin_get", 120, 120, PaintCoinBurst);
    atlas.Add("fx_landing", 240, 50, PaintLanding);
}

void BuildHazardsCbAtlas(AtlasBuilder& atlas) {
    // Each name is that of a hazard sprite with _CB added, registered at the same size as the
    // plain one, so the two can stand in for each other. Plain wood, the trampoline, the spring,
    // pickups and effects have no twin. A new hazard needs an entry in both functions.
    atlas.Add("plate_thorn_CB", 200, 60, PaintThornCb);
    atlas.Add("plate_brokenwood_CB", 200, 60, PaintBrokenWholeCb);
    atlas.Add("plate_brokenwood_broken_CB", 200, 60, PaintBrokenSplitCb);
    atlas.Add("plate_fire_CB", 200, 60, PaintFirePlateCb);
    atlas.Add("plate_sign_CB", 200, 60, PaintSignPlateCb);
    atlas.Add("plate_sticky_CB", 200, 60, PaintStickyPlateCb);
    atlas.Add("plate_sticky_goo_CB", 200, 40, PaintGooCb);
    atlas.Add("plate_fire_flame_CB", 60, 80, PaintFlameCb);
    atlas.Add("plate_sign_down_CB", 160, 100, PaintSignBoardCb);
}

}  // namespace art
