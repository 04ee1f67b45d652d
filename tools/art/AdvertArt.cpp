// The "Adverts" atlas: the revive offer's panel, ring, buttons and icons,
// and the desktop's rewarded break card (artwork, ring, close button).
#include <cmath>

#include "ArtKit.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kCream = Hex("#fff6e4");
const Rgb kCreamDark = Hex("#f3dfbd");

// The body sits 4 in from the left, top and right but 6 from the bottom, leaving room for the
// outline of 5. The corner radius is half the body height, so the ends are half circles: at 460 x
// 120 the body is 452 x 110 with radius 55.
void Button(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    Blob(cr, 4, 4, w - 8, h - 10, (h - 10) / 2.0, top, bottom, palette::kInk, 5);
    Shine(cr, 14, 10, w - 28, (h - 10) * 0.42, (h - 10) * 0.3, 0.35);
}

// Everything scales from one size, so the tile must be square. At size 200 the rim disc has radius
// 95 and the darker disc over it 72; the ticks run from 78 to 86, inside the band left between
// them.
void Ring(cairo_t* cr, double size, Rgb rim, Rgb rimDark) {
    const double c = size / 2.0;
    Circle(cr, c, c, c - 5);
    FillStroke(cr, rim, palette::kInk, 5);
    Circle(cr, c, c, c * 0.72);
    FillStroke(cr, rimDark, palette::kInk, 3);
    // Twelve ticks round the rim, like a clock.
    SetColor(cr, palette::kWhite, 0.9);
    cairo_set_line_width(cr, size * 0.025);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees, starting at the right; y grows downward, so i = 3 lands at the
        // bottom.
        const double a = i * kPi / 6.0;
        cairo_move_to(cr, c + std::cos(a) * c * 0.78, c + std::sin(a) * c * 0.78);
        cairo_line_to(cr, c + std::cos(a) * c * 0.86, c + std::sin(a) * c * 0.86);
        cairo_stroke(cr);
    }
}

// Draws from the origin, so a caller that wants it elsewhere translates first, as BreakArt does.
void Coin(cairo_t* cr, double size) {
    const double c = size / 2.0;
    Circle(cr, c, c, c - 3);
    FillStroke(cr, palette::kGold, palette::kInk, 3);
    Circle(cr, c, c, c * 0.62);
    FillStroke(cr, palette::kGoldDark, palette::kGoldDark, 1, 0.6);
    StarPath(cr, c, c, c * 0.45, c * 0.2);
    FillStroke(cr, palette::kGold, palette::kGoldDark, 1.5);
}

void VideoIcon(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 10, w - 8, h - 20, 10);
    FillStroke(cr, palette::kWhite, palette::kInk, 3.5);
    // The triangle's points are set as fractions of the tile; at 72 x 72 they are about (29, 23),
    // (49, 36) and (29, 49).
    cairo_move_to(cr, w * 0.40, h * 0.32);
    cairo_line_to(cr, w * 0.68, h * 0.5);
    cairo_line_to(cr, w * 0.40, h * 0.68);
    cairo_close_path(cr);
    FillStroke(cr, palette::kUiGreen, palette::kInk, 3);
}

// A little scene of the climb: sky, hills, planks in three lanes and a
// hopping blob with the coins it is after.
void BreakArt(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 6, 6, w - 12, h - 12, 40);
    cairo_save(cr);
    // Keeping the path lets the fill below paint the sky into the same rounded card. The clip
    // holds until the restore and trims the hills, whose square bottom corners reach the tile's
    // edges.
    cairo_clip_preserve(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.55, 0.92);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.76, 0.88, 1.0);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // The context holds its own reference to the source, so ours can be dropped here.
    cairo_pattern_destroy(sky);
    Dice dice(7);
    for (int i = 0; i < 18; ++i) {
        StarPath(cr, dice.Range(20, w - 20), dice.Range(20, h * 0.45), 6, 2.5);
        SetColor(cr, palette::kWhite, 0.8);
        cairo_fill(cr);
    }
    // Hills.
    cairo_move_to(cr, 0, h * 0.78);
    cairo_curve_to(cr, w * 0.25, h * 0.64, w * 0.45, h * 0.70, w * 0.6, h * 0.76);
    cairo_curve_to(cr, w * 0.75, h * 0.66, w * 0.9, h * 0.68, w, h * 0.72);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    FillStroke(cr, Hex("#5fbf6a"), palette::kInk, 4);
    cairo_restore(cr);
    // Planks, one per lane, climbing.
    const double lanes[3] = {w * 0.2, w * 0.5, w * 0.8};
    const double rows[3] = {h * 0.80, h * 0.60, h * 0.40};
    for (int i = 0; i < 3; ++i) {
        Blob(cr, lanes[i] - 62, rows[i], 124, 26, 12, palette::kWoodLight, palette::kWoodDark,
             palette::kInk, 4);
    }
    for (int i = 0; i < 3; ++i) {
        // Save and restore keep the shifts from adding up. In the 560 tile the coins start at x =
        // 388, 428 and 468, and their boxes end 26 above the top plank.
        cairo_save(cr);
        cairo_translate(cr, lanes[2] - 40 + i * 40 - 20, rows[2] - 60);
        Coin(cr, 34);
        cairo_restore(cr);
    }
    // The blob mid-hop, with a dotted arc behind it.
    SetColor(cr, palette::kWhite, 0.85);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A dash of almost no length with round caps comes out as a dot as wide as the line, here 5,
    // repeated about every 16.
    const double dash[2] = {0.1, 16};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, lanes[0], rows[0] - 10);
    cairo_curve_to(cr, lanes[0] + 40, rows[1] - 140, lanes[1] - 20, rows[1] - 120, lanes[1],
                   rows[1] - 70);
    cairo_stroke(cr);
    // Dashes stay set on the context; without this reset the later outlines would be dotted too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // This is where the arc ends, so the blob, drawn after it, covers the last dots.
    const double bx = lanes[1], by = rows[1] - 70;
    Blob(cr, bx - 52, by - 60, 104, 96, 44, Hex("#ff9ac1"), Hex("#e0608f"), palette::kInk, 5);
    Shine(cr, bx - 40, by - 54, 80, 34, 16, 0.4);
    for (int s = -1; s <= 1; s += 2) {
        Circle(cr, bx + s * 18, by - 18, 9);
        FillStroke(cr, palette::kWhite, palette::kInk, 3);
        Circle(cr, bx + s * 18 + 2, by - 17, 4);
        SetColor(cr, palette::kInk);
        cairo_fill(cr);
    }
    // From 27 to 153 degrees the arc passes through straight down, which makes a smile. The fill
    // before it emptied the path, so no line joins the eye to the mouth.
    cairo_arc(cr, bx, by + 2, 12, 0.15 * kPi, 0.85 * kPi);
    SetColor(cr, palette::kInk);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // The card's outline comes last and outside the clip, so its full width shows over the scene's
    // edges.
    RoundedRect(cr, 6, 6, w - 12, h - 12, 40);
    SetColor(cr, palette::kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

void CloseButton(cairo_t* cr, double w, double h) {
    const double c = w / 2.0;
    // At 88 wide the disc has radius 40 and the cross reaches about 16 from the centre each way.
    Circle(cr, c, h / 2.0, c - 4);
    FillStroke(cr, palette::kDanger, palette::kInk, 4);
    Shine(cr, c * 0.5, h * 0.14, c, h * 0.3, h * 0.15, 0.35);
    SetColor(cr, palette::kWhite);
    cairo_set_line_width(cr, w * 0.11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double d = w * 0.18;
    cairo_move_to(cr, c - d, h / 2.0 - d);
    cairo_line_to(cr, c + d, h / 2.0 + d);
    cairo_move_to(cr, c + d, h / 2.0 - d);
    cairo_line_to(cr, c - d, h / 2.0 + d);
    cairo_stroke(cr);
}

}  // namespace

// Painters that already take a context, width and height are passed as they are; the others are
// wrapped in lambdas that fix their colours or hand on the width alone as the size.
void BuildAdvertsAtlas(AtlasBuilder& atlas) {
    atlas.Add("revive_panel", 600, 840, [](cairo_t* cr, double w, double h) {
        Blob(cr, 6, 6, w - 12, h - 12, 48, kCream, kCreamDark, palette::kInk, 6);
        Shine(cr, 24, 18, w - 48, 90, 36, 0.5);
    });
    atlas.Add("revive_timer", 200, 200,
              [](cairo_t* cr, double w, double) { Ring(cr, w, palette::kUiBlue, Hex("#1d3f80")); });
    atlas.Add("button_video", 460, 120, [](cairo_t* cr, double w, double h) {
        Button(cr, w, h, Hex("#5ad672"), Hex("#2f9c47"));
    });
    atlas.Add("button_coin", 460, 120, [](cairo_t* cr, double w, double h) {
        Button(cr, w, h, Hex("#ffcf4a"), Hex("#e29a1b"));
    });
    atlas.Add("button_end", 320, 88, [](cairo_t* cr, double w, double h) {
        Button(cr, w, h, Hex("#e4e6ec"), Hex("#a9adb8"));
    });
    atlas.Add("icon_video", 72, 72, VideoIcon);
    atlas.Add("icon_coin", 56, 56, [](cairo_t* cr, double w, double) { Coin(cr, w); });
    atlas.Add("break_art", 560, 560, BreakArt);
    atlas.Add("break_timer", 150, 150,
              [](cairo_t* cr, double w, double) { Ring(cr, w, palette::kGold, Hex("#8a4d0c")); });
    atlas.Add("break_close", 88, 88, CloseButton);
    // Plain white, stretched and tinted for the dim behind the offer and the
    // card's backdrop.
    atlas.Add("solid", 8, 8, [](cairo_t* cr, double w, double h) {
        // Filled right to the edges, with no inset or outline, so stretching it shows no border.
        cairo_rectangle(cr, 0, 0, w, h);
        SetColor(cr, palette::kWhite);
        cairo_fill(cr);
    });
}

}  // namespace art
