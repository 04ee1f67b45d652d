// The "Controls" atlas: the key caps of the controls page (at rest, held
// down, and listening for the new key), the row panel behind each action and
// the pad icon of the settings' controls button, and the settings' plain
// on/off switch.
#include <cmath>

#include "ArtKit.h"

namespace art {

namespace {

using palette::kInk;

void DrawKeycap(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, bool pressed) {
    // A raised cap: a darker base under a lighter face, sunk when held.
    const double lift = pressed ? 2.0 : 8.0;
    Blob(cr, 3, 3 + (8.0 - lift), w - 6, h - 6 - (8.0 - lift), 16, Mix(bottom, kInk, 0.35),
         Mix(bottom, kInk, 0.5), kInk, 3);
    Blob(cr, 7, 6 + (8.0 - lift), w - 14, h - 14 - lift, 12, top, bottom, kInk, 2);
    if (!pressed) Shine(cr, 14, 10, w - 28, (h - 20) * 0.35, 8, 0.35);
}

void DrawListening(cairo_t* cr, double w, double h) {
    DrawKeycap(cr, w, h, palette::kGold, palette::kGoldDark, false);
    // Dashed ring: the cap waits for a key, told by shape as well as colour.
    RoundedRect(cr, 2, 2, w - 4, h - 4, 18);
    const double dash[] = {10.0, 6.0};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawRow(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, 20);
    SetColor(cr, Hex("#f3d9a8"), 0.9);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex("#e7b871"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawPadIcon(cairo_t* cr, double w, double h) {
    // A pad: a rounded body with a cross at the left and two buttons at the right.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    RoundedRect(cr, cx - r, cy - r * 0.55, r * 2, r * 1.2, r * 0.5);
    FillStroke(cr, Hex("#5b6fd6"), kInk, 3);
    const double px = cx - r * 0.45, arm = r * 0.14, len = r * 0.34;
    cairo_rectangle(cr, px - len, cy - arm, len * 2, arm * 2);
    cairo_rectangle(cr, px - arm, cy - len, arm * 2, len * 2);
    SetColor(cr, palette::kWhite);
    cairo_fill(cr);
    Circle(cr, cx + r * 0.35, cy + r * 0.12, r * 0.14);
    FillStroke(cr, palette::kGold, kInk, 2);
    Circle(cr, cx + r * 0.62, cy - r * 0.15, r * 0.14);
    FillStroke(cr, palette::kDanger, kInk, 2);
}

// A plain on/off switch for the accessibility settings, read without colour:
// the knob's side, and a bar (on) or a ring (off) on the free side.
void DrawSwitch(cairo_t* cr, double w, double h, bool on) {
    const double r = (h - 6) / 2;
    RoundedRect(cr, 3, 3, w - 6, h - 6, r);
    VerticalGradient(cr, 3, h - 3, on ? Hex("#7fe08a") : Hex("#c9ccd4"),
                     on ? Hex("#2f9e45") : Hex("#8a8e98"));
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double kx = on ? w - 3 - r : 3 + r;
    Circle(cr, kx, h / 2, r - 5);
    VerticalGradient(cr, 3, h - 3, palette::kWhite, Hex("#e4e6ee"));
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    const double mx = on ? 3 + r + 4 : w - 3 - r - 4;
    SetColor(cr, palette::kWhite, 0.9);
    cairo_set_line_width(cr, 5);
    if (on) {
        cairo_move_to(cr, mx, h / 2 - 11);
        cairo_line_to(cr, mx, h / 2 + 11);
    } else {
        Circle(cr, mx, h / 2, 10);
    }
    cairo_stroke(cr);
}

}  // namespace

void BuildControlsAtlas(AtlasBuilder& atlas) {
    for (const bool pressed : {false, true})
        atlas.Add(pressed ? "keycap_Pressed" : "keycap", 150, 76,
                  [pressed](cairo_t* cr, double w, double h) {
                      DrawKeycap(cr, w, h, Hex("#ffffff"), Hex("#dfe6f5"), pressed);
                  });
    atlas.Add("keycap_listen", 150, 76, DrawListening);
    atlas.Add("row", 600, 120, DrawRow);
    atlas.Add("icon_controls", 60, 60, DrawPadIcon);
    for (const bool on : {true, false})
        atlas.Add(on ? "switch_ON" : "switch_OFF", 150, 78,
                  [on](cairo_t* cr, double w, double h) { DrawSwitch(cr, w, h, on); });
}

}  // namespace art
