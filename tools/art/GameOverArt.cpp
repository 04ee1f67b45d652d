// The "GameOver" atlas: the result card, the new-record ribbon, the reward
// chest with its glow, the coin and its pill, the video badge and the two
// buttons of the game-over screen. The card sits on the dimmed field, so it
// is opaque and warm, with the field's ink outlines.
#include <cmath>
#include <utility>

#include "ArtKit.h"

namespace art {

namespace {

using palette::kInk;

// Every inset is in fixed pixels, so a larger card gains middle area while the rim keeps its
// thickness. The outline is 5 wide and centred on an edge 4 in from the cell border, which leaves
// 1.5 to spare before it would be cut off.
void DrawCard(cairo_t* cr, double w, double h) {
    Blob(cr, 4, 4, w - 8, h - 8, 34, Hex("#fff4dc"), Hex("#f3d9a8"), kInk, 5);
    RoundedRect(cr, 14, 14, w - 28, h - 28, 26);
    SetColor(cr, Hex("#e7b871"), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Only the heights scale with the cell. The notch depth and the star positions are fixed pixels
// measured from each end, so a wider ribbon just gets a longer middle.
void DrawNewRecord(cairo_t* cr, double w, double h) {
    // A ribbon with notched ends and a star at each side.
    const double y0 = h * 0.18, y1 = h * 0.82;
    cairo_move_to(cr, 6, y0);
    cairo_line_to(cr, w - 6, y0);
    // The outline turns inward here to cut the right notch: at 420 by 100 it goes from x 414 back
    // to 386 at mid-height, then out to 414 again. The point at x 34 mirrors it on the left.
    cairo_line_to(cr, w - 34, h / 2);
    cairo_line_to(cr, w - 6, y1);
    cairo_line_to(cr, 6, y1);
    cairo_line_to(cr, 34, h / 2);
    cairo_close_path(cr);
    FillStroke(cr, palette::kDanger, kInk, 4);
    Shine(cr, 40, y0 + 4, w - 80, (y1 - y0) * 0.4, 8, 0.3);
    for (double cx : {58.0, w - 58.0}) {
        StarPath(cr, cx, h / 2, h * 0.26, h * 0.11);
        FillStroke(cr, palette::kGold, kInk, 3);
    }
}

void DrawCoin(cairo_t* cr, double w, double h) {
    // Taking the smaller side keeps the coin round in any cell. At 110 by 110 the radius is 52,
    // and half of the 3 wide outline brings it to 53.5, inside the 55 available.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    Circle(cr, cx, cy, r);
    FillStroke(cr, palette::kGold, kInk, 3);
    Circle(cr, cx, cy, r * 0.66);
    FillStroke(cr, Hex("#f3a81e"), palette::kGoldDark, 2);
    StarPath(cr, cx, cy + 1, r * 0.4, r * 0.17);
    SetColor(cr, Hex("#fff6c8"));
    cairo_fill(cr);
    Shine(cr, cx - r * 0.7, cy - r * 0.9, r * 1.4, r * 0.8, r * 0.4, 0.4);
}

// A corner radius of half the body height makes the ends full semicircles: 35 for the 70 high body
// of a 76 high cell.
void DrawCoinPill(cairo_t* cr, double w, double h) {
    Blob(cr, 3, 3, w - 6, h - 6, (h - 6) / 2, Hex("#4a3f6b"), Hex("#2a2342"), kInk, 3);
}

void DrawChest(cairo_t* cr, double w, double h) {
    // Lid above, box below, a gold band and a keyhole lock.
    const double lidH = h * 0.38;
    Blob(cr, 8, h * 0.36, w - 16, h * 0.6, 12, palette::kWoodLight, palette::kWoodDark, kInk, 4);
    Blob(cr, 4, 6, w - 8, lidH, 40, Hex("#e9a65c"), palette::kWoodDark, kInk, 4);
    for (double x : {w * 0.22, w * 0.78}) {
        RoundedRect(cr, x - 9, 8, 18, h - 16, 4);
        FillStroke(cr, palette::kGold, kInk, 3);
    }
    // The lock hangs from just above the lid's lower edge, so it straddles the seam and seems to
    // hold the two parts together.
    RoundedRect(cr, w / 2 - 20, lidH - 6, 40, 46, 8);
    FillStroke(cr, palette::kGold, kInk, 3);
    Circle(cr, w / 2, lidH + 12, 5);
    SetColor(cr, kInk);
    cairo_fill(cr);
    Shine(cr, 20, 12, w - 40, lidH * 0.4, 16, 0.3);
}

void DrawGlow(cairo_t* cr, double w, double h) {
    cairo_pattern_t* g =
        cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.93, 0.55, 0.9);
    // Alpha reaches zero at the radius, and cairo extends a radial gradient's last stop outward by
    // default, so painting the whole cell leaves the corners transparent.
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.85, 0.30, 0.0);
    cairo_set_source(cr, g);
    cairo_scale(cr, 1.0, 1.0);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so this releases only the one
    // taken at creation.
    cairo_pattern_destroy(g);
}

void DrawVideoBadge(cairo_t* cr, double w, double h) {
    Blob(cr, 3, 3, w - 6, h - 6, 8, palette::kUiBlue, Hex("#1c3f8f"), kInk, 3);
    // The triangle reaches further right than left of centre because its weight lies near the
    // upright side; its corners average 0.487 of the width, which looks centred.
    cairo_move_to(cr, w * 0.38, h * 0.28);
    cairo_line_to(cr, w * 0.70, h * 0.5);
    cairo_line_to(cr, w * 0.38, h * 0.72);
    cairo_close_path(cr);
    SetColor(cr, palette::kWhite);
    cairo_fill(cr);
}

void DrawPlay(cairo_t* cr, double w, double h) {
    Blob(cr, 4, 4, w - 8, h - 8, 30, Hex("#6fe07a"), Hex("#2f9a3f"), kInk, 5);
    Shine(cr, 20, 10, w - 40, h * 0.35, 18, 0.35);
}

// The disc's radius comes from the width alone, so the cell must be at least as high as it is
// wide.
void DrawClose(cairo_t* cr, double w, double h) {
    Circle(cr, w / 2, h / 2, w / 2 - 4);
    FillStroke(cr, palette::kDanger, kInk, 4);
    SetColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double d = w * 0.2;
    cairo_move_to(cr, w / 2 - d, h / 2 - d);
    cairo_line_to(cr, w / 2 + d, h / 2 + d);
    // A second move starts a new subpath, so one stroke call draws both arms of the cross.
    cairo_move_to(cr, w / 2 + d, h / 2 - d);
    cairo_line_to(cr, w / 2 - d, h / 2 + d);
    cairo_stroke(cr);
}

void DrawShare(cairo_t* cr, double w, double h) {
    // Three linked dots, the sign of passing something on.
    Circle(cr, w / 2, h / 2, w / 2 - 4);
    FillStroke(cr, palette::kUiBlue, kInk, 4);
    Shine(cr, w * 0.22, h * 0.12, w * 0.56, h * 0.3, h * 0.14, 0.3);
    const double r = w * 0.09;
    const double ax = w * 0.34, ay = h * 0.5, bx = w * 0.64, by = h * 0.31, cx = w * 0.64,
                 cy = h * 0.69;
    SetColor(cr, palette::kWhite);
    cairo_set_line_width(cr, w * 0.06);
    // The line runs through the left dot as the middle point, so one path makes both links. The
    // dots are filled afterwards in the same white and cover the line's ends and its corner.
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, ax, ay);
    cairo_line_to(cr, cx, cy);
    cairo_stroke(cr);
    for (const auto& [x, y] : {std::pair{ax, ay}, std::pair{bx, by}, std::pair{cx, cy}}) {
        Circle(cr, x, y, r);
        cairo_fill(cr);
    }
}

}  // namespace

// Some shapes use fixed pixel offsets and others fractions of the cell, so changing a size here
// can alter proportions; look at the matching draw function first.
void BuildGameOverAtlas(AtlasBuilder& atlas) {
    atlas.Add("result_card", 620, 860, DrawCard);
    atlas.Add("new_record", 420, 100, DrawNewRecord);
    atlas.Add("coin", 110, 110, DrawCoin);
    atlas.Add("coin_pill", 240, 76, DrawCoinPill);
    atlas.Add("chest", 200, 170, DrawChest);
    atlas.Add("chest_glow", 260, 220, DrawGlow);
    atlas.Add("video_badge", 48, 40, DrawVideoBadge);
    atlas.Add("button_play", 340, 110, DrawPlay);
    atlas.Add("button_close", 84, 84, DrawClose);
    atlas.Add("button_share", 96, 96, DrawShare);
}

}  // namespace art
