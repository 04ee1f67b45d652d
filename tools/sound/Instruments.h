#pragma once

#include <cstdint>

#include "Synth.h"

// The instruments of Glumhop's music (and of the jingles among the effects):
// each renders one note, key held for `length` seconds, into a buffer long
// enough for its release, ending at rest.
namespace sound {

enum class Instrument {
    Lead,      // chiptune pulse lead with delayed vibrato
    SoftLead,  // rounder triangle lead for calm tunes
    ChipArp,   // thin pulse blip for fast arpeggios
    Pluck,     // bright plucked chord
    Bass,      // filtered saw bass with a sine body
    ChipBass,  // triangle bass
    EPiano,    // FM electric piano
    Mallet,    // marimba-like wooden mallet
    Pad,       // slow detuned saw pad
    Brass,     // synth brass for fanfares
    Bell,      // glockenspiel-like bell
    Kick,
    Snare,
    Clap,
    HatClosed,
    HatOpen,
    Shaker,
    Crash,
};

// velocity in [0, 1]; seed varies the noise of drums from hit to hit.
Mono PlayNote(Instrument instrument, double hz, double length, double velocity, std::uint64_t seed);

}  // namespace sound
