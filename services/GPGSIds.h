/*
 * Keeps the play-games ids as compile-time strings and pairs each achievement id with the caption
 * key of its name. The table is built from the constants, so changing an id in its constant
 * changes the table with it. The lookup walks that table and hands back a pointer into it rather
 * than a copy. Nothing here changes at run time, so the data can be read from any thread and at
 * any point of start-up.
 */
#pragma once

#include <array>
#include <string_view>

namespace glumhop {

// The ids of the achievements and the leaderboard on the play-games service.
// The rules take their ids from the achievement table; the desktop's own
// service uses this list as its catalogue (and the caption of each entry's
// name).
struct GPGSIds {
    // The ids are plain C strings, and == between two of them compares addresses, not text;
    // compare through std::string_view, as Find does. A new achievement needs both a constant here
    // and a row in kAchievements: without the row it still compiles, but Find returns null for it.
    static constexpr const char* achievement_i_did_my_best = "achievement_i_did_my_best";
    static constexpr const char* achievement_am_i_in_the_leaderboards_yet =
        "achievement_am_i_in_the_leaderboards_yet";
    static constexpr const char* achievement_back_to_the_market = "achievement_back_to_the_market";
    static constexpr const char* achievement_buy_me_a_jetpack = "achievement_buy_me_a_jetpack";
    static constexpr const char* achievement_cloudy_with_a_chance_of_groceries =
        "achievement_cloudy_with_a_chance_of_groceries";
    static constexpr const char* achievement_scoring_two_jumps_at_a_time =
        "achievement_scoring_two_jumps_at_a_time";
    static constexpr const char* achievement_trash_and_the_city = "achievement_trash_and_the_city";
    static constexpr const char* achievement_ateam = "achievement_ateam";
    static constexpr const char* achievement_gotta_get_them_all = "achievement_gotta_get_them_all";
    static constexpr const char* achievement_just_getting_started =
        "achievement_just_getting_started";
    static constexpr const char* achievement_casual_player = "achievement_casual_player";
    static constexpr const char* achievement_scoring_three_jumps_at_a_time =
        "achievement_scoring_three_jumps_at_a_time";
    static constexpr const char* achievement_whats_this_shiny_thing =
        "achievement_whats_this_shiny_thing";
    static constexpr const char* achievement_life_in_the_suburbs =
        "achievement_life_in_the_suburbs";
    static constexpr const char* achievement_out_of_this_world = "achievement_out_of_this_world";
    static constexpr const char* achievement_afriend = "achievement_afriend";
    static constexpr const char* achievement_buy_me_a_trampoline =
        "achievement_buy_me_a_trampoline";
    static constexpr const char* achievement_to_infinityand_no_more =
        "achievement_to_infinityand_no_more";
    static constexpr const char* achievement_oh_more_coins_for_me =
        "achievement_oh_more_coins_for_me";
    static constexpr const char* achievement_play_for_a_living = "achievement_play_for_a_living";
    static constexpr const char* achievement_this_is_my_everest = "achievement_this_is_my_everest";
    static constexpr const char* achievement_buy_me_a_rocket = "achievement_buy_me_a_rocket";
    static constexpr const char* achievement_thats_how_you_do_it =
        "achievement_thats_how_you_do_it";
    static constexpr const char* achievement_atroop = "achievement_atroop";
    static constexpr const char* achievement_scoring_one_jump_at_a_time =
        "achievement_scoring_one_jump_at_a_time";

    // The leaderboard has no row in kAchievements, so Find returns null for this id.
    static constexpr const char* leaderboard_high_scores = "leaderboard_high_scores";

    // One row of the table. Both views point at string literals, which live as long as the
    // program, so an Entry can be copied and kept. The array's size is written out and must match
    // the rows: one row too many does not compile, while one too few leaves a last entry with an
    // empty id, which Find would return for an empty text.
    struct Entry {
        std::string_view id;
        // The caption of the achievement's name.
        std::string_view captionKey;
    };
    // Every achievement, in the order the achievement list shows them.
    static constexpr std::array<Entry, 25> kAchievements{{
        {achievement_just_getting_started, "pgs_0101"},
        {achievement_casual_player, "pgs_0102"},
        {achievement_play_for_a_living, "pgs_0103"},
        {achievement_scoring_one_jump_at_a_time, "pgs_0104"},
        {achievement_scoring_two_jumps_at_a_time, "pgs_0105"},
        {achievement_scoring_three_jumps_at_a_time, "pgs_0106"},
        {achievement_thats_how_you_do_it, "pgs_0107"},
        {achievement_am_i_in_the_leaderboards_yet, "pgs_0108"},
        {achievement_life_in_the_suburbs, "pgs_0109"},
        {achievement_back_to_the_market, "pgs_0110"},
        {achievement_trash_and_the_city, "pgs_0111"},
        {achievement_cloudy_with_a_chance_of_groceries, "pgs_0112"},
        {achievement_this_is_my_everest, "pgs_0113"},
        {achievement_out_of_this_world, "pgs_0114"},
        {achievement_to_infinityand_no_more, "pgs_0115"},
        {achievement_buy_me_a_jetpack, "pgs_0116"},
        {achievement_buy_me_a_trampoline, "pgs_0117"},
        {achievement_buy_me_a_rocket, "pgs_0118"},
        {achievement_whats_this_shiny_thing, "pgs_0119"},
        {achievement_oh_more_coins_for_me, "pgs_0120"},
        {achievement_afriend, "pgs_0121"},
        {achievement_ateam, "pgs_0122"},
        {achievement_atroop, "pgs_0123"},
        {achievement_gotta_get_them_all, "pgs_0124"},
        {achievement_i_did_my_best, "pgs_0125"},
    }};

    // The entry of an achievement id, or null.
    static constexpr const Entry* Find(std::string_view id) {
        // The text is compared, so an id built at run time matches too. The first match wins; a
        // repeated id would hide the later row. For example, "achievement_afriend" matches at
        // index 20 and gives the caption key pgs_0121. The loop variable must stay a reference, or
        // the returned address would be that of a local copy.
        for (const Entry& e : kAchievements)
            if (e.id == id) return &e;
        // An unknown or empty id ends here, so a caller has to check for null before it reads the
        // entry.
        return nullptr;
    }
};

}  // namespace glumhop
