// The "Lobby" atlas: the lobby's panels, buttons (each with its held-down
// look, "<name>_Pressed"), the icons of its buttons and the boost cards of
// its carousel (owned, and "_Grey" before they are owned), drawn at the
// size the lobby shows them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "ArtKit.h"

namespace art {

namespace {

// Every sprite here is a painter, a callable that gets a cairo context and a size, and
// BuildLobbyAtlas registers each one under its name. Buttons and boost cards share Pressable for
// their body, while icons and card pictures are plain functions that draw in a 64 x 64 box and are
// scaled by Icon or BoostCard. The helpers pass shapes to each other through the context's current
// path, so a path has to be laid down before Fill or Ink is called, and Ink uses it up. Line caps,
// joins and dashes also stay in the context until they are changed or restored.
constexpr double kPi = 3.14159265358979323846;
using palette::kInk;
using palette::kWhite;

// The colours of one raised surface: the face runs from light at its top to base at its bottom,
// and lip is the flat strip showing beneath it.
struct Tone {
    Rgb light, base, lip;
};
const Tone kGreenTone{Hex("#9cf08a"), Hex("#3fbf4f"), Hex("#24813a")};
const Tone kBlueTone{Hex("#9fd2ff"), Hex("#3f8ce8"), Hex("#25589e")};
const Tone kCreamTone{Hex("#fff6e2"), Hex("#f1d3a0"), Hex("#c99b5c")};
const Tone kGoldTone{Hex("#fff1a8"), Hex("#f5b631"), Hex("#b07a12")};

// t is the share of each channel taken away: 0 keeps the colour, 0.25 keeps three quarters of it,
// 1 gives black. Nothing is clamped, so t has to stay within 0 to 1.
Rgb Darker(Rgb c, double t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t)};
}

// Strokes the current path and clears it, so anything that still needs the path must come first.
// The round joins and caps stay set for later strokes in the same context.
void Ink(cairo_t* cr, double width) {
    SetColor(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Fills the current path with a top-to-bottom gradient and inks it.
void Fill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double ink) {
    // y0 and y1 are in the same coordinates as the path and are normally its top and bottom, so
    // that the whole gradient shows. The fill keeps the path for Ink, whose line straddles the
    // edge: half its width falls outside the shape.
    VerticalGradient(cr, y0, y1, top, bottom);
    cairo_fill_preserve(cr);
    Ink(cr, ink);
}

// A rounded button with a lip under its face, as the field's buttons are;
// held down, the face sinks onto the lip and darkens.
void Pressable(cairo_t* cr, double w, double h, double r, const Tone& t, bool pressed) {
    // For a button 130 high the face is 114 high. Released it spans 3 to 117 over a lip spanning
    // 13 to 127, so 10 px of lip show; held down it sinks by 8 to span 11 to 125, and 2 px remain.
    const double lip = 10;
    RoundedRect(cr, 3, 3 + lip, w - 6, h - 6 - lip, r);
    SetColor(cr, t.lip);
    cairo_fill(cr);
    const double sink = pressed ? lip - 2 : 0;
    const double dark = pressed ? 0.16 : 0.0;
    RoundedRect(cr, 3, 3 + sink, w - 6, h - 6 - lip, r);
    VerticalGradient(cr, 3 + sink, h - lip, Darker(t.light, dark), Darker(t.base, dark));
    cairo_fill(cr);
    if (!pressed) Shine(cr, 14, 8, w - 28, (h - lip) * 0.36, r * 0.6, 0.45);
    // The outline follows the whole button, not the face, and ignores the sink, so both states
    // keep the same silhouette when one replaces the other.
    RoundedRect(cr, 3, 3, w - 6, h - 6, r);
    Ink(cr, 4);
}

// The tone, radius and state are captured by value because the atlas keeps the painter and runs it
// after this call has returned.
Painter Button(double r, Tone t, bool pressed) {
    return [r, t, pressed](cairo_t* cr, double w, double h) { Pressable(cr, w, h, r, t, pressed); };
}

// --- icons, drawn in a 64 x 64 box and scaled to the sprite ---------------------

void Coin(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r);
    FillStroke(cr, palette::kGold, kInk, 3.5);
    Circle(cr, cx, cy, r * 0.68);
    SetColor(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    StarPath(cr, cx, cy, r * 0.42, r * 0.2);
    SetColor(cr, Hex("#fff3b0"));
    cairo_fill(cr);
}

void IconCoin(cairo_t* cr) {
    Coin(cr, 32, 32, 26);
}

void IconTrophy(cairo_t* cr) {
    // Handles behind the cup.
    for (int s : {-1, 1}) {
        // Starts a fresh sub-path so that the arc is not joined by a line to an earlier point.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 32 + s * 17, 22, 9, 0, 2 * kPi);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 9);
        // The same ring is stroked twice, so the path must survive the first stroke. Gold 4 wide
        // over ink 9 wide leaves 2.5 of ink on either side.
        cairo_stroke_preserve(cr);
        SetColor(cr, palette::kGoldDark);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 14, 8);
    cairo_line_to(cr, 50, 8);
    cairo_curve_to(cr, 50, 30, 42, 40, 32, 40);
    cairo_curve_to(cr, 22, 40, 14, 30, 14, 8);
    cairo_close_path(cr);
    Fill(cr, 8, 40, Hex("#fff1a8"), palette::kGoldDark, 3.5);
    cairo_rectangle(cr, 28, 40, 8, 10);
    FillStroke(cr, palette::kGoldDark, kInk, 3);
    RoundedRect(cr, 18, 50, 28, 9, 3);
    Fill(cr, 50, 59, palette::kWoodLight, palette::kWoodDark, 3);
    StarPath(cr, 32, 21, 8, 3.6);
    SetColor(cr, kWhite, 0.9);
    cairo_fill(cr);
}

void GearPath(cairo_t* cr, double cx, double cy, double outer, double inner, int teeth) {
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = kPi * i / teeth, a1 = kPi * (i + 1) / teeth;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        // This point has the same angle as the end of the previous step but the other radius, so
        // the line to it is the tooth's straight flank. The next line is the flat top or the gap.
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
    }
    cairo_close_path(cr);
}

void IconSettings(cairo_t* cr) {
    GearPath(cr, 32, 32, 27, 21, 8);
    Fill(cr, 5, 59, Hex("#f4f6fb"), Hex("#aab2c4"), 3.5);
    Circle(cr, 32, 32, 9);
    FillStroke(cr, Hex("#5b6478"), kInk, 3);
}

void IconShop(cairo_t* cr) {
    // A shopping bag with a coin on it.
    cairo_new_sub_path(cr);
    // With y growing downwards, pi to 2 pi is the upper half of the circle, so the handle rises
    // from 22 to 11. It is drawn before the bag, which then covers its ends.
    cairo_arc(cr, 32, 22, 11, kPi, 2 * kPi);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 22);
    cairo_line_to(cr, 52, 22);
    cairo_line_to(cr, 56, 58);
    cairo_line_to(cr, 8, 58);
    cairo_close_path(cr);
    Fill(cr, 22, 58, Hex("#ff9fb2"), Hex("#e0456a"), 3.5);
    Coin(cr, 32, 41, 10);
}

void IconQuest(cairo_t* cr) {
    // A note on a board with a tick.
    RoundedRect(cr, 12, 8, 40, 52, 6);
    Fill(cr, 8, 60, palette::kWoodLight, palette::kWoodDark, 3.5);
    RoundedRect(cr, 17, 15, 30, 40, 3);
    FillStroke(cr, Hex("#fff8ea"), kInk, 2.5);
    RoundedRect(cr, 24, 4, 16, 9, 3);
    FillStroke(cr, palette::kUiGrey, kInk, 2.5);
    cairo_move_to(cr, 22, 35);
    cairo_line_to(cr, 29, 43);
    cairo_line_to(cr, 42, 25);
    SetColor(cr, palette::kUiGreen);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void IconLeaderboard(cairo_t* cr) {
    // top is a y coordinate, so a smaller value means a taller bar: with the base at 58 the
    // heights are 28, 42 and 20. Bars are 18 wide but 17 apart, so neighbours overlap by one unit
    // and their outlines merge.
    const struct {
        double x, top;
        Rgb colour;
    } bars[] = {{6, 30, Hex("#c9d3e6")}, {23, 16, palette::kGold}, {40, 38, Hex("#e7a66a")}};
    for (const auto& b : bars) {
        RoundedRect(cr, b.x, b.top, 18, 58 - b.top, 3);
        Fill(cr, b.top, 58, b.colour, Darker(b.colour, 0.25), 3.5);
    }
    StarPath(cr, 32, 8, 7, 3.2);
    FillStroke(cr, palette::kGold, kInk, 2);
}

void IconBadge(cairo_t* cr) {
    Circle(cr, 32, 32, 28);
    FillStroke(cr, palette::kDanger, kInk, 4);
    CenteredText(cr, "!", 32, 33, 40, kWhite, kInk, 0);
}

Painter Icon(void (*draw)(cairo_t*)) {
    return [draw](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_scale(cr, w / 64.0, h / 64.0);
        draw(cr);
        cairo_restore(cr);
    };
}

// --- the boost cards ---------------------------------------------------------

void BoostJetpack(cairo_t* cr) {
    // Flame first, then tank: the tank reaches down to 48 and hides the flame's flat top at 46.
    // The strap comes after the loop because it overlaps both tanks.
    for (double x : {22.0, 42.0}) {
        cairo_move_to(cr, x - 6, 46);
        cairo_curve_to(cr, x - 7, 54, x - 2, 58, x, 62);
        cairo_curve_to(cr, x + 2, 58, x + 7, 54, x + 6, 46);
        cairo_close_path(cr);
        Fill(cr, 46, 62, Hex("#ffd84a"), Hex("#ff5a1f"), 2.5);
        RoundedRect(cr, x - 9, 10, 18, 38, 8);
        Fill(cr, 10, 48, Hex("#e8eef8"), Hex("#8e9ab2"), 3.5);
    }
    RoundedRect(cr, 26, 16, 12, 26, 3);
    FillStroke(cr, palette::kDanger, kInk, 3);
}

void BoostHeart(cairo_t* cr) {
    // Starts at the bottom tip, climbs the left side to the notch at (32, 22) and returns as a
    // mirror image about x = 32.
    cairo_move_to(cr, 32, 56);
    cairo_curve_to(cr, 6, 38, 6, 12, 22, 12);
    cairo_curve_to(cr, 28, 12, 32, 18, 32, 22);
    cairo_curve_to(cr, 32, 18, 36, 12, 42, 12);
    cairo_curve_to(cr, 58, 12, 58, 38, 32, 56);
    cairo_close_path(cr);
    Fill(cr, 12, 56, Hex("#ff9fb2"), palette::kDanger, 3.5);
    cairo_move_to(cr, 32, 26);
    cairo_line_to(cr, 32, 42);
    cairo_move_to(cr, 24, 34);
    cairo_line_to(cr, 40, 34);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void BoostWallet(cairo_t* cr) {
    RoundedRect(cr, 8, 18, 48, 36, 6);
    Fill(cr, 18, 54, Hex("#c9925a"), palette::kWoodDark, 3.5);
    RoundedRect(cr, 36, 28, 22, 16, 4);
    FillStroke(cr, Hex("#8e5a30"), kInk, 3);
    Circle(cr, 44, 36, 3);
    SetColor(cr, palette::kGold);
    cairo_fill(cr);
    Coin(cr, 24, 14, 9);
}

void BoostMagnet(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The negative arc goes from the right end over the top to the left end; a plain cairo_arc
    // with these angles would pass underneath. The inner arc below runs back over the top the
    // other way, leaving arms 20 - 8 = 12 wide, the width of the steel tips.
    cairo_arc_negative(cr, 32, 30, 20, 0, kPi);
    cairo_line_to(cr, 12, 50);
    cairo_line_to(cr, 24, 50);
    cairo_line_to(cr, 24, 30);
    cairo_arc(cr, 32, 30, 8, kPi, 0);
    cairo_line_to(cr, 40, 50);
    cairo_line_to(cr, 52, 50);
    cairo_close_path(cr);
    Fill(cr, 10, 50, Hex("#ff8080"), palette::kDanger, 3.5);
    for (double x : {12.0, 40.0}) {
        cairo_rectangle(cr, x, 42, 12, 10);
        FillStroke(cr, Hex("#e8eef8"), kInk, 3);
    }
}

void BoostStar(cairo_t* cr) {
    StarPath(cr, 32, 33, 26, 12);
    Fill(cr, 7, 59, Hex("#fff1a8"), palette::kGoldDark, 3.5);
}

// The draw function works in the 64 x 64 box and has no state of its own, so a look can be copied
// freely into a painter.
struct BoostLook {
    Tone tile;
    void (*draw)(cairo_t*);
};

// Names are matched exactly. Any other name gets the green star card, so a boost added to the
// tables still has a picture, though it shares it with other unmatched ones.
BoostLook LookOf(const std::string& name) {
    if (name == "boost_0001") return {kBlueTone, BoostJetpack};
    if (name == "boost_0002") return {{Hex("#a8f5dc"), Hex("#2fb394"), Hex("#1d7563")}, BoostHeart};
    if (name == "boost_0003") return {{Hex("#d7c2ff"), Hex("#7a4fe0"), Hex("#4a2d98")}, IconTrophy};
    if (name == "boost_0004")
        return {{Hex("#ffd2b8"), Hex("#f07a4a"), Hex("#a8452a")}, BoostWallet};
    if (name == "boost_0005") return {kGoldTone, BoostMagnet};
    return {kGreenTone, BoostStar};
}

Painter BoostCard(const std::string& name) {
    // The look is settled here, so the painter holds a copy of it and does not depend on the name
    // living on.
    const BoostLook look = LookOf(name);
    return [look](cairo_t* cr, double w, double h) {
        Pressable(cr, w, h, 28, look.tile, false);
        cairo_save(cr);
        // One scale for both axes keeps the picture's proportions. On a 150 px card it is 110 /
        // 64, about 1.72, so the box covers 20 to 130 across and 12 to 122 down, above the end of
        // the face at 137.
        const double s = (w - 40) / 64.0;
        cairo_translate(cr, 20, 12);
        cairo_scale(cr, s, s);
        look.draw(cr);
        cairo_restore(cr);
    };
}

// The card with its colour taken out and dimmed: not owned yet.
Painter Greyed(Painter paint) {
    return GreyedCopy(std::move(paint), 0.6, 0.14);
}

// No boost chosen: an empty, dashed socket.
void DrawEmptyItem(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 8, 8, w - 16, h - 16, 26);
    SetColor(cr, kInk, 0.22);
    cairo_fill_preserve(cr);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, kWhite, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A dash pattern belongs to the context, not to one stroke, so it is switched off before the
    // text is drawn.
    cairo_set_dash(cr, nullptr, 0, 0);
    CenteredText(cr, "?", w / 2, h / 2, h * 0.42, kWhite, kInk, 4);
}

// --- panels ------------------------------------------------------------------

void DrawCoinPill(cairo_t* cr, double w, double h, bool pressed) {
    // Half the inset height, which makes the ends full half circles. In a 260 x 80 pill r is 37,
    // so the coin sits at x = 40 with radius 33 and the plus at x = 220 with radius 29, each
    // centred in its rounded end.
    const double r = (h - 6) / 2;
    RoundedRect(cr, 3, 3, w - 6, h - 6, r);
    SetColor(cr, Hex("#1c1830"), pressed ? 0.82 : 0.66);
    cairo_fill_preserve(cr);
    Ink(cr, 3.5);
    Coin(cr, 3 + r, h / 2, r - 4);
    // The plus: more coins.
    const double px = w - 3 - r;
    Circle(cr, px, h / 2, r - 8);
    FillStroke(cr, pressed ? Darker(palette::kUiGreen, 0.2) : palette::kUiGreen, kInk, 3);
    cairo_move_to(cr, px - 10, h / 2);
    cairo_line_to(cr, px + 10, h / 2);
    cairo_move_to(cr, px, h / 2 - 10);
    cairo_line_to(cr, px, h / 2 + 10);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The shape is described once, pointing right, and mirrored for the left arrow. Pressing shifts it
// down by 5 and darkens it; at 110 high its lower corner moves from 100 to 105, which still leaves
// room for the outline.
void DrawArrow(cairo_t* cr, double w, double h, bool left, bool pressed) {
    cairo_save(cr);
    if (left) {
        // Together these map x to w - x, so the tip at 70 lands at 10 in an 80 px sprite. The
        // translation has to come first, or the mirrored shape would fall outside the sprite.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    const double sink = pressed ? 5 : 0;
    cairo_move_to(cr, 12, 10 + sink);
    cairo_line_to(cr, w - 10, h / 2 + sink);
    cairo_line_to(cr, 12, h - 10 + sink);
    cairo_curve_to(cr, 4, h - 14 + sink, 4, 14 + sink, 12, 10 + sink);
    cairo_close_path(cr);
    Fill(cr, 10, h - 10, pressed ? Darker(kGoldTone.light, 0.15) : kGoldTone.light,
         pressed ? Darker(kGoldTone.base, 0.15) : kGoldTone.base, 4);
    cairo_restore(cr);
}

void DrawTray(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 3, 3, w - 6, h - 6, 40);
    SetColor(cr, Hex("#1c1830"), 0.42);
    cairo_fill_preserve(cr);
    SetColor(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawSlotFrame(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 30);
    SetColor(cr, kWhite, 0.25);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kGold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void DrawShadow(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Turns a unit circle into an ellipse 2 px short of the edges: 83 by 15 in a 170 x 34 sprite.
    // The gradient is set while this scale is active, so it is flattened too and reaches zero
    // exactly at the rim.
    cairo_scale(cr, w / 2 - 2, h / 2 - 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, kInk.r, kInk.g, kInk.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, kInk.r, kInk.g, kInk.b, 0.0);
    Circle(cr, 0, 0, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source holds its own reference, so this releases the one from creation; without it
    // the pattern would leak.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace

// Boost cards follow the tables, while the other names and sizes are fixed here. Sizes are in
// pixels and reach the painters as w and h.
void BuildLobbyAtlas(AtlasBuilder& atlas, const Tables& tables) {
    // Carousel cards at the size of a centred slot.
    constexpr int kCard = 150;
    for (const std::string& b : tables.boostIcons) {
        atlas.Add(b, kCard, kCard, BoostCard(b));
        // The card is built a second time because Greyed takes over the painter it is given.
        atlas.Add(b + "_Grey", kCard, kCard, Greyed(BoostCard(b)));
    }
    // The empty socket has a fixed name and no grey twin. It is added outside the loop, so the
    // tables should not list this name as well, or it would be added twice.
    atlas.Add("boost_0000", kCard, kCard, DrawEmptyItem);

    for (const bool pressed : {false, true}) {
        // The first pass registers the bare names and the second the held-down ones, so each
        // sprite added in this loop has both.
        const std::string held = pressed ? "_Pressed" : "";
        atlas.Add("button_start" + held, 400, 130, Button(40, kGreenTone, pressed));
        atlas.Add("button_tile" + held, 150, 130, Button(30, kCreamTone, pressed));
        atlas.Add("button_round" + held, 96, 96, Button(44, kBlueTone, pressed));
        atlas.Add("coin_pill" + held, 260, 80,
                  [pressed](cairo_t* cr, double w, double h) { DrawCoinPill(cr, w, h, pressed); });
        atlas.Add("arrow_left" + held, 80, 110, [pressed](cairo_t* cr, double w, double h) {
            DrawArrow(cr, w, h, true, pressed);
        });
        atlas.Add("arrow_right" + held, 80, 110, [pressed](cairo_t* cr, double w, double h) {
            DrawArrow(cr, w, h, false, pressed);
        });
        // The painter takes no pressed state, so both names show the same frame.
        atlas.Add("slot_frame" + held, 170, 170, DrawSlotFrame);
    }

    atlas.Add("icon_coin", 56, 56, Icon(IconCoin));
    atlas.Add("icon_trophy", 64, 64, Icon(IconTrophy));
    atlas.Add("icon_settings", 64, 64, Icon(IconSettings));
    atlas.Add("icon_shop", 72, 72, Icon(IconShop));
    atlas.Add("icon_quest", 72, 72, Icon(IconQuest));
    atlas.Add("icon_leaderboard", 72, 72, Icon(IconLeaderboard));
    atlas.Add("quest_badge", 44, 44, Icon(IconBadge));
    atlas.Add("carousel_tray", 700, 210, DrawTray, {48, 48, 48, 48});
    atlas.Add("shadow", 170, 34, DrawShadow);
}

}  // namespace art
