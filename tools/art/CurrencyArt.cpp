// The "Currency" atlas: the coins screen's panel and ribbon, the offer rows
// with their coin piles (bigger for bigger offers), the watch button bright
// and greyed, and the frame around the row the keys act on. Same warm card
// and purple ribbon as the other lobby screens.
#include <cmath>

#include "ArtKit.h"

namespace art {

namespace {

using palette::kInk;

// A dark plate, so the gold count and white button text read on it.
void DrawRow(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 26);
    GradientFill(cr, 4, h - 4, Hex("#4a3f6b"), Hex("#2a2342"));
    RoundStroke(cr, kInk, 4);
    Shine(cr, 16, 8, w - 32, h * 0.25, 14, 0.15);
}

void Coin(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.45);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    GradientFill(cr, cy - r * 0.45, cy + r * 0.45, Hex("#fff0a0"), palette::kGoldDark);
    RoundStroke(cr, kInk, 3);
}

// A pile of `layers` flat coins, a standing coin on top.
void DrawPile(cairo_t* cr, double w, double h, int layers) {
    const double r = w * 0.3;
    for (int i = 0; i < layers; ++i) {
        const double x = w / 2 + ((i % 2) ? 6 : -6) + (layers > 4 ? (i % 3 - 1) * w * 0.16 : 0);
        Coin(cr, x, h - 18 - i * (h * 0.5 / layers), r);
    }
    const double cx = w / 2, cy = h * 0.34, rr = w * 0.22;
    Circle(cr, cx, cy, rr);
    FillStroke(cr, palette::kGold, kInk, 3);
    Circle(cr, cx, cy, rr * 0.62);
    FillStroke(cr, Hex("#f3a81e"), palette::kGoldDark, 2);
    StarPath(cr, cx, cy + 1, rr * 0.36, rr * 0.15);
    SetColor(cr, Hex("#fff6c8"));
    cairo_fill(cr);
}

void DrawWatch(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 10, w - 8, h - 12, 28);
    SetColor(cr, Hex("#1f6a2c"));
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 14, 28);
    GradientFill(cr, 4, h - 10, Hex("#8fe27a"), Hex("#3fae4a"));
    RoundStroke(cr, kInk, 4);
    Shine(cr, 14, 8, w - 28, h * 0.3, 14, 0.35);
}

// A gold frame with rounded corners, open in the middle.
void DrawSelect(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 5, 5, w - 10, h - 10, 34);
    RoundStroke(cr, kInk, 10);
    RoundedRect(cr, 5, 5, w - 10, h - 10, 34);
    RoundStroke(cr, palette::kGold, 6);
}

}  // namespace

void BuildCurrencyAtlas(AtlasBuilder& atlas) {
    atlas.Add("currency_panel", 640, 860, DrawPaperCard);
    atlas.Add("currency_ribbon", 440, 92, DrawTitleBand);
    atlas.Add("offer_row", 580, 160, DrawRow);
    const int layers[] = {2, 4, 7};
    for (int i = 0; i < 3; ++i)
        atlas.Add("coin_pile_" + std::to_string(i + 1), 120, 120,
                  [n = layers[i]](cairo_t* cr, double w, double h) { DrawPile(cr, w, h, n); });
    atlas.Add("button_watch", 230, 104, DrawWatch);
    atlas.Add("button_watch_Grey", 230, 104, GreyedCopy(DrawWatch, 0.55, 0.25));
    atlas.Add("offer_select", 604, 184, DrawSelect);
}

}  // namespace art
