// The "PlayGames" atlas: the desktop play-games service's own windows (the
// sign-in dialog, the leaderboard and achievements board, the unlock toast
// and the saved-game list): the text field, tabs, list rows, medals,
// trophies, the player's badge and the saved-game file. Drawn in the game's
// palette with its ink outlines, so the service's windows sit with the rest.
#include <cmath>

#include "ArtKit.h"

namespace art {

namespace {

using palette::kInk;

// Paints the pictures of one atlas as cairo vector drawings and registers them by name and pixel
// size. BuildPlayGamesAtlas at the end hands each painter to the AtlasBuilder, and a painter works
// from the context, width and height it receives. Looks that differ in colour or state share one
// drawing and are chosen through small lambdas or wrapper functions. The painters keep no state of
// their own. Within one of them order is depth, since later shapes cover earlier ones.
const Rgb kNight = Hex("#2a2342");
const Rgb kDusk = Hex("#4a3f6b");
const Rgb kCream = Hex("#fff4dc");
const Rgb kSand = Hex("#f3d9a8");

// The inner ring lies 6 pixels further in than the body and its radius is 5 smaller, so the two
// rounded outlines run nearly parallel.
void DrawField(cairo_t* cr, double w, double h) {
    Blob(cr, 3, 3, w - 6, h - 6, 18, Hex("#ffffff"), Hex("#efe6d4"), kInk, 3);
    RoundedRect(cr, 9, 9, w - 18, h - 18, 13);
    SetColor(cr, palette::kUiBlue, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void DrawRow(cairo_t* cr, double w, double h) {
    Blob(cr, 3, 3, w - 6, h - 6, 16, kCream, kSand, kInk, 3);
}

// The flag changes the gradient and adds the gloss. Shape and outline are the same in both states,
// so a tab keeps its silhouette when it is switched.
void DrawTab(cairo_t* cr, double w, double h, bool on) {
    RoundedRect(cr, 3, 3, w - 6, h - 6, 18);
    VerticalGradient(cr, 3, h - 3, on ? Mix(palette::kUiBlue, palette::kWhite, 0.25) : kDusk,
                     on ? palette::kUiBlue : kNight);
    // Keeps the path, so the ink stroke below follows the same edge that was just filled.
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (on) Shine(cr, 12, 8, w - 24, h * 0.35, 10, 0.3);
}

void DrawToast(cairo_t* cr, double w, double h) {
    Blob(cr, 3, 3, w - 6, h - 6, 24, kDusk, kNight, kInk, 3);
    RoundedRect(cr, 10, 10, w - 20, h - 20, 18);
    SetColor(cr, palette::kGold, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Shared by both trophies, which differ in the two colours they pass. The handles come first so
// that the cup hides their inner ends, and the base comes after the stem to cover its foot.
void TrophyShape(cairo_t* cr, double w, double h, Rgb body, Rgb deep) {
    const double cx = w / 2;
    // Handles.
    cairo_set_line_width(cr, h * 0.07);
    SetColor(cr, kInk);
    // Angles grow clockwise on screen because y points down, so a half turn to one and a half is
    // the left half circle. The right handle below runs from minus a half to a half.
    cairo_arc(cr, cx - w * 0.26, h * 0.34, w * 0.14, M_PI * 0.5, M_PI * 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx + w * 0.26, h * 0.34, w * 0.14, -M_PI * 0.5, M_PI * 0.5);
    cairo_stroke(cr);
    // Cup.
    cairo_move_to(cr, cx - w * 0.3, h * 0.14);
    cairo_line_to(cr, cx + w * 0.3, h * 0.14);
    cairo_curve_to(cr, cx + w * 0.3, h * 0.5, cx + w * 0.12, h * 0.6, cx, h * 0.62);
    cairo_curve_to(cr, cx - w * 0.12, h * 0.6, cx - w * 0.3, h * 0.5, cx - w * 0.3, h * 0.14);
    cairo_close_path(cr);
    FillStroke(cr, body, kInk, 3);
    // Stem and base.
    RoundedRect(cr, cx - w * 0.06, h * 0.6, w * 0.12, h * 0.16, 2);
    FillStroke(cr, deep, kInk, 2.5);
    RoundedRect(cr, cx - w * 0.24, h * 0.74, w * 0.48, h * 0.14, 5);
    FillStroke(cr, deep, kInk, 3);
    StarPath(cr, cx, h * 0.34, w * 0.13, w * 0.055);
    SetColor(cr, palette::kWhite, 0.85);
    cairo_fill(cr);
    Shine(cr, cx - w * 0.24, h * 0.16, w * 0.2, h * 0.3, 6, 0.35);
}

void DrawTrophy(cairo_t* cr, double w, double h) {
    TrophyShape(cr, w, h, palette::kGold, palette::kGoldDark);
}

// Draws the same cup in greys and lays the padlock over its lower right. At 96 by 96 the lock's
// body runs from x 59.5 to 88.3, clear of the picture's edge.
void DrawTrophyLocked(cairo_t* cr, double w, double h) {
    TrophyShape(cr, w, h, palette::kUiGrey, Mix(palette::kUiGrey, kInk, 0.35));
    // A small padlock at the foot.
    const double x = w * 0.62, y = h * 0.58, s = w * 0.3;
    cairo_set_line_width(cr, 4);
    SetColor(cr, kInk);
    // With an end angle below the start, cairo adds a full turn, so this goes from pi to 2 pi, the
    // upper half circle. The lock's body then covers the feet of the shackle.
    cairo_arc(cr, x + s / 2, y + s * 0.35, s * 0.28, M_PI, 0);
    cairo_stroke(cr);
    RoundedRect(cr, x, y + s * 0.32, s, s * 0.62, 4);
    FillStroke(cr, Hex("#9b8fb8"), kInk, 3);
}

// The ribbon narrows to a tip at half the height. The rim disc, drawn afterwards, starts higher up
// (about y 34 against 48 in an 80 by 96 picture) and hides that tip.
void DrawMedal(cairo_t* cr, double w, double h, Rgb face, Rgb rim, Rgb ribbon) {
    const double cx = w / 2;
    cairo_move_to(cr, cx - w * 0.26, 4);
    cairo_line_to(cr, cx - w * 0.04, h * 0.5);
    cairo_line_to(cr, cx + w * 0.04, h * 0.5);
    cairo_line_to(cr, cx + w * 0.26, 4);
    cairo_close_path(cr);
    FillStroke(cr, ribbon, kInk, 2.5);
    Circle(cr, cx, h * 0.62, w * 0.32);
    FillStroke(cr, rim, kInk, 3);
    Circle(cr, cx, h * 0.62, w * 0.22);
    SetColor(cr, face);
    cairo_fill(cr);
    StarPath(cr, cx, h * 0.62, w * 0.13, w * 0.055);
    SetColor(cr, palette::kWhite, 0.9);
    cairo_fill(cr);
}

void DrawAvatar(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    Circle(cr, cx, cy, r);
    FillStroke(cr, palette::kUiGreen, kInk, 3);
    Circle(cr, cx, cy - r * 0.22, r * 0.33);
    SetColor(cr, kCream);
    cairo_fill(cr);
    // The shoulders' circle reaches 1.32 r below the centre, so it is clipped to the badge. The
    // save and restore lift the clip again before the gloss is drawn.
    cairo_save(cr);
    Circle(cr, cx, cy, r - 2);
    cairo_clip(cr);
    Circle(cr, cx, cy + r * 0.72, r * 0.6);
    SetColor(cr, kCream);
    cairo_fill(cr);
    cairo_restore(cr);
    Shine(cr, cx - r * 0.7, cy - r * 0.9, r * 1.4, r * 0.7, r * 0.35, 0.3);
}

void DrawSaveFile(cairo_t* cr, double w, double h) {
    // A page with a folded corner and a cloud on it.
    const double x = w * 0.16, y = 4, pw = w * 0.68, ph = h - 8, fold = pw * 0.3;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + pw - fold, y);
    cairo_line_to(cr, x + pw, y + fold);
    cairo_line_to(cr, x + pw, y + ph);
    cairo_line_to(cr, x, y + ph);
    cairo_close_path(cr);
    FillStroke(cr, palette::kWhite, kInk, 3);
    // The flap is left open along its slanted side, which is the page corner already inked above.
    // A cairo fill closes an open path by itself.
    cairo_move_to(cr, x + pw - fold, y);
    cairo_line_to(cr, x + pw - fold, y + fold);
    cairo_line_to(cr, x + pw, y + fold);
    FillStroke(cr, kSand, kInk, 2.5);
    const double cx = w / 2, cy = h * 0.6, s = w * 0.11;
    Circle(cr, cx - s, cy, s);
    Circle(cr, cx + s * 0.3, cy - s * 0.6, s * 1.3);
    Circle(cr, cx + s * 1.3, cy + s * 0.1, s * 0.9);
    SetColor(cr, palette::kSky);
    cairo_fill(cr);
    // Fills the gaps under the three puffs and gives the cloud a flat base. It runs from 2 s left
    // to 2.2 s right of the centre, exactly the puffs' outer edges, and still uses the sky colour
    // set above.
    RoundedRect(cr, cx - s * 2, cy, s * 4.2, s * 1.1, s * 0.5);
    cairo_fill(cr);
}

}  // namespace

void BuildPlayGamesAtlas(AtlasBuilder& atlas) {
    atlas.Add("field", 96, 96, DrawField, {32, 32, 32, 32});
    atlas.Add("row", 96, 96, DrawRow, {28, 28, 28, 28});
    atlas.Add("toast", 128, 128, DrawToast, {40, 40, 40, 40});
    atlas.Add("tab_on", 96, 80, [](cairo_t* cr, double w, double h) { DrawTab(cr, w, h, true); },
              {30, 30, 0, 0});
    atlas.Add("tab_off", 96, 80, [](cairo_t* cr, double w, double h) { DrawTab(cr, w, h, false); },
              {30, 30, 0, 0});
    atlas.Add("trophy", 96, 96, DrawTrophy);
    atlas.Add("trophy_locked", 96, 96, DrawTrophyLocked);
    atlas.Add("medal_1", 80, 96, [](cairo_t* cr, double w, double h) {
        DrawMedal(cr, w, h, palette::kGold, palette::kGoldDark, palette::kDanger);
    });
    atlas.Add("medal_2", 80, 96, [](cairo_t* cr, double w, double h) {
        DrawMedal(cr, w, h, Hex("#e4e8f0"), Hex("#9aa3b5"), palette::kUiBlue);
    });
    atlas.Add("medal_3", 80, 96, [](cairo_t* cr, double w, double h) {
        DrawMedal(cr, w, h, Hex("#f0b27a"), Hex("#b06a32"), palette::kUiGreen);
    });
    atlas.Add("medal", 80, 96, [](cairo_t* cr, double w, double h) {
        DrawMedal(cr, w, h, Hex("#c9bfe6"), kDusk, Hex("#7a6fa0"));
    });
    atlas.Add("avatar", 96, 96, DrawAvatar);
    atlas.Add("save_file", 96, 96, DrawSaveFile);
}

}  // namespace art
