// The "Shop" atlas: the character shop's panel, its cards in their three
// looks (owned, available, locked) with their badges, the submit button, the
// arrows, the coin pill and the small coin and video icons. Cards are drawn
// at the size the centred card shows them (twice the card's own size), so
// the largest one stays sharp; the character on a card comes from its own
// atlas.
#include <cmath>
#include <string>

#include "ArtKit.h"

namespace art {

namespace {

// Paints the pieces of one atlas: a panel, cards, badges, buttons and icons, each as a function of
// context, width and height. BuildShopAtlas registers them by name and size, and runs the
// interactive ones twice to get a resting and a pressed picture. The three cards go through the
// shared Card painter with different colours, and pressed looks come from Darker and small
// downward shifts. The painters share no state, and later shapes cover earlier ones.
constexpr double kPi = 3.14159265358979323846;
using palette::kInk;
using palette::kWhite;

// Scales all three channels towards black: t of 0 gives the colour back, and 0.2 turns a channel
// of 1.0 into 0.8. Nothing is clamped, so t should stay between 0 and 1.
Rgb Darker(Rgb c, double t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t)};
}

void DrawPanel(cairo_t* cr, double w, double h) {
    Blob(cr, 4, 4, w - 8, h - 8, 44, Hex("#fff4dc"), Hex("#f0d3a0"), kInk, 5);
    RoundedRect(cr, 16, 16, w - 32, h - 32, 34);
    SetColor(cr, Hex("#e7b871"), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A card: a rounded frame with a backdrop where the character stands.
void Card(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, Rgb rim, Rgb floor) {
    Blob(cr, 5, 5, w - 10, h - 10, 30, top, bottom, kInk, 6);
    RoundedRect(cr, 18, 18, w - 36, h - 36, 22);
    SetColor(cr, rim, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The spot the character stands on.
    cairo_save(cr);
    // A unit circle under a stretched transform becomes an ellipse. On a 240 by 320 card it is
    // centred at (120, 256) with radii of 76.8 and 16. The path keeps its shape after the restore,
    // so it can be filled outside the transform.
    cairo_translate(cr, w / 2, h * 0.80);
    cairo_scale(cr, w * 0.32, h * 0.05);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, floor, 0.55);
    cairo_fill(cr);
    Shine(cr, 24, 22, w - 48, h * 0.22, 18, 0.35);
}

void DrawOwned(cairo_t* cr, double w, double h) {
    Card(cr, w, h, Hex("#c9f7b9"), Hex("#52c266"), Hex("#2f8f45"), Hex("#1f6b32"));
}
void DrawAvailable(cairo_t* cr, double w, double h) {
    Card(cr, w, h, Hex("#d6ebff"), Hex("#5d9de8"), Hex("#2c5fa8"), Hex("#1e467f"));
}
void DrawLocked(cairo_t* cr, double w, double h) {
    Card(cr, w, h, Hex("#c3c5cf"), Hex("#6c7080"), Hex("#474a57"), Hex("#2c2e38"));
    // Diagonal hatching: plainly shut, whatever stands on it.
    cairo_save(cr);
    RoundedRect(cr, 20, 20, w - 40, h - 40, 20);
    // Holds the hatching inside the frame. The restore at the end removes the clip again.
    cairo_clip(cr);
    SetColor(cr, kInk, 0.10);
    cairo_set_line_width(cr, 10);
    // The lines run at 45 degrees and shift right by h on the way down, so the first starts at -h
    // to reach the lower left corner. A 240 by 320 card gets 26 of them.
    for (double x = -h; x < w + h; x += 34) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + h, h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawLock(cairo_t* cr, double w, double h) {
    // Shackle, then the body with its keyhole.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.42, w * 0.24, kPi, 2 * kPi);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, w * 0.16);
    // The wide ink stroke keeps the path for a narrower grey stroke on top, which leaves an ink
    // rim. At a width of 72 the strokes are 11.5 and 5.8 wide, so about 2.9 pixels show on each
    // side.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex("#c9ced8"));
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke(cr);
    Blob(cr, w * 0.14, h * 0.40, w * 0.72, h * 0.54, w * 0.1, palette::kGold, palette::kGoldDark,
         kInk, 4);
    Circle(cr, w / 2, h * 0.62, w * 0.08);
    SetColor(cr, kInk);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 - w * 0.035, h * 0.62, w * 0.07, h * 0.16);
    cairo_fill(cr);
}

void DrawCheck(cairo_t* cr, double w, double h) {
    Circle(cr, w / 2, h / 2, w / 2 - 4);
    FillStroke(cr, palette::kUiGreen, kInk, 4);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, w * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, w * 0.28, h * 0.52);
    cairo_line_to(cr, w * 0.44, h * 0.68);
    cairo_line_to(cr, w * 0.72, h * 0.34);
    cairo_stroke(cr);
}

// A darker base sits lip pixels under the face. At a height of 120 the base spans y 13 to 117 and
// the face 3 to 107. Pressed, the face sinks by 8 to 11 to 115, so 2 pixels of base remain. The
// outline is the same in both states.
void DrawSubmit(cairo_t* cr, double w, double h, bool pressed) {
    const double lip = 10, r = 40;
    RoundedRect(cr, 3, 3 + lip, w - 6, h - 6 - lip, r);
    SetColor(cr, Hex("#24813a"));
    cairo_fill(cr);
    const double sink = pressed ? lip - 2 : 0;
    const double dark = pressed ? 0.16 : 0.0;
    RoundedRect(cr, 3, 3 + sink, w - 6, h - 6 - lip, r);
    VerticalGradient(cr, 3 + sink, h - lip, Darker(Hex("#9cf08a"), dark),
                     Darker(Hex("#3fbf4f"), dark));
    cairo_fill(cr);
    if (!pressed) Shine(cr, 18, 8, w - 36, (h - lip) * 0.36, r * 0.6, 0.45);
    RoundedRect(cr, 3, 3, w - 6, h - 6, r);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The arrow is drawn pointing right. For the left one the transform maps x to w - x, so both share
// one set of points.
void DrawArrow(cairo_t* cr, double w, double h, bool left, bool pressed) {
    cairo_save(cr);
    if (left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    const double sink = pressed ? 5 : 0;
    cairo_move_to(cr, 12, 10 + sink);
    cairo_line_to(cr, w - 10, h / 2 + sink);
    cairo_line_to(cr, 12, h - 10 + sink);
    cairo_curve_to(cr, 4, h - 14 + sink, 4, 14 + sink, 12, 10 + sink);
    cairo_close_path(cr);
    VerticalGradient(cr, 10, h - 10, pressed ? Darker(Hex("#fff1a8"), 0.15) : Hex("#fff1a8"),
                     Hex("#f5b631"));
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The corner radius is half the body's height, which makes the ends full half circles.
void DrawPill(cairo_t* cr, double w, double h, bool pressed) {
    const double dark = pressed ? 0.2 : 0.0;
    Blob(cr, 3, 3, w - 6, h - 6, (h - 6) / 2, Darker(Hex("#4a3f6b"), dark),
         Darker(Hex("#2a2342"), dark), kInk, 3);
}

// Both strokes of the cross are separate pieces of one path, reaching 0.19 of the width from the
// centre, and are stroked together.
void DrawRoundButton(cairo_t* cr, double w, double h, bool pressed) {
    const double dark = pressed ? 0.18 : 0.0;
    Circle(cr, w / 2, h / 2, w / 2 - 4);
    VerticalGradient(cr, 4, h - 4, Darker(Hex("#ff8a8a"), dark), Darker(palette::kDanger, dark));
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, w * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double d = w * 0.19;
    cairo_move_to(cr, w / 2 - d, h / 2 - d);
    cairo_line_to(cr, w / 2 + d, h / 2 + d);
    cairo_move_to(cr, w / 2 + d, h / 2 - d);
    cairo_line_to(cr, w / 2 - d, h / 2 + d);
    cairo_stroke(cr);
}

void DrawCoin(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    Circle(cr, cx, cy, r);
    FillStroke(cr, palette::kGold, kInk, 3);
    Circle(cr, cx, cy, r * 0.66);
    FillStroke(cr, Hex("#f3a81e"), palette::kGoldDark, 2);
    StarPath(cr, cx, cy + 1, r * 0.4, r * 0.17);
    SetColor(cr, Hex("#fff6c8"));
    cairo_fill(cr);
}

// The triangle spans 0.38 to 0.70 of the width, which puts its centre of mass at about 0.49, so it
// looks centred.
void DrawVideo(cairo_t* cr, double w, double h) {
    Blob(cr, 3, 3, w - 6, h - 6, 8, palette::kUiBlue, Hex("#1c3f8f"), kInk, 3);
    cairo_move_to(cr, w * 0.38, h * 0.28);
    cairo_line_to(cr, w * 0.70, h * 0.5);
    cairo_line_to(cr, w * 0.38, h * 0.72);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

}  // namespace

void BuildShopAtlas(AtlasBuilder& atlas) {
    // Whole, at its shown size: a sliced panel shows seams where its pieces meet.
    atlas.Add("shop_panel", 690, 840, DrawPanel);
    atlas.Add("card_owned", 240, 320, DrawOwned);
    atlas.Add("card_available", 240, 320, DrawAvailable);
    atlas.Add("card_locked", 240, 320, DrawLocked);
    atlas.Add("badge_lock", 72, 80, DrawLock);
    atlas.Add("badge_owned", 64, 64, DrawCheck);
    // Each interactive piece is added twice under names that differ by the suffix. The lambdas
    // copy the flag, so a painter keeps its own state even when it is called after this pass of
    // the loop has ended.
    for (const bool pressed : {false, true}) {
        const std::string held = pressed ? "_Pressed" : "";
        atlas.Add("button_submit" + held, 380, 120,
                  [pressed](cairo_t* cr, double w, double h) { DrawSubmit(cr, w, h, pressed); });
        atlas.Add("arrow_left" + held, 70, 100, [pressed](cairo_t* cr, double w, double h) {
            DrawArrow(cr, w, h, true, pressed);
        });
        atlas.Add("arrow_right" + held, 70, 100, [pressed](cairo_t* cr, double w, double h) {
            DrawArrow(cr, w, h, false, pressed);
        });
        atlas.Add("coin_pill" + held, 260, 80,
                  [pressed](cairo_t* cr, double w, double h) { DrawPill(cr, w, h, pressed); });
        atlas.Add("button_close" + held, 96, 96, [pressed](cairo_t* cr, double w, double h) {
            DrawRoundButton(cr, w, h, pressed);
        });
    }
    atlas.Add("icon_coin", 56, 56, DrawCoin);
    atlas.Add("icon_video", 56, 48, DrawVideo);
}

}  // namespace art
