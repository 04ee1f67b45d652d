// The "Rate" atlas: the rate dialog's card with its gold header band, a row
// of five stars on a ribbon, and its two buttons (rate in gold, later in
// grey). The card sits on the dimmed field like the game-over card, in the
// same warm paper and ink outlines.
#include "ArtKit.h"

namespace art {

namespace {

using palette::kInk;

void DrawCard(cairo_t* cr, double w, double h) {
    Blob(cr, 4, 4, w - 8, h - 8, 34, Hex("#fff4dc"), Hex("#f3d9a8"), kInk, 5);
    // The header band the title sits on.
    cairo_save(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 8, 34);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.2);
    VerticalGradient(cr, 0, h * 0.2, Hex("#8a5bd6"), Hex("#5b3a9c"));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, 8, h * 0.2);
    cairo_line_to(cr, w - 8, h * 0.2);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 8, 34);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    RoundedRect(cr, 18, h * 0.2 + 14, w - 36, h * 0.8 - 32, 22);
    SetColor(cr, Hex("#e7b871"), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawStars(cairo_t* cr, double w, double h) {
    // A soft ribbon behind five stars, the middle one largest.
    RoundedRect(cr, 10, h * 0.3, w - 20, h * 0.4, h * 0.2);
    SetColor(cr, Hex("#f3c46b"), 0.55);
    cairo_fill(cr);
    const double step = (w - 60) / 4.0;
    for (int i = 0; i < 5; ++i) {
        const double cx = 30 + step * i;
        const double outer = (i == 2 ? 0.46 : i == 1 || i == 3 ? 0.40 : 0.34) * h;
        StarPath(cr, cx, h / 2, outer, outer * 0.45);
        FillStroke(cr, palette::kGold, kInk, 3);
        StarPath(cr, cx - outer * 0.12, h / 2 - outer * 0.15, outer * 0.35, outer * 0.16);
        SetColor(cr, Hex("#fff6c8"), 0.7);
        cairo_fill(cr);
    }
}

void DrawButton(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    Blob(cr, 4, 4, w - 8, h - 8, 30, top, bottom, kInk, 5);
    Shine(cr, 20, 10, w - 40, h * 0.35, 18, 0.35);
}

}  // namespace

void BuildRateAtlas(AtlasBuilder& atlas) {
    atlas.Add("rate_card", 600, 640, DrawCard);
    atlas.Add("rate_stars", 420, 96, DrawStars);
    atlas.Add("button_rate", 250, 96, [](cairo_t* cr, double w, double h) {
        DrawButton(cr, w, h, Hex("#ffc94a"), Hex("#e08a12"));
    });
    atlas.Add("button_later", 250, 96, [](cairo_t* cr, double w, double h) {
        DrawButton(cr, w, h, Hex("#b9bcc6"), Hex("#7c7f8c"));
    });
}

}  // namespace art
