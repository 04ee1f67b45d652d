#pragma once

#include <vector>

#include "Synth.h"

// The last step of every sound: no DC, clean ends, a common loudness and a
// safe peak, so the effects sit at a similar level in the game and nothing
// clips when several play at once.
namespace sound {

struct MasterOptions {
    // Integrated loudness to reach, in LUFS (ITU-R BS.1770 K-weighting, gated).
    double targetLufs = -16.0;
    // Highest allowed |sample|, 1 = full scale.
    double ceiling = 0.87;
    // A loop is processed as a circle: no fades, its filters and limiter see
    // the end run into the start, so the seam stays sample-exact.
    bool loop = false;
    // Loudness block length: short for effects, whose body may last 0.1 s.
    double blockSeconds = 0.1;
};

struct MasterReport {
    double loudnessBefore = 0.0;  // LUFS, as rendered
    double gainDb = 0.0;          // make-up gain applied
    double limitDb = 0.0;         // deepest limiter reduction (<= 0)
};

// Loudness in LUFS of one (mono: as heard on both speakers) or two channels.
double MeasureLoudness(const std::vector<const Mono*>& channels, double blockSeconds);

// Masters the channels (all the same length) in place.
MasterReport Master(const std::vector<Mono*>& channels, const MasterOptions& options);

}  // namespace sound
