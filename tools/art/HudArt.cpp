// The "HUD" atlas: what is drawn over the play field during a run (the score
// and coin panels, the pause button, the boost badges), the pause screen's
// card, switches and quest block, and the tutorial's hints. Everything here
// sits on moving, many-coloured skies, so shapes carry a dark outline and
// panels a translucent ink fill that keeps white text readable.
#include <cmath>

#include "ArtKit.h"

namespace art {

namespace {

using palette::kInk;

// The translucent ink plate behind the HUD's numbers.
void DrawHudPanel(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 3, 3, w - 6, h - 6, 20);
    GradientFill(cr, 3, h - 3, Hex("#3a3157"), Hex("#1f1a33"), 0.72);
    RoundStroke(cr, palette::kWhite, 3, 0.55);
}

void DrawCoin(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w / 2 - 3;
    Circle(cr, cx, cy, r);
    GradientFill(cr, cy - r, cy + r, Hex("#ffe36a"), Hex("#f09a18"));
    RoundStroke(cr, kInk, 3);
    Circle(cr, cx, cy, r * 0.68);
    GradientFill(cr, cy - r, cy + r, Hex("#f3a81e"), Hex("#ffe070"));
    RoundStroke(cr, Hex("#c77310"), 2);
    StarPath(cr, cx, cy + 1, r * 0.42, r * 0.18);
    SetColor(cr, Hex("#fff6c8"));
    cairo_fill(cr);
    Shine(cr, cx - r * 0.7, cy - r * 0.9, r * 1.4, r * 0.8, r * 0.4, 0.4);
}

void TrophyPath(cairo_t* cr, double w, double h) {
    const double s = w / 64.0;
    cairo_save(cr);
    cairo_scale(cr, s, h / 64.0);
    cairo_move_to(cr, 14, 8);
    cairo_line_to(cr, 50, 8);
    cairo_curve_to(cr, 50, 30, 44, 38, 35, 40);
    cairo_line_to(cr, 35, 48);
    cairo_line_to(cr, 44, 48);
    cairo_line_to(cr, 46, 57);
    cairo_line_to(cr, 18, 57);
    cairo_line_to(cr, 20, 48);
    cairo_line_to(cr, 29, 48);
    cairo_line_to(cr, 29, 40);
    cairo_curve_to(cr, 20, 38, 14, 30, 14, 8);
    cairo_close_path(cr);
    // Handles.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 12, 18, 7, M_PI * 0.5, M_PI * 1.5);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 52, 18, 7, M_PI * 0.5, -M_PI * 0.5);
    cairo_restore(cr);
}

void DrawTrophy(cairo_t* cr, double w, double h) {
    TrophyPath(cr, w, h);
    GradientFill(cr, 0, h, Hex("#fff0a0"), palette::kGoldDark);
    RoundStroke(cr, kInk, std::max(2.0, w / 18));
}

// A round ink button with two white bars.
void DrawPauseButton(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w / 2 - 4;
    Circle(cr, cx, cy + 3, r);
    SetColor(cr, kInk, 0.45);
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    GradientFill(cr, cy - r, cy + r, Hex("#6d8cff"), Hex("#3a4fd0"));
    RoundStroke(cr, kInk, 4);
    Shine(cr, cx - r * 0.7, cy - r * 0.92, r * 1.4, r * 0.7, r * 0.35, 0.4);
    for (const double x : {cx - r * 0.32, cx + r * 0.1}) {
        RoundedRect(cr, x, cy - r * 0.42, r * 0.22, r * 0.84, r * 0.08);
        SetColor(cr, palette::kWhite);
        cairo_fill_preserve(cr);
        RoundStroke(cr, kInk, 2, 0.6);
    }
}

// A pill with the boost's icon at its left; the bonus text is drawn over it.
void DrawBadge(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, bool trophy) {
    RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    GradientFill(cr, 3, h - 3, top, bottom);
    RoundStroke(cr, kInk, 3);
    Shine(cr, 10, 6, w - 20, h * 0.4, h * 0.2, 0.3);
    const double icon = h - 14;
    cairo_save(cr);
    cairo_translate(cr, 10, 7);
    if (trophy)
        DrawTrophy(cr, icon, icon);
    else
        DrawCoin(cr, icon, icon);
    cairo_restore(cr);
}

void DrawQuestBox(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 3, 3, w - 6, h - 6, 20);
    SetColor(cr, Hex("#e9d3a6"), 0.7);
    cairo_fill_preserve(cr);
    RoundStroke(cr, Hex("#c9a86a"), 3);
}

void DrawBarBack(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    SetColor(cr, Hex("#3a3157"), 0.85);
    cairo_fill_preserve(cr);
    RoundStroke(cr, kInk, 3);
}

void DrawBarFill(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2);
    GradientFill(cr, 5, h - 5, Hex("#9ef07a"), Hex("#3fae4a"));
    cairo_new_path(cr);
    Shine(cr, 10, 6, w - 20, h * 0.35, h * 0.15, 0.45);
}

void DrawRewardFrame(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 22);
    GradientFill(cr, 4, h - 4, Hex("#fffdf4"), Hex("#ffe9b0"));
    RoundStroke(cr, kInk, 4);
    StarPath(cr, w - 16, 16, 12, 5);
    SetColor(cr, palette::kGold);
    cairo_fill_preserve(cr);
    RoundStroke(cr, kInk, 2);
}

void DrawQuestStar(cairo_t* cr, double w, double h) {
    StarPath(cr, w / 2, h / 2 + 2, w / 2 - 4, w / 4.4);
    GradientFill(cr, 0, h, Hex("#fff0a0"), palette::kGoldDark);
    RoundStroke(cr, kInk, 4);
}

// The music and effect switches: a round button with a note or a speaker,
// struck through and greyed when off.
void DrawSoundSwitch(cairo_t* cr, double w, double h, bool on, bool music) {
    const double cx = w / 2, cy = h / 2, r = w / 2 - 5;
    Circle(cr, cx, cy + 4, r);
    SetColor(cr, kInk, 0.35);
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    if (on)
        GradientFill(cr, cy - r, cy + r, Hex("#7fe08a"), Hex("#2f9a44"));
    else
        GradientFill(cr, cy - r, cy + r, Hex("#c9cbd3"), Hex("#7d808c"));
    RoundStroke(cr, kInk, 4);
    Shine(cr, cx - r * 0.7, cy - r * 0.92, r * 1.4, r * 0.7, r * 0.35, 0.35);
    const double s = r / 40.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    if (music) {
        // Two beamed notes.
        cairo_new_path(cr);
        Circle(cr, -12, 16, 8);
        Circle(cr, 14, 10, 8);
        SetColor(cr, palette::kWhite);
        cairo_fill(cr);
        cairo_move_to(cr, -5, 16);
        cairo_line_to(cr, -5, -18);
        cairo_line_to(cr, 21, -24);
        cairo_line_to(cr, 21, 10);
        cairo_set_line_width(cr, 6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // A speaker and its waves.
        cairo_move_to(cr, -24, -9);
        cairo_line_to(cr, -12, -9);
        cairo_line_to(cr, 2, -22);
        cairo_line_to(cr, 2, 22);
        cairo_line_to(cr, -12, 9);
        cairo_line_to(cr, -24, 9);
        cairo_close_path(cr);
        SetColor(cr, palette::kWhite);
        cairo_fill(cr);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (const double rr : {12.0, 22.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 4, 0, rr, -M_PI / 4, M_PI / 4);
        }
        cairo_stroke(cr);
    }
    if (!on) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, -28, -28);
        cairo_line_to(cr, 28, 28);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 13);
        cairo_stroke_preserve(cr);
        SetColor(cr, palette::kDanger);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The resume button: green, with a play triangle at its left; the caption
// is drawn over the rest.
void DrawResumeButton(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 10, w - 8, h - 12, 28);
    SetColor(cr, Hex("#1f6a2c"));
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 14, 28);
    GradientFill(cr, 4, h - 10, Hex("#8fe27a"), Hex("#3fae4a"));
    RoundStroke(cr, kInk, 4);
    Shine(cr, 14, 8, w - 28, h * 0.32, 14, 0.35);
    const double cy = (h - 6) / 2;
    cairo_move_to(cr, 30, cy - 18);
    cairo_line_to(cr, 58, cy);
    cairo_line_to(cr, 30, cy + 18);
    cairo_close_path(cr);
    SetColor(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    RoundStroke(cr, kInk, 3);
}

// Stretched over the whole field behind the pause card.
void DrawDim(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, Hex("#120e1f"));
    cairo_fill(cr);
}

// The lit lane of a tutorial step: a soft column with a bright rim, drawn
// for the 1280 shape and stretched a little on the others.
void DrawHintLane(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 8, 8, w - 16, h - 16, 36);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.30);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.30);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    RoundStroke(cr, palette::kWhite, 6, 0.85);
}

void DrawHintBubble(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 30);
    GradientFill(cr, 4, h - 4, Hex("#fffdf4"), Hex("#ffefc8"));
    RoundStroke(cr, kInk, 4);
}

// A bouncing-style arrow pointing down at the lane's foothold.
void DrawHintArrow(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.32, 6);
    cairo_line_to(cr, w * 0.68, 6);
    cairo_line_to(cr, w * 0.68, h * 0.5);
    cairo_line_to(cr, w - 6, h * 0.5);
    cairo_line_to(cr, w / 2, h - 6);
    cairo_line_to(cr, 6, h * 0.5);
    cairo_line_to(cr, w * 0.32, h * 0.5);
    cairo_close_path(cr);
    GradientFill(cr, 0, h, Hex("#ffe36a"), Hex("#f08a18"));
    RoundStroke(cr, kInk, 4);
}

// A pointing hand, finger up, as on a touch screen.
void DrawHintHand(cairo_t* cr, double w, double h) {
    const double s = w / 120.0;
    cairo_save(cr);
    cairo_scale(cr, s, h / 140.0);
    // Tap ripple at the fingertip.
    Circle(cr, 42, 20, 16);
    RoundStroke(cr, palette::kWhite, 4, 0.9);
    cairo_move_to(cr, 34, 74);
    cairo_line_to(cr, 34, 22);
    cairo_curve_to(cr, 34, 10, 50, 10, 50, 22);
    cairo_line_to(cr, 50, 58);
    cairo_curve_to(cr, 52, 50, 66, 50, 66, 60);
    cairo_curve_to(cr, 68, 52, 82, 52, 82, 64);
    cairo_curve_to(cr, 84, 58, 98, 58, 98, 70);
    cairo_line_to(cr, 98, 100);
    cairo_curve_to(cr, 98, 122, 86, 134, 66, 134);
    cairo_line_to(cr, 54, 134);
    cairo_curve_to(cr, 40, 134, 30, 124, 22, 110);
    cairo_line_to(cr, 10, 88);
    cairo_curve_to(cr, 4, 76, 20, 68, 28, 80);
    cairo_close_path(cr);
    cairo_restore(cr);
    GradientFill(cr, 0, h, Hex("#fff3e6"), Hex("#f2c9a0"));
    RoundStroke(cr, kInk, 4);
}

}  // namespace

void BuildHudAtlas(AtlasBuilder& atlas) {
    // Drawn at the size they are shown (the lit lane at the 1280 shape's
    // height).
    atlas.Add("hud_coin_plate", 200, 68, DrawHudPanel);
    atlas.Add("hud_best_plate", 190, 46, DrawHudPanel);
    atlas.Add("pause_coins", 240, 64, DrawHudPanel);
    atlas.Add("hud_coin", 72, 72, DrawCoin);
    atlas.Add("hud_trophy", 40, 40, DrawTrophy);
    atlas.Add("hud_pause", 96, 96, DrawPauseButton);
    atlas.Add("badge_score", 168, 60, [](cairo_t* cr, double w, double h) {
        DrawBadge(cr, w, h, Hex("#b592ff"), Hex("#6a45d8"), true);
    });
    atlas.Add("badge_coin", 168, 60, [](cairo_t* cr, double w, double h) {
        DrawBadge(cr, w, h, Hex("#ffb27a"), Hex("#e0622a"), false);
    });
    atlas.Add("pause_panel", 600, 860, DrawPaperCard);
    atlas.Add("pause_ribbon", 440, 92, DrawTitleBand);
    atlas.Add("quest_box", 540, 190, DrawQuestBox);
    atlas.Add("quest_bar_back", 380, 40, DrawBarBack);
    atlas.Add("fever_bar_back", 300, 24, DrawBarBack);
    atlas.Add("fever_bar_fill", 300, 24, DrawBarFill);
    atlas.Add("quest_bar_fill", 380, 40, DrawBarFill);
    atlas.Add("reward_frame", 120, 120, DrawRewardFrame);
    atlas.Add("quest_star", 80, 80, DrawQuestStar);
    for (const bool on : {true, false}) {
        atlas.Add(on ? "BGM_ON" : "BGM_OFF", 112, 112,
                  [on](cairo_t* cr, double w, double h) { DrawSoundSwitch(cr, w, h, on, true); });
        atlas.Add(on ? "SFX_ON" : "SFX_OFF", 112, 112,
                  [on](cairo_t* cr, double w, double h) { DrawSoundSwitch(cr, w, h, on, false); });
    }
    atlas.Add("button_resume", 320, 100, DrawResumeButton);
    atlas.Add("hud_dim", 8, 8, DrawDim);
    atlas.Add("hint_lane", 240, 1280, DrawHintLane);
    atlas.Add("hint_bubble", 500, 150, DrawHintBubble);
    atlas.Add("hint_arrow", 80, 100, DrawHintArrow);
    atlas.Add("hint_hand", 120, 140, DrawHintHand);
}

}  // namespace art
