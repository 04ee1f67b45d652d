// The "Config" atlas: the settings, the chest odds, the credits and the
// intro. Cards and buttons in the lobby's cream, blue and green with the
// field's ink outlines; the music and sound switches; the icons of the
// settings' buttons; and the intro's three pictures, each a small scene of
// the field: a tap that hops the character up a lane, the hazards to keep
// clear of, and the dead zone rising below a climb.
#include <cmath>
#include <string>

#include "ArtKit.h"

namespace art {

namespace {

// Draws every picture of one atlas with cairo and registers each under a name and a pixel size.
// BuildConfigAtlas at the bottom is the entry point: it hands the builder painters, which take a
// cairo context and the tile's width and height and work in tile pixels with y growing downwards.
// The small shape helpers share no data except that context, whose path, colour, line width, caps
// and dashes carry over from one call to the next. Order therefore matters twice: later shapes
// cover earlier ones, and a setting left by one helper is still there for the next.
constexpr double kPi = 3.14159265358979323846;
using palette::kInk;
using palette::kWhite;

// One colour family. On a button, light and base are the top and bottom of the face and lip is the
// edge beneath it; a switch's track runs from lip to base instead, so it is dark at the top where
// a button is bright.
struct Tone {
    Rgb light, base, lip;
};
const Tone kBlue{Hex("#9fd2ff"), Hex("#3f8ce8"), Hex("#25589e")};
const Tone kGreen{Hex("#9cf08a"), Hex("#3fbf4f"), Hex("#24813a")};
const Tone kOrange{Hex("#ffd08a"), Hex("#f08a2e"), Hex("#a85512")};
const Tone kGreyTone{Hex("#d9dbe2"), Hex("#8d919c"), Hex("#5c606a")};

// Strokes whatever path is current and uses it up, so a caller that also wants a fill must use
// cairo_fill_preserve first. The ink colour, the width and the round joins and caps stay set
// afterwards: set the colour again before filling anything else.
void Ink(cairo_t* cr, double width) {
    SetColor(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A button face on its lip; held down, the face sinks and darkens.
void Pressable(cairo_t* cr, double w, double h, double r, const Tone& t, bool pressed) {
    // With the atlas's height of 92, the lip's shape spans y 12 to 89 and the raised face 3 to 80,
    // which leaves 9 pixels of lip showing.
    const double lip = 9;
    RoundedRect(cr, 3, 3 + lip, w - 6, h - 6 - lip, r);
    SetColor(cr, t.lip);
    cairo_fill(cr);
    // Two pixels short of the full lip, so a sliver still shows when held: at height 92 the face
    // moves from 3..80 to 10..87, above a lip that ends at 89.
    const double sink = pressed ? lip - 2 : 0;
    const double dark = pressed ? 0.16 : 0.0;
    RoundedRect(cr, 3, 3 + sink, w - 6, h - 6 - lip, r);
    VerticalGradient(cr, 3 + sink, h - lip, Mix(t.light, kInk, dark), Mix(t.base, kInk, dark));
    cairo_fill(cr);
    Shine(cr, 14, 8 + sink, w - 28, (h - lip) * 0.32, r * 0.6, 0.3);
    // The outline goes round face and lip together and ignores sink, so both states keep the same
    // silhouette and the button does not seem to change size when pressed. The path has to be
    // built anew because cairo_fill used up the earlier one.
    RoundedRect(cr, 3, 3, w - 6, h - 6, r);
    Ink(cr, 4);
}

// Binds the look to a painter. The tone is captured by value, so the painter does not depend on
// the caller's Tone staying alive.
Painter Button(const Tone& t, double r, bool pressed) {
    return [t, r, pressed](cairo_t* cr, double w, double h) { Pressable(cr, w, h, r, t, pressed); };
}

// The cards: cream for dialogs, a dark inset for the credits' window.
void DrawCard(cairo_t* cr, double w, double h) {
    Blob(cr, 4, 4, w - 8, h - 8, 34, Hex("#fff4dc"), Hex("#f3d9a8"), kInk, 5);
    // The inner line sits 10 pixels inside the card's edge (14 against 4), and its radius is 10
    // smaller (24 against 34), which keeps the two corners concentric. Change inset and radius
    // together.
    RoundedRect(cr, 14, 14, w - 28, h - 28, 24);
    SetColor(cr, Hex("#e7b871"), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawInset(cairo_t* cr, double w, double h) {
    Blob(cr, 3, 3, w - 6, h - 6, 24, Hex("#2c2547"), Hex("#453a6e"), kInk, 4);
}

// The tails are one notched shape drawn first, and the band then covers their middle. At height
// 100 the tails span y 22 to 88 and the band 12 to 82, so the tails peep out below it.
void DrawRibbon(cairo_t* cr, double w, double h) {
    const double y0 = h * 0.12, y1 = h * 0.88;
    cairo_move_to(cr, 4, y0 + 10);
    cairo_line_to(cr, w - 4, y0 + 10);
    // The notch's height is the middle of the tail: its edges are h * 0.12 + 10 and h * 0.88,
    // whose mean is h / 2 + 5. Its x of 30 must stay outside the band, which starts at 40, or the
    // notch would be hidden.
    cairo_line_to(cr, w - 30, h / 2 + 5);
    cairo_line_to(cr, w - 4, y1);
    cairo_line_to(cr, 4, y1);
    cairo_line_to(cr, 30, h / 2 + 5);
    cairo_close_path(cr);
    FillStroke(cr, Hex("#25589e"), kInk, 4);
    RoundedRect(cr, 40, y0, w - 80, y1 - y0 - 6, 14);
    VerticalGradient(cr, y0, y1, Hex("#7cc0ff"), Hex("#3f8ce8"));
    cairo_fill_preserve(cr);
    Ink(cr, 4);
    Shine(cr, 52, y0 + 4, w - 104, (y1 - y0) * 0.35, 10, 0.35);
}

void DrawClose(cairo_t* cr, double w, double h) {
    // The radius comes from the width alone, so the disc fits only a tile at least as high as it
    // is wide; it is registered as a square of 84, giving a radius of 38.
    Circle(cr, w / 2, h / 2, w / 2 - 4);
    FillStroke(cr, palette::kDanger, kInk, 4);
    Shine(cr, w * 0.25, h * 0.14, w * 0.5, h * 0.26, h * 0.12, 0.35);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double d = w * 0.19;
    cairo_move_to(cr, w / 2 - d, h / 2 - d);
    cairo_line_to(cr, w / 2 + d, h / 2 + d);
    cairo_move_to(cr, w / 2 + d, h / 2 - d);
    cairo_line_to(cr, w / 2 - d, h / 2 + d);
    cairo_stroke(cr);
}

// --- the switches -------------------------------------------------------------

void Note(cairo_t* cr, double cx, double cy, double s) {
    // A beamed pair of notes.
    Circle(cr, cx - s * 0.45, cy + s * 0.35, s * 0.22);
    cairo_fill(cr);
    Circle(cr, cx + s * 0.35, cy + s * 0.25, s * 0.22);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.12);
    // Stem, beam and stem are one open line, so the corners join. Each stem stands just inside the
    // right edge of its head: the left head ends at -0.45 + 0.22 = -0.23 of s and its stem is
    // centred on -0.26.
    cairo_move_to(cr, cx - s * 0.26, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.26, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.54, cy - s * 0.55);
    cairo_line_to(cr, cx + s * 0.54, cy + s * 0.25);
    cairo_stroke(cr);
}

// Fills and strokes in the colour the caller has set, as Note does. The fill empties the path
// before the sound waves, and each wave is stroked on its own; otherwise cairo_arc would draw a
// line to its start from the last point.
void Speaker(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.6, cy - s * 0.2);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.55);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.6, cy + s * 0.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {0.3, 0.55}) {
        cairo_arc(cr, cx + s * 0.1, cy, s * r, -kPi / 4, kPi / 4);
        cairo_stroke(cr);
    }
}

// A switch: the track (green on, grey off), the knob at its side, and on the
// knob the music note or the speaker, struck through when off.
void DrawSwitch(cairo_t* cr, double w, double h, bool on, bool music) {
    const Tone& t = on ? kGreen : kGreyTone;
    // The radius is half the track's height, which makes its ends full half circles. At 150 by 78
    // it is 36, so the knob's centre is at x 111 when on and 39 when off, 3 pixels plus a radius
    // from the tile's side.
    const double r = (h - 6) / 2;
    RoundedRect(cr, 3, 3, w - 6, h - 6, r);
    VerticalGradient(cr, 3, h - 3, t.lip, t.base);
    cairo_fill_preserve(cr);
    Ink(cr, 4);
    const double kx = on ? w - 3 - r : 3 + r;
    Circle(cr, kx, h / 2, r - 5);
    VerticalGradient(cr, 3, h - 3, kWhite, Hex("#e4e6ee"));
    cairo_fill_preserve(cr);
    Ink(cr, 3.5);
    // Must follow Ink, which leaves the ink colour set; Note and Speaker draw in whatever colour
    // is current.
    SetColor(cr, on ? t.lip : Hex("#6a6e78"));
    if (music)
        Note(cr, kx, h / 2, r * 0.8);
    else
        Speaker(cr, kx, h / 2, r * 0.8);
    if (!on) {
        SetColor(cr, palette::kDanger);
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, kx - r * 0.55, h / 2 + r * 0.55);
        cairo_line_to(cr, kx + r * 0.55, h / 2 - r * 0.55);
        cairo_stroke(cr);
    }
    // The free side of the track carries a mark, so the state reads without
    // colour: a bar for on, a ring for off.
    const double mx = on ? 3 + r + 4 : w - 3 - r - 4;
    SetColor(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 5);
    if (on) {
        cairo_move_to(cr, mx, h / 2 - 11);
        cairo_line_to(cr, mx, h / 2 + 11);
    } else {
        Circle(cr, mx, h / 2, 10);
    }
    // Strokes whichever path the branch above has built, the bar or the ring.
    cairo_stroke(cr);
}

// --- icons ----------------------------------------------------------------------

using IconDraw = void (*)(cairo_t*, double);

// Adapts an icon function to a painter: the origin moves to the tile's centre, and the icon gets a
// radius of half the shorter side less 3, which is 27 for a 60 pixel tile. The margin leaves room
// for the outline, half of which falls outside the shape. Save and restore keep the shift from
// reaching later drawing.
Painter Icon(IconDraw draw) {
    return [draw](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        draw(cr, std::min(w, h) / 2 - 3);
        cairo_restore(cr);
    };
}

void IconCommunity(cairo_t* cr, double r) {
    // Two speech bubbles.
    RoundedRect(cr, -r, -r * 0.85, r * 1.3, r * 0.95, r * 0.3);
    FillStroke(cr, kWhite, kInk, 3);
    RoundedRect(cr, -r * 0.3, -r * 0.15, r * 1.3, r * 0.95, r * 0.3);
    FillStroke(cr, palette::kGold, kInk, 3);
    // The three dots are spaced evenly about 0.35, the middle of the front bubble, which spans
    // -0.3 to 1.0 of r.
    for (double x : {-0.05, 0.35, 0.75}) {
        Circle(cr, x * r, r * 0.32, r * 0.09);
        SetColor(cr, kInk);
        cairo_fill(cr);
    }
}

void IconShield(cairo_t* cr, double r) {
    cairo_move_to(cr, 0, -r);
    // The right side is traced from the top point down to the bottom, then the left side back up
    // with the same numbers and x negated. Edit the curves in pairs to keep the shield
    // symmetrical.
    cairo_curve_to(cr, r * 0.5, -r * 0.75, r * 0.8, -r * 0.8, r * 0.85, -r * 0.7);
    cairo_curve_to(cr, r * 0.85, r * 0.2, r * 0.5, r * 0.7, 0, r);
    cairo_curve_to(cr, -r * 0.5, r * 0.7, -r * 0.85, r * 0.2, -r * 0.85, -r * 0.7);
    cairo_curve_to(cr, -r * 0.8, -r * 0.8, -r * 0.5, -r * 0.75, 0, -r);
    cairo_close_path(cr);
    FillStroke(cr, Hex("#7cc0ff"), kInk, 3);
    cairo_move_to(cr, -r * 0.38, 0);
    cairo_line_to(cr, -r * 0.08, r * 0.3);
    cairo_line_to(cr, r * 0.42, -r * 0.3);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void IconOdds(cairo_t* cr, double r) {
    // A pie of three shares.
    const double shares[] = {0.5, 0.4, 0.1};
    const Rgb colours[] = {Hex("#3f8ce8"), palette::kGold, palette::kDanger};
    // Starts at twelve o'clock and goes clockwise, since y points down. The shares must add up to
    // 1 for the pie to close: they end at 90, 234 and 270 degrees, the last being the start again.
    double a = -kPi / 2;
    for (int i = 0; i < 3; ++i) {
        const double b = a + shares[i] * 2 * kPi;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, a, b);
        cairo_close_path(cr);
        FillStroke(cr, colours[i], kInk, 3);
        a = b;
    }
}

void IconCredits(cairo_t* cr, double r) {
    StarPath(cr, 0, 0, r, r * 0.45);
    FillStroke(cr, palette::kGold, kInk, 3);
}

// Three arcs make one outline: left lobe, top, right lobe, with cairo_arc adding the short lines
// between them and close_path the base. The path is cleared first, or a leftover point would be
// joined to the first arc.
void Cloud(cairo_t* cr, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, -r * 0.45, r * 0.1, r * 0.42, kPi / 2, 3 * kPi / 2);
    cairo_arc(cr, -r * 0.05, -r * 0.3, r * 0.45, kPi, 2 * kPi);
    // The end angle is smaller than the start, so cairo adds a full turn and the arc runs from the
    // top round the right side to the bottom.
    cairo_arc(cr, r * 0.5, r * 0.05, r * 0.42, 3 * kPi / 2, kPi / 2);
    cairo_close_path(cr);
    FillStroke(cr, kWhite, kInk, 3);
}

// Points along y, with s flipping the sign: for down the shaft runs from -0.05 to 0.45 of r, for
// up from 0.05 to -0.45. The arrow is off centre either way, so the callers shift it to sit inside
// the cloud.
void Arrow(cairo_t* cr, double r, bool up) {
    const double s = up ? -1 : 1;
    cairo_move_to(cr, 0, -s * r * 0.05);
    cairo_line_to(cr, 0, s * r * 0.45);
    cairo_move_to(cr, -r * 0.25, s * r * 0.2);
    cairo_line_to(cr, 0, s * r * 0.48);
    cairo_line_to(cr, r * 0.25, s * r * 0.2);
    SetColor(cr, Hex("#3f8ce8"));
    cairo_set_line_width(cr, r * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void IconCloudSave(cairo_t* cr, double r) {
    Cloud(cr, r);
    cairo_save(cr);
    // Brings the upward arrow to between about 0.15 and -0.38 of r; the cloud reaches from 0.52 up
    // to -0.75. The downward one is shifted by -0.25 for the same reason.
    cairo_translate(cr, 0, r * 0.1);
    Arrow(cr, r, true);
    cairo_restore(cr);
}

void IconCloudLoad(cairo_t* cr, double r) {
    Cloud(cr, r);
    cairo_save(cr);
    cairo_translate(cr, 0, -r * 0.25);
    Arrow(cr, r, false);
    cairo_restore(cr);
}

// --- the chest of the odds ------------------------------------------------------

void DrawOddsChest(cairo_t* cr, double w, double h) {
    // The open chest with what it may give rising out of it.
    const double lidH = h * 0.3;
    Blob(cr, 14, h * 0.48, w - 28, h * 0.48, 14, palette::kWoodLight, palette::kWoodDark, kInk, 4);
    cairo_save(cr);
    // The origin moves to the middle of the body's top edge, so the lid turns about that point. A
    // negative angle is anticlockwise on screen and lifts the right end. At 260 by 200 the lid's
    // top right corner comes to about y 9, so there is little room for a wider opening.
    cairo_translate(cr, w / 2, h * 0.48);
    cairo_rotate(cr, -0.25);
    Blob(cr, -w / 2 + 14, -lidH, w - 28, lidH, 30, Hex("#e9a65c"), palette::kWoodDark, kInk, 4);
    cairo_restore(cr);
    for (double x : {w * 0.27, w * 0.73}) {
        RoundedRect(cr, x - 8, h * 0.48 + 4, 16, h * 0.46, 4);
        FillStroke(cr, palette::kGold, kInk, 3);
    }
    // A coin, a star for a boost and a face for a character.
    Circle(cr, w * 0.3, h * 0.36, h * 0.11);
    FillStroke(cr, palette::kGold, kInk, 3);
    StarPath(cr, w * 0.52, h * 0.22, h * 0.13, h * 0.06);
    FillStroke(cr, Hex("#7cc0ff"), kInk, 3);
    Circle(cr, w * 0.72, h * 0.34, h * 0.11);
    FillStroke(cr, Hex("#ffb3c7"), kInk, 3);
    for (double dx : {-0.035, 0.035}) {
        Circle(cr, w * (0.72 + dx), h * 0.32, 3);
        SetColor(cr, kInk);
        cairo_fill(cr);
    }
}

// --- the intro's pictures -------------------------------------------------------

// A plank of the field, centred on (cx, cy).
void Plank(cairo_t* cr, double cx, double cy, double w, bool cracked = false) {
    Blob(cr, cx - w / 2, cy - 12, w, 24, 10, palette::kWoodLight, palette::kWoodDark, kInk, 3);
    if (cracked) {
        cairo_move_to(cr, cx - 6, cy - 12);
        cairo_line_to(cr, cx + 4, cy - 2);
        cairo_line_to(cr, cx - 3, cy + 4);
        cairo_line_to(cr, cx + 6, cy + 12);
        Ink(cr, 3);
    }
}

// The climber: a round body with eyes and feet.
void Climber(cairo_t* cr, double cx, double cy, double r) {
    for (double dx : {-0.45, 0.45}) {
        RoundedRect(cr, cx + dx * r - r * 0.25, cy + r * 0.75, r * 0.5, r * 0.35, r * 0.15);
        FillStroke(cr, Hex("#f08a2e"), kInk, 3);
    }
    Circle(cr, cx, cy, r);
    VerticalGradient(cr, cy - r, cy + r, Hex("#9cf08a"), Hex("#3fbf4f"));
    cairo_fill_preserve(cr);
    Ink(cr, 3.5);
    for (double dx : {-0.35, 0.35}) {
        Circle(cr, cx + dx * r, cy - r * 0.15, r * 0.2);
        SetColor(cr, kWhite);
        cairo_fill_preserve(cr);
        Ink(cr, 2);
        // The pupils sit 2 pixels right of the eyes' centres, so the climber looks to the right.
        Circle(cr, cx + dx * r + 2, cy - r * 0.12, r * 0.09);
        SetColor(cr, kInk);
        cairo_fill(cr);
    }
}

void Sky(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 30);
    VerticalGradient(cr, 4, h - 4, Hex("#8fd0ff"), Hex("#dff3ff"));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // Clips to the path kept by the fill, so the lane lines stop at the rounded corners. The
    // restore below lifts the clip again; without it the rest of the scene would be cut too.
    cairo_clip(cr);
    // Three lanes, faintly.
    for (int i = 1; i < 3; ++i) {
        const double x = w * i / 3.0;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    SetColor(cr, kWhite, 0.6);
    cairo_set_line_width(cr, 4);
    double dash[] = {14, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);
}

// Traces the same rectangle as Sky, and must be called last so the border covers the scene's
// edges. Keep the inset of 4 and the radius of 30 equal in both, and in the dead zone's clip.
void Frame(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 30);
    Ink(cr, 6);
}

// A finger's tap: a hand pointing down at (cx, cy) with rings around the tip.
void TapHand(cairo_t* cr, double cx, double cy) {
    for (double r : {22.0, 36.0}) {
        Circle(cr, cx, cy, r);
        SetColor(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    RoundedRect(cr, cx - 11, cy - 4, 22, 60, 11);
    FillStroke(cr, Hex("#ffd9b8"), kInk, 3);
    RoundedRect(cr, cx - 26, cy + 36, 52, 54, 18);
    FillStroke(cr, Hex("#ffd9b8"), kInk, 3);
}

void DrawIntroTap(cairo_t* cr, double w, double h) {
    Sky(cr, w, h);
    // A third of the width, so lane * 0.5, 1.5 and 2.5 are the lanes' centres: 80, 240 and 400 at
    // width 480. A plank of 0.8 lane is 128 wide and leaves 16 free on each side.
    const double lane = w / 3;
    Plank(cr, lane * 0.5, h * 0.8, lane * 0.8);
    Plank(cr, lane * 1.5, h * 0.8, lane * 0.8);
    Plank(cr, lane * 2.5, h * 0.8, lane * 0.8);
    Plank(cr, lane * 2.5, h * 0.42, lane * 0.8);
    Plank(cr, lane * 0.5, h * 0.3, lane * 0.8);
    // The hop: a dotted arc from the centre lane up to the right.
    cairo_move_to(cr, lane * 1.5, h * 0.7);
    cairo_curve_to(cr, lane * 1.6, h * 0.25, lane * 2.4, h * 0.2, lane * 2.5, h * 0.33);
    SetColor(cr, kInk, 0.7);
    cairo_set_line_width(cr, 5);
    // Round caps lengthen each dash by the line's width: 4 on and 12 off at width 5 shows as marks
    // of 9 with gaps of 7.
    double dash[] = {4, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Dashes stay set on the context, and no save surrounds this arc, so without the reset the
    // climbers' outlines would come out dotted.
    cairo_set_dash(cr, nullptr, 0, 0);
    // One climber shown twice, before and after the hop. Both are drawn over the arc and hide its
    // ends, so it seems to run from body to body.
    Climber(cr, lane * 1.5, h * 0.8 - 50, 34);
    Climber(cr, lane * 2.5, h * 0.42 - 50, 34);
    TapHand(cr, lane * 2.5, h * 0.6);
    Frame(cr, w, h);
}

void Thorns(cairo_t* cr, double cx, double cy, double w) {
    Plank(cr, cx, cy, w);
    const int n = 5;
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        // The five spikes share the plank's width less 8 at each end: on a plank of 128 that is
        // 112, or 22.4 a spike. Each one starts where the last ended.
        const double x0 = cx - w / 2 + 8 + (w - 16) * i / n;
        const double x1 = cx - w / 2 + 8 + (w - 16) * (i + 1) / n;
        cairo_move_to(cr, x0, cy - 12);
        cairo_line_to(cr, (x0 + x1) / 2, cy - 40);
        cairo_line_to(cr, x1, cy - 12);
    }
    cairo_close_path(cr);
    FillStroke(cr, Hex("#9aa3b5"), kInk, 3);
}

void Fire(cairo_t* cr, double cx, double cy, double w) {
    Plank(cr, cx, cy, w);
    for (int i = -1; i <= 1; ++i) {
        // The middle flame is full size, 70 above the plank's centre, and the side ones three
        // quarters of that, 52.5. Only the upper points scale; all three keep their foot on the
        // plank's top.
        const double x = cx + i * w * 0.28, s = i == 0 ? 1.0 : 0.75;
        cairo_move_to(cr, x, cy - 12);
        cairo_curve_to(cr, x - 22 * s, cy - 30 * s, x - 6 * s, cy - 52 * s, x, cy - 70 * s);
        cairo_curve_to(cr, x + 8 * s, cy - 52 * s, x + 24 * s, cy - 32 * s, x, cy - 12);
        cairo_close_path(cr);
        VerticalGradient(cr, cy - 70 * s, cy - 12, Hex("#ffd84a"), Hex("#f0502e"));
        cairo_fill_preserve(cr);
        Ink(cr, 3);
    }
}

// A red "no" mark over (cx, cy).
void NoMark(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r);
    SetColor(cr, palette::kDanger);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The slash ends at 0.7 of r both ways, practically on the ring, as a point at 45 degrees lies
    // at 0.707.
    cairo_move_to(cr, cx - r * 0.7, cy + r * 0.7);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.7);
    cairo_stroke(cr);
}

void DrawIntroHazards(cairo_t* cr, double w, double h) {
    Sky(cr, w, h);
    const double lane = w / 3;
    Thorns(cr, lane * 0.5, h * 0.34, lane * 0.8);
    Fire(cr, lane * 1.5, h * 0.5, lane * 0.8);
    Plank(cr, lane * 2.5, h * 0.34, lane * 0.8, true);
    // The marks are centred a little above their planks, so each ring takes in the hazard as well:
    // the fire's plank is at y 240 and its mark at 211.
    NoMark(cr, lane * 0.5, h * 0.3, 52);
    NoMark(cr, lane * 1.5, h * 0.44, 52);
    NoMark(cr, lane * 2.5, h * 0.3, 52);
    // The safe plank, and the climber on it.
    Plank(cr, lane * 1.5, h * 0.84, lane * 0.8);
    Climber(cr, lane * 1.5, h * 0.84 - 50, 34);
    Frame(cr, w, h);
}

void DrawIntroDeadZone(cairo_t* cr, double w, double h) {
    Sky(cr, w, h);
    const double lane = w / 3;
    Plank(cr, lane * 0.5, h * 0.62, lane * 0.8);
    Plank(cr, lane * 1.5, h * 0.42, lane * 0.8);
    Plank(cr, lane * 2.5, h * 0.22, lane * 0.8);
    Climber(cr, lane * 1.5, h * 0.42 - 50, 34);
    // The dead zone: a dark band with a wavy edge, rising.
    cairo_save(cr);
    // The band's path runs along the tile's very edges, so this clip, 4 pixels in, rounds its
    // corners and hides the outline on the sides and bottom. Only the wavy edge shows its ink.
    RoundedRect(cr, 4, 4, w - 8, h - 8, 30);
    cairo_clip(cr);
    const double top = h * 0.74;
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top);
    for (int i = 0; i < 6; ++i) {
        const double x0 = w * i / 6.0, x1 = w * (i + 1) / 6.0;
        // Each sixth of the width is one wave, up then down. The control points mirror each other,
        // so the slope matches where two waves meet and no kink appears. The curve only leans
        // towards them: an offset of 22 gives a swing of about 6 pixels.
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, top - 22, x0 + (x1 - x0) * 0.7, top + 22, x1, top);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    VerticalGradient(cr, top - 20, h, Hex("#b0304a"), Hex("#3a1030"));
    cairo_fill_preserve(cr);
    Ink(cr, 4);
    cairo_restore(cr);
    // Arrows: the zone rises, the climber must go faster.
    auto arrow = [cr](double x, double y, double len, Rgb c) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - len);
        cairo_move_to(cr, x - 18, y - len + 20);
        cairo_line_to(cr, x, y - len);
        cairo_line_to(cr, x + 18, y - len + 20);
        SetColor(cr, c);
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // The pale pair stays within the band: at height 480 it rises from 432 to 362, and the band's
    // edge lies at about 355.
    arrow(lane * 0.5, h * 0.9, 70, Hex("#ffd0d8"));
    arrow(lane * 2.5, h * 0.9, 70, Hex("#ffd0d8"));
    // Two lanes across is the border between the middle and the right lane, so the green arrow
    // rises between the climber's plank and the next one up.
    arrow(lane * 2.0, h * 0.52, 120, Hex("#3fbf4f"));
    Frame(cr, w, h);
}

void DrawBackdrop(cairo_t* cr, double w, double h) {
    VerticalGradient(cr, 0, h, Hex("#4a3f6b"), Hex("#2a2342"));
    // Paints everything within the current clip rather than a rectangle of w by h, so the tile's
    // bounds must come from the context it is given.
    cairo_paint(cr);
    Dice dice(7);
    for (int i = 0; i < 60; ++i) {
        Circle(cr, dice.Range(0, w), dice.Range(0, h), dice.Range(0.8, 1.8));
        SetColor(cr, kWhite, dice.Range(0.3, 0.8));
        cairo_fill(cr);
    }
}

// Both states have the same shape and size and differ only in colour, so swapping one for the
// other moves nothing.
void DrawDot(cairo_t* cr, double w, double h, bool on) {
    Circle(cr, w / 2, h / 2, w / 2 - 3);
    FillStroke(cr, on ? palette::kGold : Hex("#8d919c"), kInk, 3);
}

}  // namespace

// Each picture is drawn at the size its screen shows it, so none is
// stretched or sliced.
void BuildConfigAtlas(AtlasBuilder& atlas) {
    // One painter serves several sizes: its insets, radii and line widths are fixed pixels, so
    // borders and corners look the same on each card. Scaling a single picture would thicken or
    // thin them.
    atlas.Add("card", 640, 1000, DrawCard);
    atlas.Add("card_odds", 620, 820, DrawCard);
    atlas.Add("card_intro", 500, 800, DrawCard);
    atlas.Add("inset", 564, 764, DrawInset);
    atlas.Add("inset_odds", 540, 340, DrawInset);
    atlas.Add("ribbon", 440, 100, DrawRibbon);
    atlas.Add("button_close", 84, 84, DrawClose);
    struct ButtonSpec {
        const char* name;
        const Tone* tone;
        int w;
    };
    // Yields two pictures a button, the plain name and the same with "_Pressed", such as
    // button_blue and button_blue_Pressed. The suffix is part of the name, so a lookup has to
    // spell it the same way.
    for (const ButtonSpec& b :
         {ButtonSpec{"button_blue", &kBlue, 520}, ButtonSpec{"button_orange", &kOrange, 520},
          ButtonSpec{"button_green", &kGreen, 254}})
        for (const bool pressed : {false, true})
            atlas.Add(std::string(b.name) + (pressed ? "_Pressed" : ""), b.w, 92,
                      Button(*b.tone, 30, pressed));
    for (const bool on : {true, false}) {
        atlas.Add(on ? "BGM_ON" : "BGM_OFF", 150, 78,
                  [on](cairo_t* cr, double w, double h) { DrawSwitch(cr, w, h, on, true); });
        atlas.Add(on ? "SFX_ON" : "SFX_OFF", 150, 78,
                  [on](cairo_t* cr, double w, double h) { DrawSwitch(cr, w, h, on, false); });
    }
    const std::pair<const char*, IconDraw> icons[] = {{"icon_community", IconCommunity},
                                                      {"icon_privacy", IconShield},
                                                      {"icon_odds", IconOdds},
                                                      {"icon_credits", IconCredits},
                                                      {"icon_cloud_save", IconCloudSave},
                                                      {"icon_cloud_load", IconCloudLoad}};
    for (const auto& [name, draw] : icons) atlas.Add(name, 60, 60, Icon(draw));
    atlas.Add("odds_chest", 260, 200, DrawOddsChest);
    atlas.Add("intro_tap", 480, 480, DrawIntroTap);
    atlas.Add("intro_hazards", 480, 480, DrawIntroHazards);
    atlas.Add("intro_deadzone", 480, 480, DrawIntroDeadZone);
    atlas.Add("intro_backdrop", 390, 850, DrawBackdrop);
    atlas.Add("dot_on", 28, 28, [](cairo_t* cr, double w, double h) { DrawDot(cr, w, h, true); });
    atlas.Add("dot_off", 28, 28, [](cairo_t* cr, double w, double h) { DrawDot(cr, w, h, false); });
}

}  // namespace art
