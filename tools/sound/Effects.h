#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Synth.h"

// The sound effects, one recipe per key of the sound table.
namespace sound {

struct EffectRecipe {
    std::string_view key;  // sound_name in the table
    // variant 0 is the main file, 1 and 2 the alternatives, which the game
    // picks at random so repeated actions do not sound mechanical.
    Mono (*make)(int variant);
    // Loudness relative to the other effects, in dB: a hum under the action
    // sits lower than a hit.
    double trimDb;
};

// nullptr for a key without a recipe of its own.
const EffectRecipe* FindEffect(const std::string& key);

// For rows the generator does not know yet: a short two-note chime, or a
// seamless hum for looping rows, both varied by the seed.
Mono GenericEffect(std::uint64_t seed, int variant);
Mono GenericLoop(std::uint64_t seed);

}  // namespace sound
