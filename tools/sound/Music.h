#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Instruments.h"
#include "Synth.h"

// Glumhop's music: a small step sequencer on a circle. A song is rendered as
// one loop, notes and echoes that run past its end wrap into its start, so
// the file loops sample-exactly with no seam.
namespace sound {

// Times are in sixteenth-note steps from the start of the song.
struct NoteEvent {
    double step = 0.0;
    double steps = 1.0;
    double midi = 60.0;
    double velocity = 1.0;
};

struct Part {
    Instrument instrument = Instrument::Lead;
    std::vector<NoteEvent> notes;
    double gain = 1.0;
    double pan = 0.0;  // -1 left .. 1 right
    double delaySend = 0.0;
    double reverbSend = 0.0;
    double duck = 0.0;  // how far each kick pushes the part down (0 .. 1)
};

struct Song {
    std::string title;
    double bpm = 120.0;
    int bars = 16;
    // How late the off-beat eighths come, in sixteenths (0 = straight).
    double swing = 0.0;
    double delaySteps = 3.0;  // the echo, in sixteenths
    double delayFeedback = 0.3;
    double reverbRoom = 0.75;  // 0 .. 1
    std::uint64_t seed = 1;
    std::vector<Part> parts;
};

Stereo RenderSong(const Song& song);
// Puts a one-shot in a small room: `wet` of the reverb is added to it.
void AddRoom(Mono& sound, double size, double wet);

Song ClimbSong();
Song ClimbHighSong();
Song LobbySong();
// A tune of its own for a music row the generator does not know yet.
Song GeneratedSong(std::uint64_t seed);

// --- Writing songs down -------------------------------------------------
// "C5", "F#4", "Bb3" -> MIDI note number.
int NoteNumber(const std::string& name);
// Whitespace-separated tokens, each `stepsPerToken` long: a note name, "-"
// (the previous note goes on) or "." (rest). "|" may separate bars.
std::vector<NoteEvent> Melody(const std::string& tokens, double stepsPerToken,
                              double velocity = 0.9, double firstStep = 0.0);
// One chord name per bar ("C", "Am", "F#m", "Bb", "G7", "Fmaj7", "Dm7",
// "Csus4"); a bar entry with two names ("F G") splits the bar.
using Chords = std::vector<std::string>;
// A bar-long rhythm, one character per sixteenth: 'x' hit, 'o' soft hit,
// '-' the last hit goes on, '.' rest. Each chord tone is voiced in the octave
// from `low` up.
std::vector<NoteEvent> ChordHits(const Chords& chords, const std::string& rhythm, int low,
                                 int firstBar = 0);
// Bass from the chords: one token per eighth: R root, O octave, F fifth,
// T third, "-" hold, "." rest. The root sits in the octave from `low` up.
std::vector<NoteEvent> BassLine(const Chords& chords, const std::string& tokens, int low,
                                int firstBar = 0);
// Arpeggio walking up and down the chord tones over two octaves from `low`,
// on each 'x' / 'o' of a bar-long sixteenth rhythm.
std::vector<NoteEvent> Arpeggio(const Chords& chords, const std::string& rhythm, int low,
                                int firstBar = 0);
// One sixteenth-character drum bar per entry: 'x' full, 'o' medium, 'g' ghost.
std::vector<NoteEvent> Drums(const std::vector<std::string>& bars);
void Append(std::vector<NoteEvent>& to, const std::vector<NoteEvent>& more);

}  // namespace sound
