/*
 * Holds compile-time lists of the keys that table lookups depend on: constraints with their value
 * types, captions, captions with a placeholder, and sounds. Nothing here runs; a reader walks an
 * array and compares its entries with the loaded tables. The members are static constexpr and so
 * implicitly inline, which lets several source files include the header without a separate
 * definition or a UsedKeys object. Each array spells out its size, so adding or dropping a key
 * means changing that number too.
 */
#pragma once

#include <array>
#include <string_view>

#include "core/SoundKeys.h"
#include "data/TableEnums.h"

namespace glumhop {

// The keys the game looks up in the tables. Kept in one place so the table
// check and, later, the game's own callers read the same list; keys that the
// tables themselves name (character, quest and boost captions, landing
// sounds) are checked from the rows instead.
struct UsedKeys {
    // Pairs a constraint's name with the type its value must have. The name is a view and owns no
    // text, so it has to point at storage that outlives the entry, as the string literals below
    // do. Rows are filled by position, name first and type second.
    struct ConstraintKey {
        std::string_view name;
        ValueType type;
    };

    // The outer braces open the std::array and the inner ones its built-in array; with a single
    // pair, the first {name, type} would be taken for the whole inner array and the list would not
    // compile. A 26th row under size 25 is a compile error, but removing a row and leaving 25
    // still compiles and ends the list with an empty name.
    static constexpr std::array<ConstraintKey, 25> kConstraints{{
        {"app_link", ValueType::TYPE_STRING},
        {"camera_zoom_size", ValueType::TYPE_FLOAT},
        {"character_max_distance", ValueType::TYPE_INT},
        {"combo_effect", ValueType::TYPE_FLOAT},
        {"combo_rate", ValueType::TYPE_FLOAT},
        {"combo_rule", ValueType::TYPE_FLOAT},
        {"combo_time", ValueType::TYPE_FLOAT},
        {"fire_reverse_time", ValueType::TYPE_FLOAT},
        {"gacha_price", ValueType::TYPE_INT},
        {"gameover_ad_view", ValueType::TYPE_INT},
        {"jetpack_jump_speed", ValueType::TYPE_FLOAT},
        {"jetpack_pass_count", ValueType::TYPE_INT},
        {"jump_speed", ValueType::TYPE_FLOAT},
        {"magnetic_max_time", ValueType::TYPE_INT},
        {"rate_app_count", ValueType::TYPE_INT},
        {"revive_price", ValueType::TYPE_INT},
        {"sign_reverse_time", ValueType::TYPE_FLOAT},
        {"spring_jump_speed", ValueType::TYPE_FLOAT},
        {"spring_pass_count", ValueType::TYPE_INT},
        {"sticky_escape_count", ValueType::TYPE_INT},
        {"trampoline_jump_speed", ValueType::TYPE_FLOAT},
        {"trampoline_pass_count", ValueType::TYPE_INT},
        {"trophy_percent", ValueType::TYPE_FLOAT},
        {"wallet_percent", ValueType::TYPE_FLOAT},
        {"wood_broken_time", ValueType::TYPE_FLOAT},
    }};

    // Jump reach used when the table has no "character_max_distance".
    static constexpr int kDefaultJumpReach = 300;

    // The numbers have gaps (lobby_0010 is followed by lobby_0012) and the order is not
    // alphabetical (btn_0024 comes after advert_0006), so keys cannot be generated by counting or
    // found by binary search. share_0001 and share_0002 also stand in kFormatCaptions, while
    // controls_0008 to controls_0010 stand only there; code that needs each caption key has to
    // walk both arrays.
    static constexpr std::array<std::string_view, 159> kCaptions{
        "lobby_0001",    "lobby_0002",   "lobby_0003",   "lobby_0004",     "lobby_0005",
        "lobby_0006",    "lobby_0007",   "lobby_0008",   "lobby_0009",     "lobby_0010",
        "lobby_0012",    "lobby_0013",   "lobby_0014",   "lobby_0015",     "lobby_0016",
        "lobby_0017",    "lobby_0018",   "lobby_0020",   "btn_0002",       "btn_0003",
        "btn_0004",      "btn_0006",     "btn_0007",     "btn_0010",       "btn_0013",
        "btn_0014",      "btn_0015",     "btn_0016",     "btn_0017",       "btn_0018",
        "btn_0019",      "btn_0020",     "btn_0021",     "btn_0022",       "btn_0023",
        "fever_0001",    "fever_0002",   "push_0001",    "questname_0011", "share_0001",
        "tutorial_0001", "warning_0001", "warning_0002", "warning_0004",   "warning_0005",
        "warning_0006",  "warning_0007", "warning_0014", "warning_0015",   "warning_0016",
        "warning_0017",  "warning_0018", "warning_0019", "warning_0020",
        "advert_0001",   "advert_0002",  "advert_0003",  "advert_0004",    "advert_0005",
        "advert_0006",
        "btn_0024",
        "lobby_0101",    "lobby_0102",   "lobby_0103",
        "hud_0001", "hud_0002", "hud_0003",
        "gameover_0001",
        "config_0001", "config_0002", "config_0003", "config_0004", "config_0005",
        "credit_0001", "credit_0002", "credit_0003", "credit_0004", "credit_0005",
        "credit_0006", "credit_0007", "credit_0008", "credit_0009", "intro_0001",
        "intro_0002", "intro_0003", "intro_0004",
        "share_0002", "share_0003",
        "currency_0001",
        "pgs_0001", "pgs_0002", "pgs_0003", "pgs_0004", "pgs_0005",
        "pgs_0010", "pgs_0011", "pgs_0012", "pgs_0013", "pgs_0014",
        "pgs_0015", "pgs_0020", "pgs_0030", "pgs_0031", "pgs_0032",
        "pgs_0101", "pgs_0102", "pgs_0103", "pgs_0104", "pgs_0105",
        "pgs_0106", "pgs_0107", "pgs_0108", "pgs_0109", "pgs_0110",
        "pgs_0111", "pgs_0112", "pgs_0113", "pgs_0114", "pgs_0115",
        "pgs_0116", "pgs_0117", "pgs_0118", "pgs_0119", "pgs_0120",
        "pgs_0121", "pgs_0122", "pgs_0123", "pgs_0124", "pgs_0125",
        "round_0001",
        "controls_0001", "controls_0002", "controls_0003", "controls_0004", "controls_0005", "controls_0006", "controls_0007", "controls_0011", "controls_0012", "controls_0013", "controls_0014", "controls_0015", "controls_0020", "controls_0021", "controls_0022", "controls_0023", "controls_0024", "controls_0025", "controls_0026", "controls_0030", "controls_0031", "controls_0032", "controls_0033", "controls_0034", "controls_0035", "config_0010", "config_0011", "config_0012", "config_0013",
    };

    // Captions the game fills in with a value; their texts must keep "{0}".
    static constexpr std::array<std::string_view, 5> kFormatCaptions{
        "share_0001", "share_0002", "controls_0008", "controls_0009", "controls_0010"};

    // Sounds are named through the sound_key constants instead of repeated literals, so removing
    // or renaming a constant stops the build here rather than leaving a stale key. A new constant
    // is not picked up by itself: it needs an entry here and a larger size.
    static constexpr std::array<std::string_view, 18> kSounds{
        sound_key::kClimbMusic, sound_key::kHighClimbMusic, sound_key::kLobbyMusic,
        sound_key::kReward,     sound_key::kTitleTap,       sound_key::kJump,
        sound_key::kCrusher,    sound_key::kFurnace,        sound_key::kCook,
        sound_key::kAlien,      sound_key::kHighScore,      sound_key::kHurt,
        sound_key::kJetpack,    sound_key::kMagnetLoop,     sound_key::kRevive,
        sound_key::kCoin,       sound_key::kFall,           sound_key::kSpring,
    };
};

}  // namespace glumhop
