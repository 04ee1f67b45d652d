// The "Title" atlas: the game's name drawn for the start-up title, and the
// bar the one-line alert shows on, and a plain square to tint.
#include <cmath>

#include "ArtKit.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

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

}  // namespace

void BuildTitleAtlas(AtlasBuilder& atlas) {
    atlas.Add("title_logo", 620, 300, DrawLogo);
    atlas.Add("alert_bar", 96, 72, DrawAlertBar, {32, 32, 30, 30});
    // Plain white, tinted by its sprite: the title's backdrop and the
    // screens' dimming overlay.
    atlas.Add("plain", 16, 16,
              [](cairo_t* cr, double w, double h) {
                  SetColor(cr, palette::kWhite);
                  cairo_rectangle(cr, 0, 0, w, h);
                  cairo_fill(cr);
              },
              {4, 4, 4, 4});
}

}  // namespace art
