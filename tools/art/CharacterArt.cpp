// The twelve playable characters: per character four body poses (120 x 120)
// and four foot poses (60 x 60). The game stacks the body 60 units above the
// feet, so every body rests on kBase near the bottom of its box and every pair
// of feet hangs from kHip near the top of theirs; the two overlap and join.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ArtKit.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBase = 113.0;  // body bottom in its 120 x 120 box
constexpr double kMid = 60.0;    // body centre line
constexpr double kHip = 18.0;    // where the feet hang from in their 60 x 60 box
constexpr double kFootMid = 30.0;
// Body outline width. A stroke straddles its path, so 2.25 units fall outside the shape, and a
// body resting on kBase inks down to about 115 of its 120.
constexpr double kInkW = 4.5;
constexpr double kFaceInk = 3.4;

const Rgb kInk = palette::kInk;
const Rgb kWhite = palette::kWhite;
const Rgb kMouth = {0.42, 0.09, 0.16};
const Rgb kTongue = {1.00, 0.47, 0.55};
const Rgb kSweat = {0.55, 0.85, 1.00};

// The switches over this enum have no default, so a new pose needs a case in ScreenFace, DrawFace,
// DrawArms and DrawBody. Most bodies also compare against Jump and Fall directly for small changes
// such as leaning leaves.
enum class Pose { Idle1, Idle2, Jump, Fall };
// DrawFeet fills its leg table from a switch over these values and the table has no initial
// contents, so a new value must get a case there.
enum class FootPose { Idle, Center, Left, Right };
// Selects the body painter in DrawBody. LookFor is where an image type is turned into one of
// these.
enum class Kind {
    Glum,
    Moss,
    Puddle,
    Biscuit,
    Nimbus,
    Clank,
    Echo,
    Pepper,
    Comet,
    Sprout,
    Granite,
    Lumen
};
// DrawFoot looks at the style more than once: first for a leg above the foot, then for the
// distance to the ankle, then for the foot itself. A style with a leg must be named in both of the
// first two places.
enum class FootStyle { Nub, Stone, Shoe, Puff, Robot, Claw, Sneaker, RainBoot, Tentacle };
// Wing has a painter of its own in DrawArms. The other drawn styles share one stroked arm, and
// Metal and Rock add a round fist to it.
enum class ArmStyle { None, Nub, Metal, Rock, Wing };

// Face layout in the coordinates of the 120 x 120 body box, mirrored about kMid. The defaults put
// the eyes at x = 43 and 77, and with eyeRx 10 that leaves 14 units between them. LookFor replaces
// what a character needs changed.
struct Face {
    double eyeY = 72, gap = 17, eyeRx = 10, eyeRy = 12;
    double mouthY = 92, mouthW = 18;
    Rgb iris = {0.20, 0.35, 0.75};
    Rgb cheek = {1.00, 0.50, 0.62};
    double cheekAlpha = 0.55;
    Rgb lid = {0.3, 0.5, 0.9};  // skin colour over a heavy-lidded eye
    double lid1 = 0;            // how far the lids droop in Idle_1 (0..1)
    bool grumpy = false;        // turned-down idle mouth
    bool angryBrows = false;
    bool heavyBrow = false;  // a stone ledge over the eyes
    Rgb brow = {0.4, 0.4, 0.45};
    bool fangs = false;
    bool screen = false;  // glowing pixels behind a visor instead of eyes
    bool xEyes = false;   // X instead of spirals when falling
    bool smirk = false;
};

// Everything that tells one character from another apart from the code of its body. The sprite
// painters keep a copy, so it must stay a plain value with no pointers to shorter-lived data.
struct Look {
    Kind kind = Kind::Glum;
    Rgb top, bottom;  // body gradient
    Rgb footTop, footBottom;
    FootStyle foot = FootStyle::Nub;
    double footScale = 1.0;
    ArmStyle arms = ArmStyle::Nub;
    Rgb arm;
    double armX = 40;  // body half-width at the shoulders
    double armY = 86;
    double armW = 11;
    double topY = 34;   // top of the head, for the sweat drop
    double shiftX = 0;  // nudges the whole body sideways, to make room for a tail
    Face face;
};

// --- small drawing tools ------------------------------------------------------

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The circle is built under the scale and the scale is undone before anybody strokes it, so
    // the pen keeps an even width all round. The path itself outlives cairo_restore. Both radii
    // must be non-zero, because a zero scale puts the Cairo context into an error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The path is still current afterwards. Callers follow with Ink or another stroke to outline it,
// or with cairo_new_path to drop it; otherwise it would be part of the next shape.
void FillGradient(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0) {
    VerticalGradient(cr, y0, y1, top, bottom, alpha);
    cairo_fill_preserve(cr);
}

// Uses up the path. The round cap and join stay set in the context until a surrounding
// cairo_restore, so later strokes inherit them.
void Ink(cairo_t* cr, double width = kInkW, Rgb c = kInk) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

using PathFn = std::function<void()>;

// A gradient-filled, ink-outlined shape with a soft shadow along its lower
// edge; `inside` draws details clipped to the shape before the outline.
void Shape(cairo_t* cr, const PathFn& path, Rgb top, Rgb bottom, double y0, double y1,
           const PathFn& inside = {}, double inkW = kInkW) {
    // `path` is run four times: for the fill, the clip, the shaded rim and the outline. It must
    // add exactly the same geometry each time, so random offsets have to be drawn beforehand and
    // not inside it.
    path();
    FillGradient(cr, top, bottom, y0, y1);
    cairo_new_path(cr);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    // Darken the rim towards the bottom so the shape reads as round.
    path();
    // The shade starts 35% of the way down and reaches 28% opacity at y1. The line is 12 wide but
    // the clip cuts away its outer half, which leaves 6 units inside the edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.02, 0.12, 0.28);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    // Called once, with the clip still in force. It must leave no path behind, since the outline
    // below adds to the current path and would ink the leftovers too.
    if (inside) inside();
    cairo_restore(cr);
    // Drawn after the clip is lifted; inside it the outer half of the outline would be missing.
    // Coming last, it also covers the cut ends of the details.
    path();
    Ink(cr, inkW);
}

// A white highlight fading downwards; meant to be drawn clipped to a shape.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55) {
    Ellipse(cr, cx, cy, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Dot(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0) {
    Circle(cr, x, y, r);
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

// An outlined stroke: ink underneath, colour on top, round ends.
void InkStroke(cairo_t* cr, const PathFn& path, double width, Rgb c, double inkW = 3.5) {
    // The ink line is wider by inkW on both sides: a tuft of width 6 with inkW 3.8 is first
    // stroked 13.6 wide. The path is replayed for the coloured line because cairo_stroke consumed
    // it.
    path();
    SetColor(cr, kInk);
    cairo_set_line_width(cr, width + 2 * inkW);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    path();
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A blob whose top and bottom halves may differ in height and squareness;
// `wobble` scales the radius around the outline for lumpy shapes.
void SuperBlob(cairo_t* cr, double cx, double cy, double rx, double ryTop, double ryBottom,
               double nTop, double nBottom, const std::function<double(double)>& wobble = {}) {
    // One corner every 3 degrees. A wobble function has to repeat after a full turn, or the
    // closing edge between the last corner and the first would show a step.
    constexpr int kSteps = 120;
    cairo_new_sub_path(cr);
    for (int i = 0; i < kSteps; ++i) {
        const double t = 2 * kPi * i / kSteps;
        const double c = std::cos(t), s = std::sin(t);
        // With y pointing down, a positive sine is the lower half. The halves meet without a seam
        // because at s = 0 both give y = cy and x = cx plus or minus the radius, whatever their
        // exponents.
        const double n = s > 0 ? nBottom : nTop;
        const double ry = s > 0 ? ryBottom : ryTop;
        const double k = wobble ? wobble(t) : 1.0;
        // An exponent of 2 gives a plain ellipse and larger ones push the curve towards a box: at
        // 45 degrees the factor is 0.71 for n = 2 and 0.77 for n = 2.7. The power is taken of the
        // magnitude and the sign put back, as a negative base with a fractional exponent would
        // give NaN.
        const double x = cx + k * rx * std::copysign(std::pow(std::fabs(c), 2 / n), c);
        const double y = cy + k * ry * std::copysign(std::pow(std::fabs(s), 2 / n), s);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A four-pointed twinkle.
void Sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0) {
    cairo_new_sub_path(cr);
    // Both control points of a side sit at 12% of r from the centre, which pulls the sides inwards
    // and leaves four thin points.
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
    cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
    cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
    cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
    cairo_close_path(cr);
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    // At half the radius 45% of the strength is left, and nothing at the full radius, so the disc
    // filled below has no visible edge.
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    Circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Drop(cairo_t* cr, double x, double y, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.35, y - s * 0.4, x + s * 0.75, y + s * 0.05, x + s * 0.72,
                   y + s * 0.38);
    // From 0 to pi runs through the bottom, as y points down. The drop reaches from y - s to y +
    // 1.1 s, so with s = 8 it is 16.8 units tall.
    cairo_arc(cr, x, y + s * 0.38, s * 0.72, 0, kPi);
    cairo_curve_to(cr, x - s * 0.75, y + s * 0.05, x - s * 0.35, y - s * 0.4, x, y - s);
    cairo_close_path(cr);
}

void SweatDrop(cairo_t* cr, double x, double y, double s) {
    Drop(cr, x, y, s);
    FillGradient(cr, Mix(kSweat, kWhite, 0.5), kSweat, y - s, y + s);
    Ink(cr, 2.8);
    Ellipse(cr, x - s * 0.25, y + s * 0.25, s * 0.16, s * 0.26);
    SetColor(cr, kWhite, 0.9);
    cairo_fill(cr);
}

// A leaf from its base towards its tip.
void Leaf(cairo_t* cr, double bx, double by, double tx, double ty, double width, Rgb top,
          Rgb bottom) {
    // (nx, ny) is the leaf's normal, scaled to `width`. From (66, 30) to (92, 17) with width 9 the
    // length is about 29 and the normal about (4, 8). Base and tip must differ, since the length
    // is a divisor.
    const double dx = tx - bx, dy = ty - by;
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len * width, ny = dx / len * width;
    const auto path = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + dx * 0.25 + nx, by + dy * 0.25 + ny, bx + dx * 0.75 + nx * 0.8,
                       by + dy * 0.75 + ny * 0.8, tx, ty);
        cairo_curve_to(cr, bx + dx * 0.75 - nx * 0.8, by + dy * 0.75 - ny * 0.8,
                       bx + dx * 0.25 - nx, by + dy * 0.25 - ny, bx, by);
        cairo_close_path(cr);
    };
    path();
    // Spans the leaf plus its width at both ends, whichever end is higher, so a drooping leaf is
    // still lit from above.
    FillGradient(cr, top, bottom, std::min(by, ty) - width, std::max(by, ty) + width);
    cairo_new_path(cr);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    Gloss(cr, bx + dx * 0.45 + nx * 0.4, by + dy * 0.45 + ny * 0.4, len * 0.3, width * 0.5, 0.45);
    cairo_restore(cr);
    // The midrib.
    cairo_move_to(cr, bx + dx * 0.1, by + dy * 0.1);
    cairo_curve_to(cr, bx + dx * 0.4 + nx * 0.15, by + dy * 0.4 + ny * 0.15,
                   bx + dx * 0.7 + nx * 0.1, by + dy * 0.7 + ny * 0.1, bx + dx * 0.85,
                   by + dy * 0.85);
    Ink(cr, 2.0, Mix(bottom, kInk, 0.4));
    path();
    Ink(cr, 3.5);
}

// --- faces ---------------------------------------------------------------------

void EyeOpen(cairo_t* cr, double x, double y, double rx, double ry, const Face& f, double lookX,
             double lookY, double lid, double lidTilt, bool sparkle) {
    // Paints from the back forwards: white, iris, pupil, glints, then the lid. All but the white
    // are clipped to the eye, so a large iris or a lid may run over the edge; the outline comes
    // last, outside the clip.
    Ellipse(cr, x, y, rx, ry);
    FillGradient(cr, kWhite, {0.88, 0.90, 0.97}, y - ry, y + ry);
    cairo_new_path(cr);
    cairo_save(cr);
    Ellipse(cr, x, y, rx, ry);
    cairo_clip(cr);
    // Taken from the smaller radius, so the iris fits narrow and flat eyes alike.
    const double r = std::min(rx, ry) * 0.82;
    // The look values are fractions of a small travel, and the iris rests slightly below the
    // middle. With ry 12 and lookY 0.2 it sits 0.48 + 0.96 = 1.44 below y; the -0.6 of a jump
    // outweighs the resting offset and moves it above.
    const double px = x + lookX * rx * 0.22, py = y + lookY * ry * 0.2 + ry * 0.08;
    Ellipse(cr, px, py, r, r * 1.08);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, py - r, 0, py + r);
    // The iris is dark at the top and bright at the bottom. The brightened channels are capped at
    // 1, which a strong colour would otherwise exceed.
    cairo_pattern_add_color_stop_rgb(g, 0, f.iris.r * 0.55, f.iris.g * 0.55, f.iris.b * 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1, std::min(1.0, f.iris.r * 1.3 + 0.1),
                                     std::min(1.0, f.iris.g * 1.3 + 0.1),
                                     std::min(1.0, f.iris.b * 1.3 + 0.1));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Ellipse(cr, px, py + r * 0.05, r * 0.55, r * 0.6);
    SetColor(cr, kInk);
    cairo_fill(cr);
    Ellipse(cr, px + r * 0.38, py - r * 0.42, r * 0.36, r * 0.32);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    Dot(cr, px - r * 0.36, py + r * 0.38, r * 0.15, kWhite, 0.9);
    if (sparkle) Sparkle(cr, px - r * 0.3, py - r * 0.35, r * 0.45, kWhite);
    if (lid > 0) {
        // The lid comes down over the eye; `lidTilt` lowers its inner end.
        const double edge = y - ry + 2 * ry * lid;
        // The lid overshoots the eye at the sides and top and is trimmed by the clip. For y = 76,
        // ry = 12.5 and lid = 0.42 its edge lies at 74; a right eye with tilt 1.8 has its outer
        // end at 72.2 and its inner end at 75.8. The left eye needs the opposite sign.
        cairo_move_to(cr, x - rx - 2, y - ry - 4);
        cairo_line_to(cr, x + rx + 2, y - ry - 4);
        cairo_line_to(cr, x + rx + 2, edge - lidTilt);
        cairo_line_to(cr, x - rx - 2, edge + lidTilt);
        cairo_close_path(cr);
        FillGradient(cr, Mix(f.lid, kWhite, 0.12), f.lid, y - ry, edge);
        cairo_new_path(cr);
        cairo_move_to(cr, x - rx - 2, edge + lidTilt);
        cairo_line_to(cr, x + rx + 2, edge - lidTilt);
        Ink(cr, kFaceInk);
    }
    cairo_restore(cr);
    // Traced again without the clip, so the outline has its full width and covers the ends of the
    // lid line.
    Ellipse(cr, x, y, rx, ry);
    Ink(cr, kFaceInk);
}

void EyeClosed(cairo_t* cr, double x, double y, double rx, double side) {
    // cairo_arc joins itself to a current point with a straight line, so a leftover path must go
    // first. The arc runs through the bottom of its circle, and the closed eye therefore curves
    // downwards.
    cairo_new_path(cr);
    cairo_arc(cr, x, y - rx * 0.45, rx * 0.9, 0.18 * kPi, 0.82 * kPi);
    Ink(cr, kFaceInk + 0.4);
    // A little lash at the outer corner.
    const double ox = x + side * rx * 0.86, oy = y - rx * 0.45 + rx * 0.9 * std::sin(0.18 * kPi);
    cairo_move_to(cr, ox, oy);
    cairo_line_to(cr, ox + side * 4, oy - 3);
    Ink(cr, 2.6);
}

void EyeSpiral(cairo_t* cr, double x, double y, double r, double turn) {
    Circle(cr, x, y, r);
    FillGradient(cr, kWhite, {0.88, 0.90, 0.97}, y - r, y + r);
    Ink(cr, kFaceInk);
    cairo_new_path(cr);
    constexpr int kSteps = 60;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        // 2.6 turns over 60 steps, or 15.6 degrees a step, while the radius grows evenly from the
        // centre to 78% of r. `turn` is -1 or 1 and makes the two eyes wind in opposite
        // directions.
        const double a = turn * t * 2.6 * 2 * kPi;
        const double rr = r * 0.78 * t;
        const double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    Ink(cr, 2.4);
}

void EyeX(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x - r, y - r);
    cairo_line_to(cr, x + r, y + r);
    cairo_move_to(cr, x + r, y - r);
    cairo_line_to(cr, x - r, y + r);
    Ink(cr, 4.2);
}

void MouthLine(cairo_t* cr, double x, double y, double w, double curve) {
    cairo_move_to(cr, x - w / 2, y);
    // Positive `curve` bends the middle down into a smile, negative bends it up. The line itself
    // reaches three quarters of the control offset: 7 gives a dip of 5.25.
    cairo_curve_to(cr, x - w / 4, y + curve, x + w / 4, y + curve, x + w / 2, y);
    Ink(cr, kFaceInk + 0.2);
}

void MouthOpen(cairo_t* cr, double x, double y, double w, double h, bool teeth, bool fangs) {
    const auto path = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x - w / 2, y);
        // y is the height of the mouth corners, not of its middle. The lower lip comes down to
        // about 0.94 h, and the upper lip sags by 0.09 h.
        cairo_curve_to(cr, x - w / 2, y + h * 1.25, x + w / 2, y + h * 1.25, x + w / 2, y);
        cairo_curve_to(cr, x + w / 5, y + h * 0.12, x - w / 5, y + h * 0.12, x - w / 2, y);
        cairo_close_path(cr);
    };
    path();
    SetColor(cr, kMouth);
    cairo_fill(cr);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    Ellipse(cr, x + w * 0.06, y + h * 0.95, w * 0.3, h * 0.38);
    SetColor(cr, kTongue);
    cairo_fill(cr);
    if (teeth) {
        RoundedRect(cr, x - w * 0.36, y - 2, w * 0.72, h * 0.28 + 2, 2);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Fangs come after the clip is lifted, so they are not cut by the lip, and before the outline,
    // which then runs over their bases.
    if (fangs) {
        for (double s : {-1.0, 1.0}) {
            const double fx = x + s * w * 0.22;
            cairo_move_to(cr, fx - 3.2, y + 1);
            cairo_line_to(cr, fx + 3.2, y + 1);
            cairo_line_to(cr, fx, y + 8);
            cairo_close_path(cr);
            FillStroke(cr, kWhite, kInk, 1.8);
        }
    }
    path();
    Ink(cr, kFaceInk);
}

void MouthScared(cairo_t* cr, double x, double y, double w, double h) {
    // A wobbly, tall "o" with a top row of teeth.
    const auto path = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x - w / 2, y + h * 0.45);
        // The two halves of the upper lip use different control heights, which makes it uneven.
        cairo_curve_to(cr, x - w / 2, y - h * 0.1, x - w * 0.2, y - h * 0.05, x, y);
        cairo_curve_to(cr, x + w * 0.2, y - h * 0.12, x + w / 2, y - h * 0.1, x + w / 2,
                       y + h * 0.45);
        cairo_curve_to(cr, x + w / 2, y + h * 1.05, x - w / 2, y + h * 1.05, x - w / 2,
                       y + h * 0.45);
        cairo_close_path(cr);
    };
    path();
    SetColor(cr, kMouth);
    cairo_fill(cr);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    Ellipse(cr, x, y + h * 0.95, w * 0.32, h * 0.3);
    SetColor(cr, kTongue);
    cairo_fill(cr);
    // A rectangle far larger than the mouth, cut to shape by the clip. Its lower edge at y + 0.2 h
    // is what shows as the end of the teeth, however the lip above it bends.
    cairo_rectangle(cr, x - w, y - h, 2 * w, h * 1.2);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
    path();
    Ink(cr, kFaceInk);
}

void Cheeks(cairo_t* cr, const Face& f, double alpha) {
    for (double s : {-1.0, 1.0}) {
        // Placed from the eyes, so moving or resizing those carries the cheeks along. The default
        // face has them 24.5 units from the centre line at y = 87.
        Ellipse(cr, kMid + s * (f.gap + f.eyeRx * 0.75), f.eyeY + f.eyeRy + 3, f.eyeRx * 0.72,
                f.eyeRy * 0.36);
        SetColor(cr, f.cheek, alpha);
        cairo_fill(cr);
    }
}

void Brows(cairo_t* cr, const Face& f, double innerLift, double lift, double width) {
    for (double s : {-1.0, 1.0}) {
        const double ex = kMid + s * f.gap;
        // Smaller y is higher, so `lift` raises the whole brow and a positive `innerLift` raises
        // just its inner end, which looks worried. A negative one lowers the inner end into a
        // frown.
        const double top = f.eyeY - f.eyeRy - 5 - lift;
        cairo_move_to(cr, ex + s * f.eyeRx * 0.9, top);
        cairo_line_to(cr, ex - s * f.eyeRx * 0.7, top - innerLift);
        Ink(cr, width);
    }
}

// A stone ledge over both eyes; `tilt` lifts its inner ends (worried) or lowers them.
void HeavyBrow(cairo_t* cr, const Face& f, double lift, double tilt) {
    for (double s : {-1.0, 1.0}) {
        const double ex = kMid + s * f.gap;
        const double y = f.eyeY - f.eyeRy * 0.55 - lift;
        cairo_new_sub_path(cr);
        // The outer end comes first, then the inner one, where `tilt` moves both corners together
        // and the ledge keeps its thickness. With gap 16 and eyeRx 8 the inner ends stop 5 units
        // from the centre line, so the two ledges do not touch.
        cairo_move_to(cr, ex + s * (f.eyeRx + 5), y - 2);
        cairo_line_to(cr, ex - s * (f.eyeRx + 3), y - 4 - tilt);
        cairo_line_to(cr, ex - s * (f.eyeRx + 3), y - 11 - tilt);
        cairo_line_to(cr, ex + s * (f.eyeRx + 6), y - 9);
        cairo_close_path(cr);
        FillGradient(cr, Mix(f.brow, kWhite, 0.2), f.brow, y - 11, y);
        Ink(cr, 3.2);
    }
}

// Draws the entire face of a screen character. Of the face settings it reads just gap, eyeY and
// mouthY; eye sizes, iris, cheeks and brows have no effect here. A fall switches eyes, mouth and
// glow to the alarm colour.
void ScreenFace(cairo_t* cr, const Face& f, Pose pose) {
    const Rgb glow = {0.40, 0.96, 1.00};
    const Rgb alarm = {1.00, 0.42, 0.35};
    const Rgb c = pose == Pose::Fall ? alarm : glow;
    for (double s : {-1.0, 1.0}) {
        const double ex = kMid + s * f.gap, ey = f.eyeY;
        Glow(cr, ex, ey, 15, c, 0.55);
        // Glow leaves its gradient as the source, so the plain colour has to be set after it. The
        // same is done for the mouth further down.
        SetColor(cr, c);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        switch (pose) {
            case Pose::Idle1:
                RoundedRect(cr, ex - 5, ey - 8, 10, 16, 5);
                cairo_fill(cr);
                Dot(cr, ex + 1.5, ey - 3.5, 2, kWhite, 0.9);
                break;
            case Pose::Idle2:
                RoundedRect(cr, ex - 6.5, ey - 1.5, 13, 4, 2);
                cairo_fill(cr);
                break;
            case Pose::Jump:
                cairo_move_to(cr, ex - 7, ey + 3);
                cairo_line_to(cr, ex, ey - 5);
                cairo_line_to(cr, ex + 7, ey + 3);
                cairo_set_line_width(cr, 4.5);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(cr);
                break;
            case Pose::Fall:
                cairo_move_to(cr, ex - 5.5, ey - 5.5);
                cairo_line_to(cr, ex + 5.5, ey + 5.5);
                cairo_move_to(cr, ex + 5.5, ey - 5.5);
                cairo_line_to(cr, ex - 5.5, ey + 5.5);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
                break;
        }
    }
    const double mx = kMid, my = f.mouthY;
    Glow(cr, mx, my, 12, c, 0.35);
    SetColor(cr, c);
    cairo_set_line_width(cr, 3);
    switch (pose) {
        case Pose::Idle1:
        case Pose::Idle2:
            // The arc's centre is 5 above mouthY and its radius 7, so the smile bottoms out 2
            // units below mouthY.
            cairo_arc(cr, mx, my - 5, 7, 0.2 * kPi, 0.8 * kPi);
            cairo_stroke(cr);
            break;
        case Pose::Jump:
            cairo_move_to(cr, mx - 9, my - 2);
            cairo_curve_to(cr, mx - 8, my + 8, mx + 8, my + 8, mx + 9, my - 2);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Pose::Fall:
            cairo_move_to(cr, mx - 10, my);
            // A zigzag in five steps of 4 units, from 10 left of the centre to 10 right of it: odd
            // corners are 3 above the mouth line, even ones 3 below.
            for (int i = 1; i <= 5; ++i) cairo_line_to(cr, mx - 10 + 4 * i, my + (i % 2 ? -3 : 3));
            cairo_stroke(cr);
            break;
    }
}

void DrawFace(cairo_t* cr, const Look& look, Pose pose) {
    const Face& f = look.face;
    // The screen face replaces the cheeks, eyes, brows and mouth below, so none of those steps may
    // run for it.
    if (f.screen) {
        ScreenFace(cr, f, pose);
        return;
    }
    switch (pose) {
        case Pose::Idle1:
        case Pose::Idle2:
            Cheeks(cr, f, f.cheekAlpha);
            break;
        case Pose::Jump:
            // A jump deepens the blush by 0.2 up to a limit: 0.55 becomes 0.75, while 0.7 stops at
            // 0.85. A falling face has no cheeks at all.
            Cheeks(cr, f, std::min(0.85, f.cheekAlpha + 0.2));
            break;
        case Pose::Fall:
            break;
    }
    for (double s : {-1.0, 1.0}) {
        const double ex = kMid + s * f.gap;
        switch (pose) {
            case Pose::Idle1:
                // The sign of s turns each eye slightly outwards and mirrors the lid tilt, so both
                // lids are lower on the side of the nose.
                EyeOpen(cr, ex, f.eyeY, f.eyeRx, f.eyeRy, f, 0.15 * s, 0.2, f.lid1,
                        f.grumpy ? 1.8 * s : 0, false);
                break;
            case Pose::Idle2:
                EyeClosed(cr, ex, f.eyeY + f.eyeRy * 0.25, f.eyeRx, s);
                break;
            case Pose::Jump:
                // Wider eyes that look up, with the lid fixed at 0: even a heavy-lidded character
                // opens its eyes fully on a jump.
                EyeOpen(cr, ex, f.eyeY - 1, f.eyeRx * 1.06, f.eyeRy * 1.12, f, 0, -0.6, 0, 0, true);
                break;
            case Pose::Fall:
                // The sign s makes the spirals mirror each other. Their radius follows the larger
                // eye radius, because the spiral eye is a circle.
                if (f.xEyes)
                    EyeX(cr, ex, f.eyeY, f.eyeRx * 0.62);
                else
                    EyeSpiral(cr, ex, f.eyeY, std::max(f.eyeRx, f.eyeRy) * 0.92, s);
                break;
        }
    }
    // Brows go over the eyes.
    if (f.heavyBrow) {
        // A stone ledge takes the place of other brows, even if angryBrows is also set. The idle
        // tilt of -2 lowers the inner ends, the second idle frame drops the ledge by 2 along with
        // the closed eyes, and a fall lifts the inner ends by 6.
        switch (pose) {
            case Pose::Idle1:
                HeavyBrow(cr, f, 0, -2);
                break;
            case Pose::Idle2:
                HeavyBrow(cr, f, -2, -2);
                break;
            case Pose::Jump:
                HeavyBrow(cr, f, 6, 1);
                break;
            case Pose::Fall:
                HeavyBrow(cr, f, 5, 6);
                break;
        }
    } else if (f.angryBrows) {
        // The frown is deepest at rest and eases on a jump. On a fall the sign of the first number
        // flips from -5 to 6, which turns anger into worry.
        switch (pose) {
            case Pose::Idle1:
            case Pose::Idle2:
                Brows(cr, f, -5, -1, 4.5);
                break;
            case Pose::Jump:
                Brows(cr, f, -3, 3, 4.5);
                break;
            case Pose::Fall:
                Brows(cr, f, 6, 2, 4.0);
                break;
        }
    } else if (pose == Pose::Fall) {
        // Faces without a brow setting show brows in this pose alone.
        Brows(cr, f, 5, 2, 3.2);
    }

    const double mx = kMid, my = f.mouthY, mw = f.mouthW;
    switch (pose) {
        case Pose::Idle1:
        case Pose::Idle2:
            // Tested in this order, so smirk wins over grumpy when both are set, and the plain
            // smile is what remains. The smirk ends 4 above the mouth line on the right and starts
            // 1 below it on the left.
            if (f.smirk) {
                cairo_move_to(cr, mx - mw / 2, my + 1);
                cairo_curve_to(cr, mx - mw / 6, my + 6, mx + mw / 4, my + 4, mx + mw / 2, my - 4);
                Ink(cr, kFaceInk + 0.2);
            } else if (f.grumpy) {
                // A small pout: lovable, not cross.
                cairo_move_to(cr, mx - mw * 0.32, my + 2);
                cairo_curve_to(cr, mx - mw * 0.15, my - 2.5, mx + mw * 0.15, my - 2.5,
                               mx + mw * 0.32, my + 2);
                Ink(cr, kFaceInk + 0.2);
            } else {
                MouthLine(cr, mx, my, mw, pose == Pose::Idle1 ? 7 : 6);
            }
            // The plain smile dips by 5.25 in the first idle frame and 4.5 in the second, so fangs
            // starting at 4.2 touch the line in both and hang down from it.
            if (f.fangs) {
                for (double s : {-1.0, 1.0}) {
                    const double fx = mx + s * mw * 0.2;
                    cairo_move_to(cr, fx - 3, my + 4.2);
                    cairo_line_to(cr, fx + 3, my + 4.2);
                    cairo_line_to(cr, fx, my + 10);
                    cairo_close_path(cr);
                    FillStroke(cr, kWhite, kInk, 1.8);
                }
            }
            break;
        case Pose::Jump:
            // The teeth flag is taken from `smirk`: a character that smirks at rest shows its
            // teeth when it cheers.
            MouthOpen(cr, mx, my - 2, mw * 1.4, mw * 0.7, f.smirk, f.fangs);
            break;
        case Pose::Fall:
            MouthScared(cr, mx, my - 1, mw * 0.72, mw * 0.72);
            break;
    }
}

// --- arms ----------------------------------------------------------------------

// Arms are drawn before the body, so their shoulders hide behind it.
void DrawArms(cairo_t* cr, const Look& look, Pose pose) {
    if (look.arms == ArmStyle::None) return;
    for (double s : {-1.0, 1.0}) {
        // The shoulder lies 12 units inside the body's half-width: with armX 40 it is at x = 88 on
        // the right, and the body painted afterwards hides the joint.
        const double sx = kMid + s * (look.armX - 12), sy = look.armY;
        double hx = 0, hy = 0, cx = 0, cy = 0;
        switch (pose) {
            case Pose::Idle1:
                hx = kMid + s * (look.armX + 7);
                hy = sy + 10;
                break;
            case Pose::Idle2:
                hx = kMid + s * (look.armX + 8);
                hy = sy + 8;
                break;
            case Pose::Jump:
                // Thrown up and out, a cheer.
                hx = kMid + s * std::min(look.armX + 14, 49.0);
                hy = sy - (look.arms == ArmStyle::Rock ? 44 : 33);
                break;
            case Pose::Fall:
                hx = kMid + s * std::min(look.armX + 12, 43.0);
                // Uneven on purpose of the pose: the left hand is 37 above the shoulder and the
                // right one 27.
                hy = sy - 32 + s * 5;
                break;
        }
        // Keep the hand, outline and all, inside the sprite.
        const double hand = look.arms == ArmStyle::Metal || look.arms == ArmStyle::Rock
                                ? look.armW * 0.72 + 1.6
                                : look.armW / 2 + 3.6;
        // The furthest a hand may be from the centre line, with 2 units to spare and 5 more on a
        // fall. An arm of width 11 has a hand of 9.1 and a reach of 48.9, so an idle hand asked
        // for at 49 is pulled in to 48.9.
        const double reach = kMid - hand - 2 - (pose == Pose::Fall ? 5 : 0);
        hx = kMid + std::clamp(hx - kMid, -reach, reach);
        // The elbow: halfway between shoulder and hand, then 3 outwards and 5 down. It serves as
        // both control points of the arm's curve, which gives a soft bend and no corner.
        cx = (sx + hx) / 2 + s * 3;
        cy = (sy + hy) / 2 + 5;
        if (look.arms == ArmStyle::Wing) {
            // A bat wing: a fan of fingers from the shoulder with a scalloped edge.
            const double ang = std::atan2(hy - sy, hx - sx);
            const double len = std::hypot(hx - sx, hy - sy) + 10;
            // From here x runs from the shoulder towards the wing tip, so one set of proportions
            // fits any pose. The tip lies 10 units beyond the hand position.
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            cairo_rotate(cr, ang);
            const auto wing = [&] {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 0, -6);
                // The y values carry the sign s because the left wing is turned by roughly half a
                // circle, which puts its positive y at the top. Flipping them keeps the scalloped
                // edge underneath on both sides.
                cairo_curve_to(cr, len * 0.4, -10 * s, len * 0.8, -8 * s, len, -2 * s);
                const double sc = s;
                cairo_curve_to(cr, len * 0.9, 6 * sc, len * 0.8, 10 * sc, len * 0.66, 10 * sc);
                cairo_curve_to(cr, len * 0.6, 14 * sc, len * 0.45, 16 * sc, len * 0.36, 14 * sc);
                cairo_curve_to(cr, len * 0.3, 18 * sc, len * 0.1, 16 * sc, 0, 8);
                cairo_close_path(cr);
            };
            wing();
            FillGradient(cr, look.arm, Mix(look.arm, kInk, 0.3), -16, 16);
            cairo_new_path(cr);
            cairo_move_to(cr, len * 0.15, 2 * s);
            cairo_line_to(cr, len * 0.66, 8 * s);
            cairo_move_to(cr, len * 0.15, 2 * s);
            cairo_line_to(cr, len * 0.36, 12 * s);
            Ink(cr, 1.8, Mix(look.arm, kInk, 0.55));
            wing();
            Ink(cr, 3.5);
            cairo_restore(cr);
            // A wing has no hand, so the fist, the highlight and the flailing marks below are
            // skipped.
            continue;
        }
        const double w = look.armW;
        InkStroke(
            cr,
            [&] {
                cairo_move_to(cr, sx, sy);
                cairo_curve_to(cr, cx, cy, cx, cy, hx, hy);
            },
            w, look.arm, 3.6);
        // These two styles end in a ball wider than the arm: radius 0.72 w against the arm's own
        // 0.5 w. The larger hand size used for the reach above accounts for it.
        if (look.arms == ArmStyle::Metal || look.arms == ArmStyle::Rock) {
            Circle(cr, hx, hy, w * 0.72);
            FillStroke(cr, Mix(look.arm, kWhite, 0.2), kInk, 3.2);
        } else {
            Dot(cr, hx - 1.5, hy - 2, w * 0.2, kWhite, 0.6);
        }
        if (pose == Pose::Fall) {
            // Flailing marks beside the hands.
            for (int i = 0; i < 2; ++i) {
                // Straight up is -pi/2. On the right the two marks point at about -56 and -27
                // degrees, and the sign of s mirrors them on the left. They run from 9 to 14 units
                // from the middle of the hand.
                const double a = -kPi / 2 + s * (0.6 + 0.5 * i);
                cairo_move_to(cr, hx + 9 * std::cos(a), hy + 9 * std::sin(a));
                cairo_line_to(cr, hx + 14 * std::cos(a), hy + 14 * std::sin(a));
            }
            Ink(cr, 2.4);
        }
    }
}

// --- bodies --------------------------------------------------------------------

void BodyGlum(cairo_t* cr, const Look& l, Pose) {
    // The tuft: a single curl of hair, rooted behind the head.
    InkStroke(
        cr,
        [&] {
            cairo_move_to(cr, 58, 42);
            cairo_curve_to(cr, 54, 30, 58, 20, 67, 20);
            cairo_curve_to(cr, 74, 20, 75, 29, 68, 30);
        },
        6, l.top, 3.8);
    // The centre at 77 and the lower radius of 36 add up to 113, which is kBase; the upper radius
    // of 42 puts the crown at 35, where the gradient starts. If one of these moves, the others
    // have to follow. The exponent 2.7 flattens the underside.
    const auto path = [&] { SuperBlob(cr, kMid, 77, 46, 42, 36, 2.0, 2.7); };
    Shape(cr, path, l.top, l.bottom, 35, kBase, [&] {
        Gloss(cr, 46, 50, 24, 12, 0.6);
        Dot(cr, 90, 58, 3.5, kWhite, 0.6);
        Ellipse(cr, kMid, 112, 30, 10);
        SetColor(cr, Mix(l.bottom, kInk, 0.3), 0.25);
        cairo_fill(cr);
    });
}

void BodyMoss(cairo_t* cr, const Look& l, Pose pose) {
    // Whole multiples of t bring the outline back to where it began. The two waves together change
    // the radius by at most 5.2%.
    const auto wobble = [](double t) {
        return 1 + 0.03 * std::sin(3 * t + 1) + 0.022 * std::sin(5 * t + 2);
    };
    const auto path = [&] { SuperBlob(cr, kMid, 77, 44, 40, 36, 2.2, 2.9, wobble); };
    const Rgb mossTop = Hex("#9be35a"), mossBottom = Hex("#3f9a36");
    // The leaf perks up on a jump and droops on a fall.
    const double tip = pose == Pose::Jump ? -4 : pose == Pose::Fall ? 10 : 0;
    // The stalk and leaves come before the body, so their lower ends disappear behind the head.
    // The smaller leaf follows `tip` by 60%: on a fall one leaf tip sinks by 10 and the other by
    // 6.
    InkStroke(
        cr,
        [&] {
            cairo_move_to(cr, 62, 42);
            cairo_curve_to(cr, 62, 36, 64, 32, 67, 29);
        },
        3, mossBottom, 3);
    Leaf(cr, 66, 30, 92, 17 + tip, 9, mossTop, mossBottom);
    Leaf(cr, 62, 32, 44, 21 + tip * 0.6, 6, mossTop, mossBottom);
    Shape(cr, path, l.top, l.bottom, 37, kBase, [&] {
        // A constant seed and a new Dice on every call put the speckles in the same places in all
        // poses, so they do not flicker when the game changes frames.
        Dice dice(21);
        for (int i = 0; i < 9; ++i) {
            const double x = dice.Range(24, 96), y = dice.Range(86, 110);
            Dot(cr, x, y, dice.Range(1.5, 3.2), Mix(l.bottom, kInk, 0.35), 0.45);
        }
        // The moss cap with a dripping edge.
        const auto edge = [&](bool close) {
            // A drip holds its end x, end y and the depth of its control points. The first one
            // runs from y 56 to 58 with controls at 64 and so hangs to about 62. With `close` the
            // path goes on round the top of the box, making an area to fill.
            cairo_move_to(cr, 0, 56);
            const double drips[][3] = {{20, 58, 64}, {40, 60, 58},  {60, 57, 63},
                                       {82, 60, 57}, {104, 57, 62}, {124, 56, 58}};
            double x0 = 0;
            for (const auto& d : drips) {
                cairo_curve_to(cr, x0 + (d[0] - x0) * 0.3, d[2], x0 + (d[0] - x0) * 0.7, d[2], d[0],
                               d[1]);
                x0 = d[0];
            }
            if (close) {
                cairo_line_to(cr, 124, 0);
                cairo_line_to(cr, 0, 0);
                cairo_close_path(cr);
            }
        };
        edge(true);
        FillGradient(cr, mossTop, mossBottom, 30, 64);
        cairo_new_path(cr);
        Gloss(cr, 48, 46, 22, 8, 0.55);
        for (int i = 0; i < 7; ++i) {
            const double x = dice.Range(24, 96), y = dice.Range(40, 54);
            Dot(cr, x, y, dice.Range(1.2, 2.4), Mix(mossTop, kWhite, 0.4), 0.7);
        }
        // Traced again without closing, so ink follows the dripping edge and not the top and sides
        // of the box.
        edge(false);
        Ink(cr, 3.2);
    });
}

void BodyPuddle(cairo_t* cr, const Look& l, Pose pose) {
    const double cx = kMid, cy = 77, r = 36;
    // The round part ends 0.38 radians, about 22 degrees, above the horizontal on both sides. It
    // runs from the right end through the bottom to the left end, and its lowest point, 77 + 36,
    // is kBase.
    const double a0 = -0.38, a1 = kPi + 0.38;
    const double tipX = cx, tipY = 24;
    const auto path = [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1);
        const double lx = cx + r * std::cos(a1), ly = cy + r * std::sin(a1);
        const double rx = cx + r * std::cos(a0), ry = cy + r * std::sin(a0);
        const double k = 16;
        // The first control point lies 16 units along the circle's tangent, so the curve leaves
        // the round part without a kink. The second curve returns to the circle in the same way.
        // The 0.38 must match the arc angles above.
        cairo_curve_to(cr, lx + std::sin(0.38) * k, ly - std::cos(0.38) * k, tipX - 3, tipY + 16,
                       tipX, tipY);
        cairo_curve_to(cr, tipX + 3, tipY + 16, rx - std::sin(0.38) * k, ry - std::cos(0.38) * k,
                       rx, ry);
        cairo_close_path(cr);
    };
    Shape(cr, path, l.top, l.bottom, tipY, kBase, [&] {
        // Light gathers in the bottom of a drop.
        Ellipse(cr, cx + 4, 100, 24, 11);
        SetColor(cr, kWhite, 0.22);
        cairo_fill(cr);
        cairo_move_to(cr, 36, 84);
        cairo_curve_to(cr, 32, 70, 40, 54, 52, 42);
        SetColor(cr, kWhite, 0.85);
        cairo_set_line_width(cr, 5.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        Dot(cr, 35, 93, 2.8, kWhite, 0.85);
        for (const auto& b : {std::array<double, 3>{84, 96, 4}, {78, 106, 2.5}, {90, 84, 2.2}}) {
            Circle(cr, b[0], b[1], b[2]);
            SetColor(cr, kWhite, 0.35);
            cairo_fill_preserve(cr);
            SetColor(cr, kWhite, 0.8);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    });
    // Outside the call to Shape, whose clip would cut off droplets that lie beyond the body.
    if (pose == Pose::Fall) {
        // Droplets shaken loose.
        for (const auto& d : {std::array<double, 3>{10, 88, 6}, {110, 84, 5}, {16, 32, 4}}) {
            Drop(cr, d[0], d[1], d[2]);
            FillGradient(cr, l.top, l.bottom, d[1] - d[2], d[1] + d[2]);
            Ink(cr, 2.4);
        }
    }
}

void BodyBiscuit(cairo_t* cr, const Look& l, Pose) {
    Dice dice(44);
    std::vector<double> jitter(15);
    // The offsets are drawn once, before the outline is built. Shape and the baked rim replay the
    // outline several times and must get the same lumps every time.
    for (double& j : jitter) j = dice.Range(-1, 1);
    const auto wobble = [&](double t) {
        // u runs from 0 to 14 round the outline and the offset is blended between neighbouring
        // entries: at t = pi, u is 7 and entry 7 counts in full. The modulo blends entry 13 back
        // into entry 0, so the outline closes smoothly.
        const double u = t / (2 * kPi) * 14;
        const int i = static_cast<int>(u) % 14;
        const double f = u - std::floor(u);
        const double j = jitter[i] * (1 - f) + jitter[(i + 1) % 14] * f;
        return 1 + 0.018 * std::sin(16 * t) + 0.012 * j;
    };
    const auto path = [&] { SuperBlob(cr, kMid, 72, 43, 41, 41, 2, 2, wobble); };
    const Rgb chip = Hex("#5b321e");
    Shape(cr, path, l.top, l.bottom, 31, kBase, [&] {
        // A baked rim, darker than the middle.
        path();
        // The line is 14 wide, but Shape's clip leaves only the 7 units inside the edge.
        SetColor(cr, Hex("#b8702c"), 0.45);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        Gloss(cr, 50, 44, 26, 10, 0.45);
        for (int i = 0; i < 26; ++i) {
            // These draws continue the sequence begun by the offsets, so changing the number of
            // offsets or crumbs moves everything drawn after them.
            const double a = dice.Range(0, 2 * kPi), rr = dice.Range(8, 36);
            const double x = kMid + rr * std::cos(a), y = 72 + rr * std::sin(a);
            Dot(cr, x, y, dice.Range(0.8, 1.6), Hex("#a86428"), 0.55);
        }
        const double chips[][3] = {{34, 48, 7}, {84, 44, 6.5}, {26, 84, 6},   {95, 78, 6.5},
                                   {62, 36, 5}, {44, 106, 5},  {78, 104, 5.5}};
        for (const auto& c : chips) {
            const double x = c[0], y = c[1], r = c[2];
            // A phase for each chip, so that equal formulas give differently turned lumps.
            const double seed = dice.Range(0, 6);
            SuperBlob(cr, x, y, r, r * 0.85, r * 0.9, 2.2, 2.4,
                      [&](double t) { return 1 + 0.12 * std::sin(3 * t + seed); });
            FillGradient(cr, Mix(chip, kWhite, 0.12), chip, y - r, y + r);
            SetColor(cr, Mix(chip, kInk, 0.5));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            Dot(cr, x - r * 0.3, y - r * 0.3, r * 0.25, kWhite, 0.45);
        }
    });
}

void BodyNimbus(cairo_t* cr, const Look& l, Pose) {
    // Each puff is centre x, centre y and radius. The highest reaches up to 52 - 27 = 25, where
    // the gradient starts, and the lowest three down to 113, which is kBase.
    const double puffs[][3] = {{60, 52, 27}, {34, 68, 21}, {87, 66, 23}, {22, 96, 15},
                               {98, 96, 15}, {42, 93, 20}, {78, 93, 20}, {60, 85, 28}};
    const auto path = [&] {
        for (const auto& p : puffs) Circle(cr, p[0], p[1], p[2]);
    };
    // Stroke every puff wide, then fill them all: only the outer rim of ink stays.
    path();
    // Shape is not used here because its final outline would ink every circle inside the cloud as
    // well. The line is twice kInkW wide: the fill that follows hides the inner half and leaves a
    // rim of 4.5.
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 2 * kInkW);
    cairo_stroke(cr);
    path();
    FillGradient(cr, l.top, l.bottom, 25, kBase);
    cairo_new_path(cr);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    Gloss(cr, 52, 36, 20, 9, 0.9);
    Gloss(cr, 30, 55, 10, 5, 0.8);
    Gloss(cr, 86, 50, 12, 6, 0.8);
    // Soft inner creases where puffs meet.
    for (const auto& p : {std::array<double, 4>{34, 68, 21, 0.6}, {87, 66, 23, -0.6}}) {
        cairo_new_path(cr);
        // The fourth number turns the crease: 0.6 gives an arc from about 76 to 157 degrees, -0.6
        // one from about 32 to 113. The radius is 2 less than the puff's, so the line stays inside
        // it.
        cairo_arc(cr, p[0], p[1], p[2] - 2, kPi * (0.3 + p[3] * 0.2), kPi * (0.75 + p[3] * 0.2));
        SetColor(cr, Mix(l.bottom, kInk, 0.25), 0.35);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void BodyClank(cairo_t* cr, const Look& l, Pose pose) {
    const Rgb bulb = Hex("#ff4d5e");
    // The rod ends at y = 44, below the head's upper edge at 40, and the head painted later hides
    // its foot. The bulb goes over the other end.
    InkStroke(
        cr,
        [&] {
            cairo_move_to(cr, kMid, 44);
            cairo_line_to(cr, kMid, 22);
        },
        3.5, Hex("#9aa8b4"), 3);
    if (pose == Pose::Jump || pose == Pose::Fall) {
        Glow(cr, kMid, 17, 18, pose == Pose::Jump ? Hex("#ffe066") : bulb, 0.8);
        for (int i = 0; i < 4; ++i) {
            // Four rays at about -27, -69, -111 and -153 degrees, an even fan over the bulb.
            const double a = -kPi * (0.15 + 0.233 * i);
            cairo_move_to(cr, kMid + 11 * std::cos(a), 17 + 11 * std::sin(a));
            cairo_line_to(cr, kMid + 16 * std::cos(a), 17 + 16 * std::sin(a));
        }
        Ink(cr, 2.4);
    }
    Circle(cr, kMid, 17, 7);
    FillGradient(cr, pose == Pose::Jump ? Hex("#fff3a0") : Hex("#ff9aa4"),
                 pose == Pose::Jump ? Hex("#ffc21f") : bulb, 10, 24);
    Ink(cr, 3.2);
    Dot(cr, kMid - 2, 15, 2, kWhite, 0.9);
    // Side bolts, like ears.
    for (double s : {-1.0, 1.0}) {
        RoundedRect(cr, kMid + s * 39 - 6, 52, 12, 20, 5);
        FillGradient(cr, Hex("#b8c6d0"), Hex("#6c7e8c"), 52, 72);
        Ink(cr, 3.4);
    }
    // Centred on kMid, from 23 to 97, with its height worked out so that the bottom is at kBase.
    const auto path = [&] { RoundedRect(cr, 23, 40, 74, kBase - 40, 26); };
    Shape(cr, path, l.top, l.bottom, 40, kBase, [&] {
        Gloss(cr, 44, 48, 24, 8, 0.8);
        // A seam round the jaw and a chest light.
        cairo_move_to(cr, 23, 100);
        cairo_curve_to(cr, 40, 104, 80, 104, 97, 100);
        SetColor(cr, Mix(l.bottom, kInk, 0.35), 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (double s : {-1.0, 1.0}) Dot(cr, kMid + s * 26, 106, 2, Mix(l.bottom, kInk, 0.4));
        Dot(cr, kMid, 106, 3.2, pose == Pose::Fall ? bulb : Hex("#6dff8a"));
        Dot(cr, kMid - 1, 105, 1.2, kWhite, 0.9);
    });
    for (double s : {-1.0, 1.0}) {
        Dot(cr, kMid + s * 27, 48, 2.4, Mix(l.bottom, kInk, 0.3));
    }
    // The visor the face lights up on.
    RoundedRect(cr, 30, 54, 60, 42, 16);
    // The visor covers x 30 to 90 and y 54 to 96. The eye and mouth positions that LookFor gives
    // this character must stay within it, since ScreenFace paints its light on top.
    FillGradient(cr, Hex("#2a3c56"), Hex("#0f1828"), 54, 96);
    Ink(cr, 3.5);
    RoundedRect(cr, 36, 57, 34, 6, 3);
    SetColor(cr, kWhite, 0.16);
    cairo_fill(cr);
}

void BodyEcho(cairo_t* cr, const Look& l, Pose pose) {
    const Rgb inner = Hex("#ff9ccf");
    // Moves the upper parts of the ears: 3 higher on a jump and 4 lower on a fall. Their roots
    // stay where they are, behind the head.
    const double perk = pose == Pose::Jump ? -3 : pose == Pose::Fall ? 4 : 0;
    for (double s : {-1.0, 1.0}) {
        // One ear is described, on the left of the axis, and a scale of -1 mirrors it. Only the
        // sign of x changes, so line widths are unaffected.
        cairo_save(cr);
        cairo_translate(cr, kMid, 0);
        cairo_scale(cr, s, 1);
        // `k` is the size of the ear: 1 gives the outer shape, and smaller values draw the points
        // inwards. With 0.45 the tip moves from (-45, 16) to (-41.7, 20.4), which is the pink
        // inner ear.
        const auto ear = [&](double k) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -34 + 8 * (1 - k), 60);
            cairo_curve_to(cr, -44 + 6 * (1 - k), 42, -48 + 8 * (1 - k), 26 + perk,
                           -45 + 6 * (1 - k), 16 + perk + 8 * (1 - k));
            cairo_curve_to(cr, -32, 20 + perk + 6 * (1 - k), -20, 30, -12 + 2 * (1 - k),
                           46 + 4 * (1 - k));
            cairo_close_path(cr);
        };
        ear(1);
        FillGradient(cr, l.top, l.bottom, 10, 60);
        Ink(cr, kInkW);
        ear(0.45);
        FillGradient(cr, Mix(inner, kWhite, 0.3), inner, 20, 60);
        // The inner ear gets no outline, so the path kept by the fill is dropped before the other
        // ear begins.
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    const auto path = [&] { SuperBlob(cr, kMid, 79, 42, 38, 34, 2.0, 2.6); };
    Shape(cr, path, l.top, l.bottom, 41, kBase, [&] {
        Ellipse(cr, kMid, 108, 28, 18);
        FillGradient(cr, Hex("#e8d8ff"), Hex("#c2a6f2"), 92, 120);
        cairo_new_path(cr);
        Gloss(cr, 46, 52, 20, 9, 0.55);
    });
    // A tuft of fur on top.
    cairo_move_to(cr, 52, 44);
    cairo_line_to(cr, 55, 34);
    cairo_line_to(cr, 59, 42);
    cairo_line_to(cr, 63, 32);
    cairo_line_to(cr, 66, 43);
    // The tuft is an open path: filling closes it by itself, but the ink leaves its base open, so
    // it grows out of the head without a line across.
    FillGradient(cr, l.top, l.top, 30, 44);
    Ink(cr, 3.2);
}

void BodyPepper(cairo_t* cr, const Look& l, Pose pose) {
    const Rgb stemTop = Hex("#7fe05a"), stemBottom = Hex("#2e8a2e");
    // A plump chili whose tip hooks out to the right at the bottom.
    const auto path = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, kMid, 38);
        cairo_curve_to(cr, 78, 35, 92, 42, 93, 58);
        cairo_curve_to(cr, 94, 72, 90, 84, 92, 94);
        cairo_curve_to(cr, 94, 100, 100, 103, 105, 101);
        cairo_curve_to(cr, 104, 108, 96, 113, 86, 113);
        cairo_curve_to(cr, 76, 113, 70, 114, 58, kBase);
        cairo_curve_to(cr, 40, 112, 28, 102, 27, 84);
        cairo_curve_to(cr, 26, 70, 26, 56, 31, 48);
        cairo_curve_to(cr, 36, 40, 46, 37, kMid, 38);
        cairo_close_path(cr);
    };
    Shape(cr, path, l.top, l.bottom, 36, kBase, [&] {
        cairo_move_to(cr, 38, 56);
        cairo_curve_to(cr, 33, 66, 33, 80, 38, 94);
        SetColor(cr, kWhite, 0.6);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        Dot(cr, 42, 102, 2.6, kWhite, 0.55);
        Dot(cr, 97, 104, 1.8, kWhite, 0.5);
        Gloss(cr, 62, 48, 22, 7, 0.3);
    });
    // The stem, cocked to one side; it stands up straight on a jump.
    const double lean = pose == Pose::Jump ? -5 : pose == Pose::Fall ? 6 : 0;
    // Painted over the body and under the cap that follows, which covers its root. On a jump the
    // tip is at x = 66, on a fall at 77, and at rest at 71.
    InkStroke(
        cr,
        [&] {
            cairo_move_to(cr, kMid, 38);
            cairo_curve_to(cr, 60, 30, 63 + lean * 0.3, 24, 71 + lean, 19 + lean * 0.4);
        },
        6, stemBottom, 3.6);
    // The green cap: pointed sepals spread over the shoulders.
    const auto cap = [&] {
        cairo_new_sub_path(cr);
        const double tips[][2] = {{34, 50}, {45, 55}, {60, 53}, {75, 55}, {86, 50}};
        cairo_move_to(cr, 36, 42);
        double x0 = 36;
        for (int i = 0; i < 5; ++i) {
            // Each sepal goes down to its tip and back up to a notch halfway to the next tip:
            // after the first one at (34 + 45) / 2 = 39.5. The last ends at 84, where the curve
            // over the top begins.
            const double x1 = i == 4 ? 84 : (tips[i][0] + tips[i + 1][0]) / 2;
            cairo_curve_to(cr, x0 + 1, 46, tips[i][0], tips[i][1] - 3, tips[i][0], tips[i][1]);
            cairo_curve_to(cr, tips[i][0] + 1, tips[i][1] - 4, x1 - 1, 47, x1, 44);
            x0 = x1;
        }
        cairo_curve_to(cr, 78, 33, 42, 33, 36, 42);
        cairo_close_path(cr);
    };
    cap();
    FillGradient(cr, stemTop, stemBottom, 34, 54);
    Ink(cr, 3.4);
    Gloss(cr, 52, 39, 10, 3, 0.7);
}

void BodyComet(cairo_t* cr, const Look& l, Pose pose) {
    const double cx = kMid, cy = 65;
    Glow(cr, cx, cy, 56, Hex("#fff1a0"), pose == Pose::Jump ? 0.75 : 0.5);
    // The tail: a three-tongued flame licking out between the two left arms.
    const auto polar = [&](double deg, double r) {
        // y points down, so 90 degrees is below the star and 180 to its left. The flame's angles
        // from 130 to 196 therefore lie on the left, from lower left to just above the middle.
        const double a = deg * kPi / 180;
        return std::array<double, 2>{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    // Angle and radius of each corner, with tips and hollows in turn. The first and last radius,
    // 22, are less than the star's inner radius of 25, so the star hides the root of the flame.
    const double flame[][2] = {{130, 22}, {144, 54}, {153, 40}, {164, 63},
                               {173, 42}, {183, 54}, {196, 22}};
    const auto tail = [&] {
        cairo_new_sub_path(cr);
        const auto p0 = polar(flame[0][0], flame[0][1]);
        cairo_move_to(cr, p0[0], p0[1]);
        for (int i = 1; i < 7; ++i) {
            const auto a = polar(flame[i - 1][0], flame[i - 1][1]);
            const auto b = polar(flame[i][0], flame[i][1]);
            // Tips bow backwards (clockwise) so the flame seems to stream.
            const auto bow =
                polar((flame[i - 1][0] + flame[i][0]) / 2 - 6, (flame[i - 1][1] + flame[i][1]) / 2);
            // Both control points are halfway between an end and the bowed middle, which gives a
            // gentle curve through each side of a tongue.
            cairo_curve_to(cr, (a[0] + bow[0]) / 2, (a[1] + bow[1]) / 2, (b[0] + bow[0]) / 2,
                           (b[1] + bow[1]) / 2, b[0], b[1]);
        }
        cairo_close_path(cr);
    };
    tail();
    cairo_pattern_t* tg = cairo_pattern_create_radial(cx, cy, 20, cx, cy, 60);
    cairo_pattern_add_color_stop_rgb(tg, 0, 1.0, 0.93, 0.45);
    cairo_pattern_add_color_stop_rgb(tg, 0.55, 1.0, 0.62, 0.2);
    cairo_pattern_add_color_stop_rgb(tg, 1, 1.0, 0.38, 0.42);
    cairo_set_source(cr, tg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(tg);
    Ink(cr, 3.4);
    for (const auto& d : {std::array<double, 3>{150, 46, 2.2}, {170, 50, 1.8}}) {
        const auto p = polar(d[0], d[1] - 8);
        Dot(cr, p[0], p[1], d[2], kWhite, 0.8);
    }
    // A rounded star: stroke the sharp star thickly, then fill it.
    const auto star = [&] { StarPath(cr, cx, cy, 44, 25); };
    star();
    SetColor(cr, kInk);
    // 19 wide with round joins, which blunts the star's points. The same outline is stroked 10
    // wide in the body colour below, so 9.5 - 5 = 4.5 units of ink remain visible.
    cairo_set_line_width(cr, 10 + 2 * kInkW);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 8, cy - 14, 4, cx, cy, 56);
    cairo_pattern_add_color_stop_rgb(g, 0, l.top.r, l.top.g, l.top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, l.bottom.r, l.bottom.g, l.bottom.b);
    star();
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    star();
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_clip(cr);
    Gloss(cr, 52, 38, 14, 14, 0.7);
    Gloss(cr, 32, 52, 10, 5, 0.5);
    cairo_restore(cr);
    Sparkle(cr, 100, 24, pose == Pose::Jump ? 9 : 6, kWhite);
    Sparkle(cr, 108, 56, pose == Pose::Jump ? 6 : 4, Hex("#fff6b0"));
    if (pose == Pose::Jump) Sparkle(cr, 22, 20, 6, kWhite);
}

void BodySprout(cairo_t* cr, const Look& l, Pose pose) {
    const Rgb leafTop = Hex("#9ff06a"), leafBottom = Hex("#3a9a3a");
    // The leaves reach up on a jump and wilt on a fall.
    const double up = pose == Pose::Jump    ? -5
                      : pose == Pose::Fall  ? 12
                      : pose == Pose::Idle2 ? 2
                                            : 0;
    // The stem and leaves are painted before the pot, whose rim starts at y = 42 and so hides the
    // foot of the stem at 48.
    InkStroke(
        cr,
        [&] {
            cairo_move_to(cr, kMid, 48);
            cairo_curve_to(cr, 60, 40, 58, 34, kMid, 28);
        },
        4.5, leafBottom, 3.4);
    Leaf(cr, 59, 29, 24, 20 + up, 10, leafTop, leafBottom);
    Leaf(cr, 61, 29, 98, 17 + up, 11, leafTop, leafBottom);
    // Narrows from 76 units at the top to 62 near the bottom. Its upper edge at y = 56 is covered
    // by the rim painted afterwards, which reaches down to 61.
    const auto pot = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 22, 56);
        cairo_line_to(cr, 98, 56);
        cairo_line_to(cr, 91, 102);
        cairo_curve_to(cr, 89, kBase, 86, kBase, 78, kBase);
        cairo_line_to(cr, 42, kBase);
        cairo_curve_to(cr, 34, kBase, 31, kBase, 29, 102);
        cairo_close_path(cr);
    };
    Shape(cr, pot, l.top, l.bottom, 56, kBase, [&] {
        Gloss(cr, 40, 70, 8, 16, 0.35);
        // A painted band round the pot.
        cairo_rectangle(cr, 0, 100, 120, 5);
        SetColor(cr, Mix(l.top, kWhite, 0.5), 0.55);
        cairo_fill(cr);
    });
    const auto rim = [&] { RoundedRect(cr, 14, 42, 92, 19, 8); };
    // The rim is the pot's own colour, a shade lighter.
    Shape(cr, rim, Mix(l.top, kWhite, 0.1), Mix(l.top, l.bottom, 0.6), 42, 61, [&] {
        RoundedRect(cr, 22, 44, 70, 5, 2.5);
        SetColor(cr, kWhite, 0.4);
        cairo_fill(cr);
    });
}

void BodyGranite(cairo_t* cr, const Look& l, Pose) {
    // The corners run clockwise from the left shoulder, and two of them rest on kBase. The light
    // and dark facets below repeat some of these corners, so a change here needs the same change
    // there.
    const double pts[][2] = {{22, 52},  {34, 32},    {60, 25},    {88, 32}, {102, 52},
                             {105, 90}, {94, kBase}, {28, kBase}, {16, 90}};
    const auto path = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
        cairo_close_path(cr);
    };
    Shape(
        cr, path, l.top, l.bottom, 25, kBase,
        [&] {
            // Facets catch the light on the upper left and fall into shade on the right.
            cairo_move_to(cr, 22, 52);
            cairo_line_to(cr, 34, 32);
            cairo_line_to(cr, 60, 25);
            cairo_line_to(cr, 70, 38);
            cairo_line_to(cr, 44, 48);
            cairo_close_path(cr);
            SetColor(cr, kWhite, 0.32);
            cairo_fill(cr);
            cairo_move_to(cr, 88, 32);
            cairo_line_to(cr, 102, 52);
            cairo_line_to(cr, 105, 90);
            cairo_line_to(cr, 94, kBase);
            cairo_line_to(cr, 86, kBase);
            cairo_line_to(cr, 92, 84);
            cairo_line_to(cr, 88, 50);
            cairo_close_path(cr);
            SetColor(cr, kInk, 0.14);
            cairo_fill(cr);
            Dice dice(11);
            for (int i = 0; i < 18; ++i) {
                const double x = dice.Range(22, 100), y = dice.Range(34, 110);
                // The position is drawn before the test, and a speckle that is left out uses no
                // further numbers. Changing this area therefore also moves the speckles that come
                // after.
                if (y > 56 && y < 100 && x > 34 && x < 86) continue;  // keep the face clear
                Dot(cr, x, y, dice.Range(0.9, 2.0),
                    dice.Next() < 0.5 ? Mix(l.top, kWhite, 0.5) : Mix(l.bottom, kInk, 0.4), 0.7);
            }
            // Cracks.
            cairo_move_to(cr, 24, 92);
            cairo_line_to(cr, 32, 98);
            cairo_line_to(cr, 30, 106);
            cairo_move_to(cr, 96, 62);
            cairo_line_to(cr, 90, 68);
            cairo_line_to(cr, 94, 74);
            cairo_move_to(cr, 74, 28);
            cairo_line_to(cr, 72, 36);
            // The three cracks are separate lines in one path and are stroked together, still
            // inside the stone's clip.
            Ink(cr, 2.2, Mix(l.bottom, kInk, 0.5));
        },
        5.0);
    // A little crystal grown on the shoulder.
    cairo_move_to(cr, 82, 34);
    cairo_line_to(cr, 86, 18);
    cairo_line_to(cr, 93, 22);
    cairo_line_to(cr, 94, 38);
    cairo_close_path(cr);
    FillGradient(cr, Hex("#c8fff4"), Hex("#3fc9c0"), 18, 38);
    Ink(cr, 3);
    // The smaller crystal comes second and stands in front of the larger one. Both are painted
    // after the body, so they overlap its outline.
    cairo_move_to(cr, 77, 36);
    cairo_line_to(cr, 76, 26);
    cairo_line_to(cr, 82, 29);
    cairo_line_to(cr, 84, 38);
    cairo_close_path(cr);
    FillGradient(cr, Hex("#b6f7ff"), Hex("#3aa6c9"), 26, 38);
    Ink(cr, 3);
    Sparkle(cr, 89, 24, 3.5, kWhite);
}

void BodyLumen(cairo_t* cr, const Look& l, Pose pose) {
    Glow(cr, kMid, 66, 58, Hex("#b8f4ff"), pose == Pose::Jump ? 0.8 : 0.55);
    const Rgb frill = Hex("#ffb6ec");
    // Short frilly arms under the bell.
    for (const auto& x : {44.0, 60.0, 76.0}) {
        // The arms start at y = 96, just above the hem at 98, and the bell painted later hides
        // their upper ends. The sign change bends them the other way on a fall.
        const double sway = pose == Pose::Jump ? 3 : pose == Pose::Fall ? -4 : 1.5;
        InkStroke(
            cr,
            [&] {
                cairo_move_to(cr, x, 96);
                cairo_curve_to(cr, x + sway * 2, 102, x - sway * 2, 108, x + sway, 115);
            },
            3.5, frill, 2.6);
    }
    const auto bell = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 17, 98);
        cairo_curve_to(cr, 12, 60, 30, 26, kMid, 26);
        cairo_curve_to(cr, 90, 26, 108, 60, 103, 98);
        constexpr int kScallops = 5;
        for (int i = 0; i < kScallops; ++i) {
            // Five arcs run from the right end of the hem back to the left, each 86 / 5 = 17.2
            // wide: 103, 85.8, 68.6 and so on to 17. With controls 10 below the hem they hang by
            // 7.5, to 105.5.
            const double x0 = 103 - 86.0 * i / kScallops, x1 = 103 - 86.0 * (i + 1) / kScallops;
            cairo_curve_to(cr, x0 - 2, 108, x1 + 2, 108, x1, 98);
        }
        cairo_close_path(cr);
    };
    Shape(cr, bell, l.top, l.bottom, 26, 106, [&] {
        // The glowing core and luminous spots.
        Ellipse(cr, kMid, 58, 30, 24);
        SetColor(cr, kWhite, 0.28);
        cairo_fill(cr);
        Gloss(cr, 46, 38, 20, 9, 0.8);
        const double spots[][3] = {{28, 62, 2.6}, {92, 60, 2.6}, {34, 46, 2},
                                   {86, 44, 2},   {24, 84, 2.2}, {96, 84, 2.2}};
        for (const auto& s : spots) {
            Glow(cr, s[0], s[1], s[2] * 3, Hex("#fff6ff"), 0.9);
            Dot(cr, s[0], s[1], s[2], kWhite);
        }
        // Rim frill just above the scallops.
        cairo_move_to(cr, 18, 94);
        cairo_curve_to(cr, 40, 100, 80, 100, 102, 94);
        SetColor(cr, Mix(frill, kWhite, 0.3), 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Sparkle(cr, 104, 20, pose == Pose::Jump ? 8 : 5, kWhite);
    Sparkle(cr, 14, 34, pose == Pose::Jump ? 6 : 4, Hex("#fff0ff"));
    Sparkle(cr, 110, 70, 3.5, Hex("#e6fbff"));
}

// --- feet ----------------------------------------------------------------------

// One foot hanging from (0, 0), its toe towards `side` (-1 left, +1 right),
// turned by `toe` about the ankle.
void DrawFoot(cairo_t* cr, const Look& l, double side, double toe) {
    // Scales the length of the leg and the size of the foot. Line widths and small details such as
    // toes and highlights keep their size.
    const double k = l.footScale;
    const Rgb top = l.footTop, bottom = l.footBottom;
    switch (l.foot) {
        case FootStyle::Tentacle: {
            // Tentacles tuck in when the foot would point.
            const double curl = -std::sin(toe) * 4;
            // Tentacles are not rotated; the toe angle just shifts their ends. For the left foot
            // at -1.85 the shift is about 3.8 to the right, towards the other foot, and the right
            // foot does the reverse.
            for (double off : {-3.5, 3.5}) {
                InkStroke(
                    cr,
                    [&] {
                        cairo_move_to(cr, off, 0);
                        cairo_curve_to(cr, off + 5 * side, 6, off - 5 * side + curl * 0.5, 12,
                                       off + side * 2 + curl, 20 * k);
                    },
                    4.2, off < 0 ? top : bottom, 2.8);
            }
            Dot(cr, side * 2 + curl, 20 * k, 2.2, kWhite, 0.8);
            return;
        }
        case FootStyle::Robot:
        case FootStyle::Sneaker:
        case FootStyle::Shoe:
            // A short leg first.
            InkStroke(
                cr,
                [&] {
                    cairo_move_to(cr, 0, 0);
                    cairo_line_to(cr, 0, 7 * k);
                },
                l.foot == FootStyle::Robot ? 5 : 3.5,
                l.foot == FootStyle::Robot ? Hex("#9aa8b4") : Mix(bottom, kInk, 0.2), 3);
            break;
        default:
            break;
    }
    // Styles with a leg put the foot at its end, 7 units down before scaling; the others hang
    // almost directly from the hip. The list must agree with the styles that drew a leg above.
    const double ankle =
        l.foot == FootStyle::Robot || l.foot == FootStyle::Sneaker || l.foot == FootStyle::Shoe
            ? 7 * k
            : 1 * k;
    // A scale of 1 gives a foot of 22 x 13, 0.85 gives 18.7 x 11.05 and 1.15 gives 25.3 x 14.95.
    const double w = 22 * k, h = 13 * k;
    const double cx = side * 3 * k, cy = h / 2 + 1;
    // Turn the foot about its own middle, lowered so a pointed foot still hangs
    // below the ankle.
    const double drop = std::fabs(std::sin(toe)) * (w - h) / 2;
    // The three steps put the foot's middle at its place below the ankle and turn it there.
    // Standing on its toe, a foot of 22 x 13 reaches 4.5 further up than when flat, and at an
    // angle of 1.85 it is lowered by 4.3 to make up for that.
    cairo_save(cr);
    cairo_translate(cr, cx, ankle + cy + drop);
    cairo_rotate(cr, toe);
    cairo_translate(cr, -cx, -cy);
    switch (l.foot) {
        case FootStyle::Nub:
        case FootStyle::Claw: {
            const auto path = [&] { SuperBlob(cr, cx, cy, w / 2, h / 2, h / 2, 2.0, 2.6); };
            Shape(
                cr, path, top, bottom, 0, h + 2, [&] { Gloss(cr, cx - side * 2, 3, 6, 3); }, 3.6);
            if (l.foot == FootStyle::Claw) {
                // Three toes, each with a little pale claw.
                for (int i = 0; i < 2; ++i) {
                    const double gx = cx + side * (w * 0.12 + i * 5.5);
                    cairo_move_to(cr, gx, cy + h / 2 - 0.5);
                    cairo_line_to(cr, gx - side * 0.5, cy + 1);
                }
                Ink(cr, 2.2);
                // The claws have the same spacing of 5.5 as the lines, offset so that each falls
                // on a toe. They are painted after the outline and stick out below it.
                for (int i = 0; i < 3; ++i) {
                    const double tx = cx + side * (w * 0.02 + i * 5.5);
                    cairo_move_to(cr, tx - 2, cy + h / 2 - 1);
                    cairo_line_to(cr, tx + side * 3.5, cy + h / 2 + 1.5);
                    cairo_line_to(cr, tx + 2, cy + h / 2 - 1);
                    cairo_close_path(cr);
                    FillStroke(cr, Hex("#f2e6ff"), kInk, 1.6);
                }
            }
            break;
        }
        case FootStyle::Stone: {
            // The outline does not use `side`, so the two stones have the same silhouette; the
            // crack and the highlight are what is mirrored.
            const auto path = [&] {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, cx - w / 2, cy + h / 2);
                cairo_line_to(cr, cx - w / 2 + 2, cy - h / 2 + 3);
                cairo_line_to(cr, cx - w / 6, cy - h / 2);
                cairo_line_to(cr, cx + w / 3, cy - h / 2 + 1);
                cairo_line_to(cr, cx + w / 2, cy + 1);
                cairo_line_to(cr, cx + w / 2 - 1, cy + h / 2);
                cairo_close_path(cr);
            };
            Shape(
                cr, path, top, bottom, 0, h + 2,
                [&] {
                    cairo_move_to(cr, cx + side * w * 0.18, cy + h / 2);
                    cairo_line_to(cr, cx + side * w * 0.22, cy + 1);
                    Ink(cr, 1.8, Mix(bottom, kInk, 0.5));
                    Gloss(cr, cx - side * 2, cy - h / 2 + 2, 7, 3, 0.45);
                },
                3.6);
            break;
        }
        case FootStyle::Puff: {
            const auto path = [&] {
                Circle(cr, cx - side * 4, cy, h / 2);
                Circle(cr, cx + side * 4, cy + 0.5, h / 2 + 0.5);
            };
            path();
            // As with the cloud body, both circles are inked wide and then filled together, which
            // removes the line between them and leaves a rim of 3.5.
            SetColor(cr, kInk);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            path();
            FillGradient(cr, top, bottom, 0, h + 2);
            cairo_new_path(cr);
            Gloss(cr, cx - side * 2, 3.5, 6, 2.5, 0.8);
            break;
        }
        case FootStyle::Shoe:
        case FootStyle::Sneaker:
        case FootStyle::Robot:
        case FootStyle::RainBoot: {
            const bool boot = l.foot == FootStyle::RainBoot;
            // A boot's shaft rises 4 units above the foot's usual top. The same value starts the
            // gradient and places the cuff, so they move with it.
            const double top0 = boot ? -4 : 0;
            const auto path = [&] {
                cairo_new_sub_path(cr);
                // Heel and toe swap places with `side`, and the other points are offset from them
                // in the same direction, so one outline serves both feet.
                const double heel = cx - side * w / 2, toeX = cx + side * w / 2;
                cairo_move_to(cr, heel, cy + h / 2);
                cairo_line_to(cr, toeX - side * 3, cy + h / 2);
                cairo_curve_to(cr, toeX + side * 1, cy + h / 2, toeX + side * 1, cy - 1,
                               toeX - side * 4, cy - 2);
                cairo_line_to(cr, cx + side * 1, top0);
                cairo_line_to(cr, cx - side * 7, top0);
                cairo_curve_to(cr, heel, top0, heel, cy, heel, cy + h / 2);
                cairo_close_path(cr);
            };
            Shape(
                cr, path, top, bottom, top0, h + 2,
                [&] {
                    // The sole.
                    cairo_rectangle(cr, cx - w, cy + h / 2 - 3.5, 2 * w, 5);
                    // The sole's rectangle is wider than the shoe and passes its lower edge by
                    // 1.5; the clip trims it to the outline.
                    SetColor(cr, l.foot == FootStyle::Robot ? Hex("#2a3440") : Hex("#fff8ee"));
                    cairo_fill(cr);
                    if (l.foot == FootStyle::Sneaker) {
                        cairo_move_to(cr, cx - side * 4, cy - 3);
                        cairo_line_to(cr, cx + side * 4, cy + 1);
                        Ink(cr, 2.6, Hex("#ff5a4a"));
                    } else if (l.foot == FootStyle::Robot) {
                        Dot(cr, cx - side * 2, cy - 1, 1.8, Mix(top, kWhite, 0.5));
                    } else if (boot) {
                        cairo_rectangle(cr, cx - w, top0, 2 * w, 3);
                        SetColor(cr, Mix(top, kWhite, 0.35));
                        cairo_fill(cr);
                    }
                    Gloss(cr, cx + side * 4, cy - 1, 5, 2.5, 0.6);
                },
                3.4);
            // The seam above the sole, drawn without the clip and 1 unit short of the shoe at both
            // ends so that it does not stick out.
            cairo_move_to(cr, cx - w / 2 + 1, cy + h / 2 - 3.5);
            cairo_line_to(cr, cx + w / 2 - 1, cy + h / 2 - 3.5);
            Ink(cr, 1.8);
            break;
        }
        // Returned from above; the case is here so that the switch names all the styles.
        case FootStyle::Tentacle:
            break;
    }
    cairo_restore(cr);
}

void DrawFeet(cairo_t* cr, const Look& l, FootPose pose) {
    // Where the leg is attached, its swing about the hip, the turn of the foot about its own
    // middle, and how far the hip is lowered. Angles are in radians, and positive ones turn
    // clockwise on the screen.
    struct Leg {
        double hipX, leg, toe, drop;
    };
    Leg legs[2];  // left, right
    const double spread = 10 * l.footScale;
    switch (pose) {
        case FootPose::Idle:
            legs[0] = {kFootMid - spread, 0, 0, 0};
            legs[1] = {kFootMid + spread, 0, 0, 0};
            break;
        case FootPose::Center:
            // Pointed down, the toes turned under the body so the pair stays close.
            legs[0] = {kFootMid - 8 * l.footScale, 0, -1.85, 1};
            // 1.85 radians is about 106 degrees. A quarter turn would point the toes straight
            // down; the extra 16 degrees turn them in towards each other.
            legs[1] = {kFootMid + 8 * l.footScale, 0, 1.85, 1};
            break;
        case FootPose::Left:
            // A positive swing moves a hanging foot to the left. The two legs swing by different
            // amounts, 0.6 and 0.35, so they do not look like one block. The Right pose is the
            // exact mirror image, with legs exchanged and signs reversed, and should be changed
            // together with this one.
            legs[0] = {kFootMid - 6, 0.6, -0.25, 1};
            legs[1] = {kFootMid + 8, 0.35, 0.15, 1};
            break;
        case FootPose::Right:
            legs[0] = {kFootMid - 8, -0.35, -0.15, 1};
            legs[1] = {kFootMid + 6, -0.6, 0.25, 1};
            break;
    }
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? -1 : 1;
        cairo_save(cr);
        // The origin moves to the hip before the rotation, so the leg swings about the hip and
        // DrawFoot can work from (0, 0).
        cairo_translate(cr, legs[i].hipX, kHip + legs[i].drop);
        cairo_rotate(cr, legs[i].leg);
        DrawFoot(cr, l, side, legs[i].toe);
        cairo_restore(cr);
    }
}

// --- the cast ------------------------------------------------------------------

Look LookFor(const std::string& type, int index) {
    Look l;
    Face& f = l.face;
    const auto base = [&](Kind k, const char* top, const char* bottom, const char* footTop,
                          const char* footBottom, FootStyle foot) {
        // Has to run before a branch sets its own values: it also derives the arm and eyelid
        // colours from the body gradient, and would overwrite an arm colour assigned earlier.
        // Characters that set no arm colour keep the blend of 60% towards the lower colour.
        l.kind = k;
        l.top = Hex(top);
        l.bottom = Hex(bottom);
        l.footTop = Hex(footTop);
        l.footBottom = Hex(footBottom);
        l.foot = foot;
        l.arm = Mix(l.top, l.bottom, 0.6);
        f.lid = Mix(l.top, l.bottom, 0.3);
    };
    if (type == "moss") {
        base(Kind::Moss, "#9ab991", "#3b7532", "#8fa683", "#4f6547", FootStyle::Stone);
        f.eyeY = 76, f.gap = 16, f.eyeRx = 10, f.eyeRy = 11.5, f.mouthY = 95, f.mouthW = 16;
        f.iris = Hex("#3f9a36");
        l.armX = 40, l.armY = 90;
        l.topY = 40;
    } else if (type == "puddle") {
        base(Kind::Puddle, "#a3e1ed", "#009bb1", "#7fdce8", "#0a90a6", FootStyle::Nub);
        f.eyeY = 76, f.gap = 15, f.eyeRx = 10, f.eyeRy = 12.5, f.mouthY = 96, f.mouthW = 15;
        f.iris = Hex("#1f5fb8");
        f.cheek = Hex("#ff8fb8");
        l.arm = Hex("#3cc0d2");
        l.armX = 34, l.armY = 92, l.armW = 9;
        l.topY = 40;
    } else if (type == "biscuit") {
        base(Kind::Biscuit, "#f7cf86", "#d08d40", "#8a5530", "#4f2c16", FootStyle::Shoe);
        f.eyeY = 68, f.gap = 14, f.eyeRx = 10, f.eyeRy = 11.5, f.mouthY = 87, f.mouthW = 17;
        f.iris = Hex("#6b3a1e");
        f.cheek = Hex("#ff7a6a");
        l.arm = Hex("#dc9a4c");
        l.armX = 40, l.armY = 84;
        l.topY = 34;
    } else if (type == "nimbus") {
        base(Kind::Nimbus, "#ffffff", "#c6daf4", "#ffffff", "#b6c9e6", FootStyle::Puff);
        f.eyeY = 72, f.gap = 16, f.eyeRx = 10, f.eyeRy = 12, f.mouthY = 92, f.mouthW = 15;
        f.iris = Hex("#4f7fd0");
        f.cheek = Hex("#ff7fa8");
        f.cheekAlpha = 0.7;
        // DrawArms returns at once for this style, so the arm position, width and colour do not
        // matter here.
        l.arms = ArmStyle::None;
        l.topY = 30;
    } else if (type == "clank") {
        base(Kind::Clank, "#747d86", "#2b3b49", "#7d8e9c", "#3f4c58", FootStyle::Robot);
        // Hands the face over to ScreenFace, which is why no eye radius, iris or cheek colour is
        // set.
        f.screen = true;
        f.eyeY = 70, f.gap = 14, f.mouthY = 86;
        l.arms = ArmStyle::Metal;
        l.arm = Hex("#5a6876");
        l.armX = 38, l.armY = 100, l.armW = 6;
        l.topY = 44;
    } else if (type == "echo") {
        base(Kind::Echo, "#b894ff", "#6a3fc4", "#5a34a8", "#34206e", FootStyle::Claw);
        f.eyeY = 74, f.gap = 16, f.eyeRx = 11, f.eyeRy = 13, f.mouthY = 94, f.mouthW = 16;
        f.iris = Hex("#ffad1f");
        f.cheek = Hex("#ff8ccf");
        f.fangs = true;
        l.arms = ArmStyle::Wing;
        l.arm = Hex("#7a4ed6");
        l.armX = 40, l.armY = 84;
        l.topY = 44;
    } else if (type == "pepper") {
        base(Kind::Pepper, "#ff6a52", "#c41a28", "#3a3a4c", "#1c1c28", FootStyle::Sneaker);
        f.eyeY = 70, f.gap = 14, f.eyeRx = 9.5, f.eyeRy = 11, f.mouthY = 90, f.mouthW = 18;
        f.iris = Hex("#2e8a2e");
        f.cheek = Hex("#ffb04a");
        f.cheekAlpha = 0.45;
        f.angryBrows = true;
        f.smirk = true;
        l.arm = Hex("#d8302e");
        l.armX = 36, l.armY = 84, l.armW = 9;
        l.topY = 44;
    } else if (type == "comet") {
        base(Kind::Comet, "#ffffbe", "#cfbd24", "#ffd24a", "#e08a1a", FootStyle::Nub);
        f.eyeY = 64, f.gap = 11, f.eyeRx = 8, f.eyeRy = 10, f.mouthY = 80, f.mouthW = 13;
        f.iris = Hex("#d05a10");
        f.cheek = Hex("#ff7a5a");
        l.arms = ArmStyle::None;
        // Also narrows the stance, because DrawFeet multiplies the idle and centre hip distances
        // by it: 8.5 from the middle at rest in place of 10.
        l.footScale = 0.85;
        l.topY = 30;
        l.shiftX = 3;
    } else if (type == "sprout") {
        base(Kind::Sprout, "#9a6440", "#4a2006", "#7ad65a", "#2f8f3a", FootStyle::RainBoot);
        f.eyeY = 78, f.gap = 15, f.eyeRx = 9.5, f.eyeRy = 11, f.mouthY = 96, f.mouthW = 15;
        f.iris = Hex("#3a9a3a");
        f.cheek = Hex("#ff6f7a");
        l.arm = Hex("#7a4626");
        l.armX = 38, l.armY = 84, l.armW = 9;
        l.topY = 48;
    } else if (type == "granite") {
        base(Kind::Granite, "#decfc3", "#99826e", "#b8a496", "#76624f", FootStyle::Stone);
        f.eyeY = 72, f.gap = 16, f.eyeRx = 8, f.eyeRy = 9.5, f.mouthY = 93, f.mouthW = 22;
        f.iris = Hex("#3aa6c9");
        f.cheek = Hex("#ff9a9a");
        f.cheekAlpha = 0.35;
        f.heavyBrow = true;
        f.brow = Hex("#8a7468");
        f.xEyes = true;
        l.arms = ArmStyle::Rock;
        l.arm = Hex("#b09684");
        l.armX = 44, l.armY = 88, l.armW = 14;
        l.footScale = 1.15;
        l.topY = 32;
    } else if (type == "lumen") {
        base(Kind::Lumen, "#ffbdd8", "#f24b8e", "#ffd0e6", "#e07ab0", FootStyle::Tentacle);
        f.eyeY = 66, f.gap = 16, f.eyeRx = 10, f.eyeRy = 12, f.mouthY = 85, f.mouthW = 15;
        f.iris = Hex("#7a4fe0");
        f.cheek = Hex("#ff7fc8");
        l.arms = ArmStyle::None;
        l.topY = 34;
    } else {
        // Glum, the mascot, and the face every unknown prefix falls back to,
        // tinted by its place in the table so two newcomers never look alike.
        base(Kind::Glum, "#7cc8ff", "#2e6ce0", "#4f8ff0", "#2250b4", FootStyle::Nub);
        f.eyeY = 76, f.gap = 17, f.eyeRx = 11, f.eyeRy = 12.5, f.mouthY = 96, f.mouthW = 14;
        f.iris = Hex("#20306e");
        f.cheek = Hex("#ff8fb0");
        // The lid covers the upper 42% of the eye in the first idle frame. The other poses ignore
        // it.
        f.lid1 = 0.42;
        f.grumpy = true;
        f.lid = Hex("#5aa2f6");
        l.armX = 42, l.armY = 90;
        l.topY = 36;
        if (type != "glum") {
            // Seeded from the table index, so a newcomer gets the same colours each time the art
            // is built, and moving it in the table changes them.
            Dice dice(static_cast<unsigned>(index) * 7919u + 13u);
            // A braced list is evaluated from left to right, so the three numbers go to red, green
            // and blue in that order. None is below 0.3, which keeps the tint from being nearly
            // black.
            const Rgb a = {dice.Range(0.3, 1), dice.Range(0.3, 1), dice.Range(0.3, 1)};
            l.top = Mix(a, kWhite, 0.35);
            l.bottom = Mix(a, kInk, 0.3);
            // Arm and lid were derived from the blue gradient in `base` and have to be worked out
            // again from the new one. For a channel of 0.5 the body runs from 0.675 at the top to
            // 0.386 at the bottom.
            l.arm = Mix(l.top, l.bottom, 0.6);
            f.lid = Mix(l.top, l.bottom, 0.3);
            l.footTop = Mix(a, kInk, 0.1);
            l.footBottom = Mix(a, kInk, 0.45);
        }
    }
    return l;
}

void DrawBody(cairo_t* cr, const Look& l, Pose pose) {
    cairo_save(cr);
    // Squash on the second idle frame, stretch on a jump, a wobble when falling;
    // always about the bottom centre, so the body stays on its feet.
    cairo_translate(cr, kMid + l.shiftX, kBase);
    // The origin is now at the bottom centre, so kBase stays put while the rest moves. A head top
    // at y = 35 comes down to 38.9 in the second idle frame and goes up to 30.3 on a jump. The
    // fall leans the body about 4 degrees anticlockwise.
    switch (pose) {
        case Pose::Idle1:
            break;
        case Pose::Idle2:
            cairo_scale(cr, 1.05, 0.95);
            break;
        case Pose::Jump:
            cairo_scale(cr, 0.94, 1.06);
            break;
        case Pose::Fall:
            cairo_rotate(cr, -0.07);
            break;
    }
    // Moves back by kMid alone, so shiftX remains as a sideways offset of everything drawn below.
    cairo_translate(cr, -kMid, -kBase);
    // Arms, body, face: each covers part of what came before, and the visor or belly must be there
    // before the face. All share the transform above, so the face squashes and leans with the
    // body.
    DrawArms(cr, l, pose);
    switch (l.kind) {
        case Kind::Glum:
            BodyGlum(cr, l, pose);
            break;
        case Kind::Moss:
            BodyMoss(cr, l, pose);
            break;
        case Kind::Puddle:
            BodyPuddle(cr, l, pose);
            break;
        case Kind::Biscuit:
            BodyBiscuit(cr, l, pose);
            break;
        case Kind::Nimbus:
            BodyNimbus(cr, l, pose);
            break;
        case Kind::Clank:
            BodyClank(cr, l, pose);
            break;
        case Kind::Echo:
            BodyEcho(cr, l, pose);
            break;
        case Kind::Pepper:
            BodyPepper(cr, l, pose);
            break;
        case Kind::Comet:
            BodyComet(cr, l, pose);
            break;
        case Kind::Sprout:
            BodySprout(cr, l, pose);
            break;
        case Kind::Granite:
            BodyGranite(cr, l, pose);
            break;
        case Kind::Lumen:
            BodyLumen(cr, l, pose);
            break;
    }
    DrawFace(cr, l, pose);
    // The drop sits to the right of the head, 12 below topY, so a new character needs a topY that
    // fits its outline.
    if (pose == Pose::Fall) SweatDrop(cr, kMid + 36, l.topY + 12, 8);
    cairo_restore(cr);
}

}  // namespace

// Registers eight sprites for one character, named after its image type, such as "moss_Idle_1" or
// "moss_Foot_Jump_L". Nothing is drawn yet. AtlasBuilder::Write refuses repeated names, so an
// image type can go into the same atlas just once.
void BuildCharacterAtlas(AtlasBuilder& atlas, const Tables::Character& character) {
    const std::string& type = character.imageType;
    const Look look = LookFor(type, character.index);
    const struct {
        const char* suffix;
        Pose pose;
    } bodies[] = {{"Idle_1", Pose::Idle1},
                  {"Idle_2", Pose::Idle2},
                  {"Jump", Pose::Jump},
                  {"Fall", Pose::Fall}};
    for (const auto& b : bodies) {
        const Pose pose = b.pose;
        // The painter runs later, when this function has returned, so it holds copies of the look
        // and the pose. It ignores the size it is given: the drawing uses fixed coordinates for a
        // 120 x 120 box, and another size here would crop it or leave a margin.
        atlas.Add(type + "_" + b.suffix, 120, 120,
                  [look, pose](cairo_t* cr, double, double) { DrawBody(cr, look, pose); });
    }
    const struct {
        const char* suffix;
        FootPose pose;
    } feet[] = {{"Foot_Idle", FootPose::Idle},
                {"Foot_Jump_C", FootPose::Center},
                {"Foot_Jump_L", FootPose::Left},
                {"Foot_Jump_R", FootPose::Right}};
    for (const auto& ft : feet) {
        const FootPose pose = ft.pose;
        // Fixed coordinates again, for a 60 x 60 box, with kHip and kFootMid as the reference
        // points.
        atlas.Add(type + "_" + ft.suffix, 60, 60,
                  [look, pose](cairo_t* cr, double, double) { DrawFeet(cr, look, pose); });
    }
}

}  // namespace art
