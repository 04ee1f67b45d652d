#pragma once

#include <string_view>

// The keys of the sound table (`sound_name`) and what each one sounds like.
// The game plays them by key and the sound generator makes a file for each,
// so both read the meaning of a key here.
namespace glumhop::sound_key {

// Music, looping.
inline constexpr std::string_view kClimbMusic = "BGM_1";      // the climb, stages 1 to 5
inline constexpr std::string_view kHighClimbMusic = "BGM_2";  // the climb from stage 6
inline constexpr std::string_view kLobbyMusic = "BGM_3";      // the lobby and the idle field

// Landings. The foothold rows of the tables name these (`sound_id`); the code
// never plays them by name.
inline constexpr std::string_view kLandWood = "SFX_1";    // the wooden planks
inline constexpr std::string_view kLandCrack = "SFX_2";   // the broken plank
inline constexpr std::string_view kLandSticky = "SFX_3";  // the sticky foothold
inline constexpr std::string_view kLandBoing = "SFX_4";   // the spring and the trampoline
inline constexpr std::string_view kLandHazard = "SFX_5";  // fire, sign and thorn

// Screens.
inline constexpr std::string_view kReward = "SFX_6";      // a reward opens or is claimed
inline constexpr std::string_view kTitleTap = "SFX_7";    // the tap on the title screen
inline constexpr std::string_view kHighScore = "SFX_27";  // a new high score

// The climb.
inline constexpr std::string_view kJump = "SFX_8";         // every jump takes off
inline constexpr std::string_view kHurt = "SFX_28";        // the character hits a thorn or fire
inline constexpr std::string_view kJetpack = "SFX_29";     // the jetpack lifts off
inline constexpr std::string_view kMagnetLoop = "SFX_30";  // the hum while the magnet is on
inline constexpr std::string_view kRevive = "SFX_31";      // the character comes back
inline constexpr std::string_view kCoin = "SFX_32";        // a coin is picked up
inline constexpr std::string_view kFall = "SFX_33";        // the character falls to its death
inline constexpr std::string_view kSpring = "SFX_34";      // a spring or trampoline launches

// The death scenes' gags, played by their animation events.
inline constexpr std::string_view kCrusher = "SFX_23";
inline constexpr std::string_view kFurnace = "SFX_24";
inline constexpr std::string_view kCook = "SFX_25";
inline constexpr std::string_view kAlien = "SFX_26";

}  // namespace glumhop::sound_key
