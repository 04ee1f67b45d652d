/*
 * Turns chord names and short pattern strings into timed notes, and mixes the notes of a song into
 * a stereo loop. Time is counted in sixteenth steps from the start of the song, 16 to a bar. The
 * song builders call the pattern functions section by section, passing where the section starts,
 * and gather the notes into parts. RenderSong works out the kick's ducking curve, then adds the
 * parts to a shared mix and two effect sends; the echoes follow, and the reverb comes last because
 * it is also fed by them. The render is circular: positions wrap at the end of the loop and the
 * effects get a warm-up lap. AddRoom runs the same room once, straight through, over a single
 * sound.
 */
#include "Music.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <tuple>

namespace sound {
namespace {

// A chord as semitone offsets from its root, with 0 first. ParseChord fills intervals for any
// name, so a default-made shape, whose list is empty, differs from each parsed chord; ChordHits
// and Arpeggio start from such a shape. BassLine takes intervals[1] as its T note, so the order of
// the list matters.
struct ChordShape {
    int root = 0;  // pitch class, C = 0
    std::vector<int> intervals;
};

// Reads a letter and an optional # or b at pos, and leaves pos on whatever follows: the chord
// quality for ParseChord, the octave for NoteNumber. One character is consumed even if it is no
// letter from A to G, and then counts as C. On an empty name pos therefore ends at 1, past the
// end.
int PitchClass(const std::string& name, std::size_t& pos) {
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A .. G
    int pc = 0;
    if (pos < name.size() && name[pos] >= 'A' && name[pos] <= 'G') pc = kLetters[name[pos] - 'A'];
    ++pos;
    if (pos < name.size() && name[pos] == '#') {
        ++pc;
        ++pos;
    } else if (pos < name.size() && name[pos] == 'b') {
        --pc;
        ++pos;
    }
    // A flat on C gives -1 and a sharp on B gives 12; adding 12 before the remainder brings both
    // into 0..11, as 11 and 0.
    return (pc + 12) % 12;
}

// Splits a name into root and quality: "F#m7" gives root 6 and quality "m7", so intervals 0, 3, 7,
// 10. The quality must match a listed spelling exactly; any other text, like no text at all, gives
// a major triad.
ChordShape ParseChord(const std::string& name) {
    std::size_t pos = 0;
    ChordShape c;
    c.root = PitchClass(name, pos);
    // substr throws when its start lies beyond the end, which is where pos stands after an empty
    // name, hence the min.
    const std::string quality = name.substr(std::min(pos, name.size()));
    if (quality == "m")
        c.intervals = {0, 3, 7};
    else if (quality == "7")
        c.intervals = {0, 4, 7, 10};
    else if (quality == "maj7")
        c.intervals = {0, 4, 7, 11};
    else if (quality == "m7")
        c.intervals = {0, 3, 7, 10};
    else if (quality == "sus4")
        c.intervals = {0, 5, 7};
    else if (quality == "sus2")
        c.intervals = {0, 2, 7};
    else if (quality == "add9")
        c.intervals = {0, 4, 7, 14};
    else
        c.intervals = {0, 4, 7};
    return c;
}

// Splits at runs of whitespace and leaves out words that are exactly "|". Blank text gives an
// empty list, which ChordAt checks for before it indexes.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        if (w != "|") out.push_back(w);
    return out;
}

// The chord sounding at a sixteenth of a bar.
ChordShape ChordAt(const Chords& chords, int bar, int step) {
    // An empty chart, or a bar with no chord name in it, falls back to C major, so callers get a
    // usable chord in either case.
    if (chords.empty()) return ParseChord("C");
    // The chart repeats when bar runs past its end. The bar must not be negative, since the cast
    // would turn it into a huge index.
    const auto names = Words(chords[static_cast<std::size_t>(bar) % chords.size()]);
    if (names.empty()) return ParseChord("C");
    // The names in a bar share its 16 steps equally. With "Em Am", step 7 gives 7 * 2 / 16 = 0,
    // Em, and step 8 gives 1, Am. The min on the next line matters only for a step of 16 or more.
    const std::size_t part = static_cast<std::size_t>(step) * names.size() / 16;
    return ParseChord(names[std::min(part, names.size() - 1)]);
}

// The MIDI note of pitch class pc in the octave from `low` up.
int Place(int pc, int low) {
    // The remainder is taken twice because % keeps the sign of a negative left side. For pc 0 and
    // low 55, -55 % 12 is -7, plus 12 is 5, so the result is 60. The result lies in low..low + 11,
    // and pc may exceed 11, as root plus interval often does.
    return low + ((pc - low) % 12 + 12) % 12;
}

bool SameChord(const ChordShape& a, const ChordShape& b) {
    return a.root == b.root && a.intervals == b.intervals;
}

// --- Circular effects --------------------------------------------------
// Every effect first runs over the end of the loop, then over the lap that is
// kept, so its state at the start is what the end of the loop leaves in it.
// Their memory has died away (below -100 dB) long before the warm-up span.
constexpr double kWarmUpSeconds = 8.0;

// Index at which the warm-up lap begins. A loop no longer than the warm-up span starts at 0 and so
// is run through once in full before the lap that is kept.
std::size_t WarmUpStart(std::size_t total) {
    const std::size_t span = Samples(kWarmUpSeconds);
    return total > span ? total - span : 0;
}

// Adds echoes only; the dry signal is not copied to out. The input enters the left line alone, and
// each line feeds the other through a low-pass. A click is thus heard on the left after one delay,
// on the right after two at `feedback` times the level, on the left again after three, duller at
// each crossing. The feedback must stay below 1 for the echoes to die away.
void PingPong(const Mono& in, std::size_t delay, double feedback, Stereo& out) {
    // A delay of 0 would leave both lines empty and the index below with nothing to point at, so
    // it means no echoes.
    if (delay == 0) return;
    std::vector<double> left(delay, 0.0), right(delay, 0.0);
    OnePole darkL, darkR;
    darkL.Set(3200.0);
    darkR.Set(3200.0);
    // The index, both lines and both filters live outside the lap loop on purpose: what the
    // warm-up leaves in them is what joins the end of the loop to its start.
    std::size_t idx = 0;
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = lap ? 0 : WarmUpStart(in.size()); i < in.size(); ++i) {
            // Both slots hold what was written exactly one delay ago, so they must be read before
            // the two writes below replace them.
            const double l = left[idx], r = right[idx];
            left[idx] = in[i] + feedback * darkR.Low(r);
            right[idx] = feedback * darkL.Low(l);
            if (lap == 1) {
                out.left[i] += l;
                out.right[i] += r;
            }
            if (++idx == delay) idx = 0;
        }
    }
}

// A small Schroeder-Moorer room (eight damped combs, four all-passes per
// side, the right side slightly longer for width).
class Room {
public:
    // Maps size 0..1 to a comb feedback of 0.7..0.98; a size of 0.85 gives 0.938. The clamp keeps
    // the feedback below 1 for any finite size, without which the combs would ring on or grow.
    explicit Room(double size) {
        // Line lengths in samples, not seconds, so a change of kRate would change the size and
        // decay of the room. They differ from one another so that the repeats of the combs do not
        // pile up on the same samples.
        static const std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356,
                                                          1422, 1491, 1557, 1617};
        static const std::array<std::size_t, 4> kPasses = {556, 441, 341, 225};
        feedback_ = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
        for (int side = 0; side < 2; ++side) {
            const std::size_t spread = side ? 23 : 0;
            for (std::size_t n : kCombs) sides_[side].combs.push_back({Mono(n + spread), 0, 0.0});
            for (std::size_t n : kPasses) sides_[side].passes.push_back({Mono(n + spread), 0});
        }
    }
    // Takes one mono sample and returns the wet left and right, without the dry sound. Each call
    // moves both sides on by one sample, so it must be called once per sample and in order.
    std::pair<double, double> Process(double x) { return {Side(sides_[0], x), Side(sides_[1], x)}; }

private:
    // A delay line that feeds itself. The store is the memory of the low-pass in its feedback path
    // and has to last from one sample to the next.
    struct Comb {
        Mono buf;
        std::size_t idx;
        double store;
    };
    struct Pass {
        Mono buf;
        std::size_t idx;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<Pass> passes;
    };
    // Runs one side: the combs work in parallel on the same input and are summed, then the sum
    // goes through the all-passes one after another. The comb outputs are read before the new
    // input is stored, so the left side stays silent for the first 1116 samples, the length of its
    // shortest comb.
    double Side(Channel& ch, double x) {
        constexpr double kDamp = 0.35;
        double sum = 0.0;
        for (Comb& c : ch.combs) {
            const double y = c.buf[c.idx];
            // Blends 65% of the delayed sample with 35% of the previous blend. This low-pass sits
            // inside the feedback, so high frequencies lose more on each trip and the tail darkens
            // as it fades.
            c.store = y * (1.0 - kDamp) + c.store * kDamp;
            c.buf[c.idx] = x + c.store * feedback_;
            if (++c.idx == c.buf.size()) c.idx = 0;
            sum += y;
        }
        for (Pass& p : ch.passes) {
            const double b = p.buf[p.idx];
            // The buffer takes the incoming sum plus half of the old value, and this must happen
            // before sum is replaced by b - sum. That difference is then the input of the next
            // pass.
            p.buf[p.idx] = sum + b * 0.5;
            if (++p.idx == p.buf.size()) p.idx = 0;
            sum = b - sum;
        }
        // Eight combs have been added together; this factor brings their sum back down to a usable
        // level.
        return sum * 0.12;
    }
    double feedback_ = 0.84;
    std::array<Channel, 2> sides_;
};

// Adds only the wet sound to out, so it can be pointed straight at the mix. One Room serves both
// laps; making a new one for the second lap would lose the tail that the end of the loop lays over
// its start.
void Reverb(const Mono& in, double size, Stereo& out) {
    Room room(size);
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = lap ? 0 : WarmUpStart(in.size()); i < in.size(); ++i) {
            const auto [l, r] = room.Process(in[i]);
            if (lap == 1) {
                out.left[i] += l;
                out.right[i] += r;
            }
        }
    }
}

}  // namespace

// Converts a note name to its MIDI number, with C4 as 60: "F#5" has pitch class 6, so (5 + 1) * 12
// + 6 = 78. A name without an octave is taken in octave 4.
int NoteNumber(const std::string& name) {
    std::size_t pos = 0;
    const int pc = PitchClass(name, pos);
    int octave = 4;
    if (pos < name.size()) octave = std::atoi(name.c_str() + pos);
    // B#, Cb: the accidental moves across the octave line.
    int midi = (octave + 1) * 12 + pc;
    if (name.size() > 1 && name[0] == 'C' && name[1] == 'b') midi += 12;
    if (name.size() > 1 && name[0] == 'B' && name[1] == '#') midi -= 12;
    return midi;
}

// Each word takes stepsPerToken steps, whatever it says. "C5 - E5" with 2 steps per word from step
// 0 gives C5 at 0 lasting 4 steps and E5 at 4 lasting 2. Bars are not tracked, so a word left out
// moves the whole rest of the tune earlier.
std::vector<NoteEvent> Melody(const std::string& tokens, double stepsPerToken, double velocity,
                              double firstStep) {
    std::vector<NoteEvent> out;
    double step = firstStep;
    bool open = false;  // may the last note still be held on?
    for (const std::string& w : Words(tokens)) {
        if (w == "-") {
            // Here open means that the last entry of out is the sounding note, so back() exists. A
            // "-" at the start or after a "." has nothing to hold and acts as a rest. Holds may
            // run across bar lines, unlike those of ChordHits and BassLine.
            if (open) out.back().steps += stepsPerToken;
        } else if (w == ".") {
            open = false;
        } else {
            out.push_back({step, stepsPerToken, static_cast<double>(NoteNumber(w)), velocity});
            open = true;
        }
        step += stepsPerToken;
    }
    return out;
}

// Plays the same 16-step rhythm over each bar of the chart: x is a strong hit, o a softer one, -
// holds, and anything else is a rest. The length of the chart sets the number of bars; firstBar
// shifts the result into its section.
std::vector<NoteEvent> ChordHits(const Chords& chords, const std::string& rhythm, int low,
                                 int firstBar) {
    std::vector<NoteEvent> out;
    const int bars = static_cast<int>(chords.size());
    for (int bar = 0; bar < bars; ++bar) {
        std::size_t first = out.size();  // the notes of the hit that may be held on
        // Starting each bar closed means that no chord is held over a bar line; a "-" on step 0 is
        // a rest.
        bool open = false;
        ChordShape playing;
        for (int s = 0; s < 16; ++s) {
            // A rhythm shorter than 16 characters is filled up with rests, and characters past the
            // sixteenth are not read.
            const char c =
                s < static_cast<int>(rhythm.size()) ? rhythm[static_cast<std::size_t>(s)] : '.';
            const ChordShape now = ChordAt(chords, bar, s);
            const double step = (firstBar + bar) * 16.0 + s;
            // Holding into a new chord strikes that chord instead of dragging the old one along.
            // For "Em Am" with an x followed by fifteen holds, Em sounds for 8 steps and Am is
            // struck at step 8, at the softer 0.65 because the character there is not x.
            const bool hit = c == 'x' || c == 'o' || (c == '-' && open && !SameChord(now, playing));
            if (hit) {
                first = out.size();
                const double vel = c == 'x' ? 0.9 : 0.65;
                // Place folds each tone into the twelve semitones from low, so chords come out
                // inverted and stay close together: with low 55, C gives 60, 64, 55 and F gives
                // 65, 57, 60.
                for (int iv : now.intervals)
                    out.push_back({step, 1.0, static_cast<double>(Place(now.root + iv, low)), vel});
                playing = now;
                open = true;
            } else if (c == '-' && open) {
                // One hit is several notes, so the hold must lengthen the whole group from first
                // to the end of out, not just the last note.
                for (std::size_t k = first; k < out.size(); ++k) out[k].steps += 1.0;
            } else {
                open = false;
            }
        }
    }
    return out;
}

// Plays up to eight words per bar, two steps each: R is the root, O its octave, F seven semitones
// up, T the second tone of the chord. A "-" holds and other words are rests. Words past the eighth
// are ignored, and missing ones leave the end of the bar silent.
std::vector<NoteEvent> BassLine(const Chords& chords, const std::string& tokens, int low,
                                int firstBar) {
    std::vector<NoteEvent> out;
    const auto words = Words(tokens);
    const int bars = static_cast<int>(chords.size());
    for (int bar = 0; bar < bars; ++bar) {
        bool open = false;
        for (std::size_t k = 0; k < words.size() && k < 8; ++k) {
            const int s = static_cast<int>(k) * 2;
            const ChordShape ch = ChordAt(chords, bar, s);
            const int root = Place(ch.root, low);
            const std::string& w = words[k];
            // -1 marks a word that is no note, so low must be high enough to keep real notes at 0
            // or above.
            int note = -1;
            if (w == "R") note = root;
            if (w == "O") note = root + 12;
            if (w == "F") note = root + 7;
            // Taking the tone from the chord makes T follow its quality: 4 semitones up for C7, 3
            // for Am7.
            if (w == "T") note = root + (ch.intervals.size() > 1 ? ch.intervals[1] : 4);
            const double step = (firstBar + bar) * 16.0 + s;
            if (note >= 0) {
                // Even words fall on the quarter beats (steps 0, 4, 8, 12) and are played a little
                // harder than those in between.
                out.push_back({step, 2.0, static_cast<double>(note), k % 2 == 0 ? 0.95 : 0.8});
                open = true;
            } else if (w == "-" && open) {
                // A hold keeps the old pitch even if the chord has changed by then; ChordHits
                // strikes the new chord instead.
                out.back().steps += 2.0;
            } else {
                open = false;
            }
        }
    }
    return out;
}

// Walks up and down two octaves of chord tones, one tone per x or o. Other characters are silent
// and do not move the walk, so a sparse rhythm still visits the tones in order.
std::vector<NoteEvent> Arpeggio(const Chords& chords, const std::string& rhythm, int low,
                                int firstBar) {
    std::vector<NoteEvent> out;
    const int bars = static_cast<int>(chords.size());
    int walk = 0;
    ChordShape last;
    for (int bar = 0; bar < bars; ++bar) {
        for (int s = 0; s < 16 && s < static_cast<int>(rhythm.size()); ++s) {
            const char c = rhythm[static_cast<std::size_t>(s)];
            if (c != 'x' && c != 'o') continue;
            const ChordShape ch = ChordAt(chords, bar, s);
            // A new chord starts the walk from its lowest tone. While the chord stays the same the
            // walk goes on, across bar lines too. The first hit always resets it, because the
            // empty shape in last matches no parsed chord.
            if (!SameChord(ch, last)) walk = 0;
            last = ch;
            std::vector<int> tones;
            for (int octave = 0; octave < 2; ++octave)
                for (int iv : ch.intervals) tones.push_back(Place(ch.root + iv, low) + 12 * octave);
            // Folding the tones into one octave mixes up their order, as with C above 55 (60, 64,
            // 55). The walk needs them rising, so they are sorted.
            std::sort(tones.begin(), tones.end());
            // Up and back down without repeating the turning notes.
            const int n = static_cast<int>(tones.size());
            // A triad gives 6 tones and a cycle of 10: indices 0 to 5 going up, then 4, 3, 2, 1,
            // since position 6 maps to 10 - 6 = 4. The max keeps the remainder below from dividing
            // by zero if there were a single tone.
            const int cycle = std::max(2 * n - 2, 1);
            const int at = walk % cycle;
            const int idx = at < n ? at : cycle - at;
            ++walk;
            out.push_back({(firstBar + bar) * 16.0 + s, 1.0,
                           static_cast<double>(tones[static_cast<std::size_t>(idx)]),
                           c == 'x' ? 0.9 : 0.6});
        }
    }
    return out;
}

// One string per bar, one character per step: x is full, o medium, g a ghost note, anything else
// silent. Positions come from the index of the bar, so a short or empty string leaves the rest of
// its bar silent without moving later bars. The pitch is the same 60 for each hit.
std::vector<NoteEvent> Drums(const std::vector<std::string>& bars) {
    std::vector<NoteEvent> out;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        for (std::size_t s = 0; s < bars[b].size() && s < 16; ++s) {
            const char c = bars[b][s];
            const double vel = c == 'x' ? 1.0 : c == 'o' ? 0.65 : c == 'g' ? 0.35 : 0.0;
            if (vel > 0.0) out.push_back({static_cast<double>(b * 16 + s), 1.0, 60.0, vel});
        }
    }
    return out;
}

// The two arguments must be different vectors: inserting a vector's own range into itself is
// undefined.
void Append(std::vector<NoteEvent>& to, const std::vector<NoteEvent>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Mixes a song to exactly one lap, with nothing after the end. The sum is neither normalised nor
// limited here, so peaks may pass full scale. A tempo of zero must not reach it, as the step
// length divides by it.
Stereo RenderSong(const Song& song) {
    // Kept as a fraction. Onsets are rounded from the full step position, so rounding errors do
    // not add up along the song. At 150 BPM a step lasts 0.1 s.
    const double perStep = kRate * 60.0 / song.bpm / 4.0;  // samples per sixteenth
    const auto total = static_cast<std::size_t>(std::llround(song.bars * 16.0 * perStep));
    Stereo mix{Mono(total, 0.0), Mono(total, 0.0)};
    // An empty song has to leave here, because the positions below are taken modulo total.
    if (total == 0) return mix;
    // Finds the sample of a step, which must not be negative. Swing delays whole steps that are
    // the third sixteenth of a beat: with 0.45, step 2 moves to 2.45 and step 6 to 6.45, while 0,
    // 1, 3 and 4 stay. Positions past the end wrap to the start.
    auto sampleAt = [&](double step) {
        const double whole = std::floor(step);
        if (song.swing != 0.0 && step - whole < 1e-9 && static_cast<long>(whole) % 4 == 2)
            step += song.swing;
        return static_cast<std::size_t>(std::llround(step * perStep)) % total;
    };

    // How far down the kicks push the ducked parts, sample by sample: the
    // pumping that makes a pop groove breathe.
    Mono pump(total, 0.0);
    // This needs a pass of its own ahead of the mix: the songs list their kicks after the parts
    // that duck, and those need the finished curve.
    for (const Part& p : song.parts) {
        if (p.instrument != Instrument::Kick) continue;
        for (const NoteEvent& n : p.notes) {
            const std::size_t start = sampleAt(n.step);
            const std::size_t len = Samples(0.35);
            for (std::size_t i = 0; i < len; ++i) {
                const double t = Time(i);
                // Pushes down smoothly within 5 ms, so that the ducking itself does not click,
                // then lets go with a 90 ms time constant. At 0.35 s about 2% is left, which is
                // where the curve is cut off.
                const double shape =
                    t < 0.005 ? Smoothstep(t / 0.005) : std::exp(-(t - 0.005) / 0.09);
                double& v = pump[(start + i) % total];
                // The largest push wins instead of the sum, so close kicks do not add up. With
                // velocities up to 1 the curve stays within 0..1, and a duck of up to 1 cannot
                // turn a track's sign over.
                v = std::max(v, shape * n.velocity);
            }
        }
    }

    // The sends collect from all parts and are used after the loop. The track buffer is shared by
    // the parts in turn, so it has to be cleared before each.
    Mono delaySend(total, 0.0), reverbSend(total, 0.0), track(total, 0.0);
    for (std::size_t k = 0; k < song.parts.size(); ++k) {
        const Part& p = song.parts[k];
        std::fill(track.begin(), track.end(), 0.0);
        // Songs repeat themselves: each distinct note is rendered once. Drums
        // keep four takes of each hit, played in turn, so repeats still differ.
        const bool drum = p.instrument >= Instrument::Kick;
        // Notes are cached by pitch, held time, velocity and take. Comparing doubles exactly works
        // because equal events go through the same arithmetic. The drum test above relies on the
        // enum listing its drums from Kick on, so a new pitched instrument belongs before Kick.
        std::map<std::tuple<double, double, double, std::size_t>, Mono> takes;
        for (std::size_t j = 0; j < p.notes.size(); ++j) {
            const NoteEvent& n = p.notes[j];
            // A hair of air between notes so repeated notes re-strike cleanly.
            const double held = std::max(n.steps * perStep / kRate - 0.012, 0.02);
            // Takes are dealt by position in the part's note list: hits 0 to 3 get takes 0 to 3
            // and hit 4 gets take 0 again. Pitched notes share take 0.
            const std::size_t take = drum ? j % 4 : 0;
            // Inserts an empty buffer when the key is new, and fresh says that it still has to be
            // rendered. The seed contains the part's index k, so reordering a song's parts changes
            // the noise of its drums.
            auto [it, fresh] = takes.try_emplace({n.midi, held, n.velocity, take});
            if (fresh)
                it->second = PlayNote(p.instrument, MidiToHz(n.midi), held, n.velocity,
                                      song.seed * 7919 + k * 100003 + take);
            AddInto(track, it->second, sampleAt(n.step), 1.0, true);
        }
        // Ducking comes before the sends, so what reaches the delay and the reverb is ducked too.
        // With duck 0.45, a full-velocity kick takes the track down to 0.55 at the deepest point.
        if (p.duck > 0.0)
            for (std::size_t i = 0; i < total; ++i) track[i] *= 1.0 - p.duck * pump[i];
        // Constant-power pan, unity in the middle.
        const double angle = (std::clamp(p.pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
        // In the middle the angle is a quarter of pi and the cosine times root 2 is 1. Panned hard
        // left, the left gain is about 1.41 and the right 0, so a single channel can end up louder
        // than the part's gain.
        const double gl = p.gain * std::cos(angle) * std::sqrt(2.0);
        const double gr = p.gain * std::sin(angle) * std::sqrt(2.0);
        for (std::size_t i = 0; i < total; ++i) {
            mix.left[i] += gl * track[i];
            mix.right[i] += gr * track[i];
            // The sends are mono and taken before the pan: they follow the part's gain and ducking
            // but not its place in the stereo image.
            delaySend[i] += p.gain * p.delaySend * track[i];
            reverbSend[i] += p.gain * p.reverbSend * track[i];
        }
    }
    // The echoes get a buffer of their own because they are needed twice, once in the mix and once
    // as input to the reverb.
    Stereo echoes{Mono(total, 0.0), Mono(total, 0.0)};
    PingPong(delaySend, static_cast<std::size_t>(std::llround(song.delaySteps * perStep)),
             song.delayFeedback, echoes);
    for (std::size_t i = 0; i < total; ++i) {
        mix.left[i] += echoes.left[i];
        mix.right[i] += echoes.right[i];
        // The echoes sit in the same room as the notes.
        reverbSend[i] += 0.3 * (echoes.left[i] + echoes.right[i]);
    }
    // Has to come after the loop above, which completes the reverb's input. The wet sound is added
    // straight to the mix.
    Reverb(reverbSend, song.reverbRoom, mix);
    return mix;
}

// Adds the average of both room sides to a mono sound, leaving the dry level as it was. There is
// no warm-up, so the room starts silent. The buffer keeps its length and the tail is cut at its
// end, so the caller should leave silence there for it to ring into.
void AddRoom(Mono& sound, double size, double wet) {
    Room room(size);
    for (double& x : sound) {
        const auto [l, r] = room.Process(x);
        x += wet * 0.5 * (l + r);
    }
}

// --- The songs ------------------------------------------------------------

namespace {

// Sixteenth steps from the start of a song to the start of `bar`.
double BarStep(int bar) {
    return bar * 16.0;
}

// Drum bars by section: `pattern(bar within section)` for each bar.
template <typename F>
void AddBars(std::vector<std::string>& to, int count, F pattern) {
    for (int bar = 0; bar < count; ++bar) to.push_back(pattern(bar));
}

// A bar of silence, needed wherever a drum rests so that its list stays in step. It is a
// std::string built at start-up, so songs should not be made from static initialisers of other
// source files, which may run earlier.
const std::string kRest(16, '.');

}  // namespace

// In-game climb: C major, 128 BPM, 52 bars (97.5 s). A bouncy verse (A) and
// a higher chorus (B), the verse again with a new tune (A'), a breakdown in
// A minor that drops the drums and builds back (C), the chorus with a new
// line (B'), the first verse (A) and a four-bar turnaround into the top.
Song ClimbSong() {
    // Sections are laid side by side: each part gets its notes per section, offset by the
    // section's first bar. Moving or resizing a section means changing its start, the starts after
    // it, the drum bars and s.bars together.
    Song s;
    s.title = "Glumhop - Climb";
    s.bpm = 128.0;
    s.bars = 52;
    s.seed = 101;
    // One entry per bar. The length of a chart also decides how many bars ChordHits, BassLine and
    // Arpeggio write, so it has to match the length of its section.
    const Chords a = {"C", "G", "Am", "F", "C", "G", "F", "G"};
    const Chords b = {"F", "G", "Em", "Am", "F", "G", "C", "G"};
    const Chords c = {"Am", "Em", "F", "C", "Dm", "Am", "F", "G"};
    const Chords tag = {"F", "G", "Em Am", "Dm G"};
    // Where each section starts, in bars.
    constexpr int kA = 0, kB = 8, kA2 = 16, kC = 24, kB2 = 32, kA3 = 40, kTag = 48;

    // Eight words make a bar here, as Melody is called with 2 steps per word; the 64 words of the
    // verse fill its 8 bars.
    const std::string verse =
        "C5 . C5 D5 E5 . G5 . | D5 . B4 . G4 . . . | A4 . C5 D5 E5 . A5 . | G5 - F5 E5 F5 - - . |"
        "C5 . C5 D5 E5 . G5 . | B5 - A5 G5 D5 - - . | A5 . G5 F5 E5 . C5 . | D5 - - . G4 . B4 .";
    const std::string chorus =
        "A5 - - G5 A5 - C6 - | B5 - - A5 G5 - D5 - | G5 - - E5 B5 - G5 - | A5 - - - E5 . C5 . |"
        "F5 . A5 . C6 . A5 . | B5 . G5 . D6 - B5 . | C6 - G5 E5 G5 - E5 C5 | D5 - - . B4 . D5 .";
    const std::string verse2 =
        "E5 . E5 F5 G5 . C6 . | B5 . G5 . D5 . . . | C5 . E5 F5 G5 . C6 . | A5 - G5 F5 A5 - - . |"
        "G5 . E5 G5 C6 . B5 C6 | D6 - C6 B5 G5 - - . | A5 . C6 A5 F5 . A5 . | G5 - - . D5 . F5 .";
    const std::string breakdown =
        "A4 - - - C5 - E5 - | B4 - - - G4 - - - | A4 - - - C5 - F5 - | E5 - - - - - . . |"
        "D5 - - - F5 - A5 - | C5 - - - E5 - - - | F5 - E5 - C5 - A4 - | B4 - - - D5 - G5 -";
    const std::string chorus2 =
        "C5 - - A4 C5 - F5 - | D5 - - B4 G4 - B4 D5 | E5 - - B4 G4 - E5 G5 | A5 - - - E5 . C5 . |"
        "A4 . C5 . F5 . A5 . | B5 . G5 . D5 - G5 . | E5 - C5 G4 E5 - G5 C6 | B5 - - . G5 . D5 .";
    const std::string turnaround =
        "A5 - G5 F5 E5 - C5 - | D5 - E5 F5 G5 - - - | G5 - E5 - E5 - C5 - | D5 - F5 - B4 - D5 -";

    // Parts are initialised by position: instrument, notes, then five numbers. Reordering the
    // members of Part would change what these numbers mean without an error wherever the types
    // still fit.
    Part lead{Instrument::Lead, {}, 0.34, 0.05, 0.22, 0.18, 0.0};
    Append(lead.notes, Melody(verse, 2.0, 0.9, BarStep(kA)));
    Append(lead.notes, Melody(chorus, 2.0, 0.9, BarStep(kB)));
    Append(lead.notes, Melody(verse2, 2.0, 0.9, BarStep(kA2)));
    Append(lead.notes, Melody(chorus2, 2.0, 0.9, BarStep(kB2)));
    Append(lead.notes, Melody(verse, 2.0, 0.9, BarStep(kA3)));
    Append(lead.notes, Melody(turnaround, 2.0, 0.9, BarStep(kTag)));
    // The breakdown's tune is carried by the mallet, softly, with its echo.
    Part mallet{Instrument::Mallet, {}, 0.4, -0.1, 0.3, 0.3, 0.0};
    mallet.notes = Melody(breakdown, 2.0, 0.8, BarStep(kC));
    // The second chorus doubles its line an octave up on a bell.
    Part bell{Instrument::Bell, {}, 0.12, 0.3, 0.25, 0.3, 0.0};
    bell.notes = Melody(chorus2, 2.0, 0.7, BarStep(kB2));
    for (NoteEvent& n : bell.notes) n.midi += 12.0;

    Part chords{Instrument::Pluck, {}, 0.22, -0.35, 0.05, 0.25, 0.35};
    Append(chords.notes, ChordHits(a, "..x...x...x...x.", 55, kA));
    Append(chords.notes, ChordHits(b, "x--x--x-x--x--x-", 55, kB));
    Append(chords.notes, ChordHits(a, "x-.x-.x-..x-.x-.", 55, kA2));
    Append(chords.notes, ChordHits(b, "x--x--x-x--x--x-", 55, kB2));
    Append(chords.notes, ChordHits(a, "..x...x...x...x.", 55, kA3));
    Append(chords.notes, ChordHits(tag, "x--x--x-x--x--x-", 55, kTag));

    Part pad{Instrument::Pad, {}, 0.12, 0.25, 0.0, 0.4, 0.0};
    // One hit followed by fifteen holds: each chord of this chart lasts its whole bar and the next
    // bar strikes anew.
    pad.notes = ChordHits(c, "x---------------", 57, kC);

    Part bass{Instrument::Bass, {}, 0.55, 0.0, 0.0, 0.0, 0.45};
    // A low of 36 keeps the roots within 36..47: C is 36 with its octave at 48, G is 43 with 55.
    Append(bass.notes, BassLine(a, "R . O . R . O R", 36, kA));
    Append(bass.notes, BassLine(b, "R R O R R O R O", 36, kB));
    Append(bass.notes, BassLine(a, "R . O R . R O F", 36, kA2));
    Append(bass.notes, BassLine({c.begin(), c.begin() + 4}, "R - - - - - - -", 36, kC));
    // The second half of the chart is passed as a chart of its own, so its bars count from 0 again
    // and the offset has to be kC + 4.
    Append(bass.notes, BassLine({c.begin() + 4, c.end()}, "R . . R . . R .", 36, kC + 4));
    Append(bass.notes, BassLine(b, "R R O R R O R O", 36, kB2));
    Append(bass.notes, BassLine(a, "R . O . R . O R", 36, kA3));
    Append(bass.notes, BassLine(tag, "R R O R R O R O", 36, kTag));

    Part arp{Instrument::ChipArp, {}, 0.13, 0.45, 0.3, 0.2, 0.2};
    Append(arp.notes, Arpeggio(b, "xoxoxoxoxoxoxoxo", 67, kB));
    Append(arp.notes, Arpeggio(a, "x.o.x.o.x.o.x.o.", 67, kA2));
    Append(arp.notes, Arpeggio({c.begin() + 4, c.end()}, "x.o.x.o.x.o.x.o.", 69, kC + 4));
    Append(arp.notes, Arpeggio(b, "xoxoxoxoxoxoxoxo", 67, kB2));

    // One string per bar from the top of the song. Sections are appended in playing order, and
    // each must add the same number of bars to all six lists, rests included, or the later
    // sections of that drum would slide. The total here is six sections of 8 plus 4, which is 52,
    // as in s.bars.
    std::vector<std::string> kick, snare, clap, hat, open, crash;
    // A section of drums with a crash on its first bar and a fill in kick and snare on its last.
    // The busy form adds the clap and the open hat and makes the closed hat denser; when not busy,
    // clap and open hat still get rest bars.
    auto verseDrums = [&](int count, bool busy) {
        AddBars(kick, count, [&](int bar) {
            return bar == count - 1 ? "x...x...x...x.x." : "x...x...x...x...";
        });
        AddBars(snare, count, [&](int bar) {
            return bar == count - 1 ? "....x...x.x.xoxx" : "....x.......x...";
        });
        AddBars(clap, count, [&](int) { return busy ? "....x.......x..." : kRest; });
        AddBars(hat, count, [&](int) { return busy ? "gox.gox.gox.gox." : "g.x.g.x.g.x.g.xg"; });
        AddBars(open, count, [&](int) { return busy ? "..x...x...x...x." : kRest; });
        AddBars(crash, count, [&](int bar) { return bar == 0 ? "x..............." : kRest; });
    };
    verseDrums(8, false);  // A
    verseDrums(8, true);   // B
    verseDrums(8, true);   // A'
    // C: four bars with no drums but a ticking hat, then a half-time beat
    // that rolls up into the chorus.
    AddBars(kick, 8, [](int bar) {
        return bar < 4 ? "................" : bar == 7 ? "x...x...x...x..." : "x.......x.......";
    });
    AddBars(snare, 8, [](int bar) {
        return bar < 4 ? "................" : bar == 7 ? "x.x.x.x.xxxxxoxx" : "........x.......";
    });
    AddBars(clap, 8, [](int) { return kRest; });
    AddBars(hat, 8, [](int bar) { return bar < 4 ? "g...g...g...g.g." : "g.x.g.x.g.x.g.x."; });
    AddBars(open, 8, [](int) { return kRest; });
    AddBars(crash, 8, [](int bar) { return bar == 0 ? "x..............." : kRest; });
    verseDrums(8, true);   // B'
    verseDrums(8, false);  // A
    AddBars(kick, 4, [](int bar) { return bar == 3 ? "x.x.x.x.x.x.xxxx" : "x...x...x...x..x"; });
    AddBars(snare, 4, [](int bar) { return bar == 3 ? "....x.xx.xxxxoxx" : "....x.......x..."; });
    AddBars(clap, 4, [](int) { return "....x.......x..."; });
    AddBars(hat, 4, [](int) { return "gox.gox.gox.gox."; });
    AddBars(open, 4, [](int) { return kRest; });
    AddBars(crash, 4, [](int bar) { return bar == 0 ? "x..............." : kRest; });

    Part kickPart{Instrument::Kick, Drums(kick), 0.6, 0.0, 0.0, 0.0, 0.0};
    Part snarePart{Instrument::Snare, Drums(snare), 0.7, 0.05, 0.0, 0.15, 0.0};
    Part clapPart{Instrument::Clap, Drums(clap), 0.4, -0.1, 0.0, 0.2, 0.0};
    Part hatPart{Instrument::HatClosed, Drums(hat), 0.32, 0.3, 0.0, 0.0, 0.0};
    Part openPart{Instrument::HatOpen, Drums(open), 0.1, 0.35, 0.0, 0.05, 0.0};
    Part crashPart{Instrument::Crash, Drums(crash), 0.2, -0.25, 0.0, 0.1, 0.0};
    // The parts are copied here, so their notes must be complete by now.
    s.parts = {lead,     mallet,    bell,     chords,  pad,      bass,     arp,
               kickPart, snarePart, clapPart, hatPart, openPart, crashPart};
    return s;
}

// Higher stages: B minor / D major, 150 BPM, 60 bars (96 s). Octave-jumping
// chip bass, syncopated stabs and arpeggios: a verse (A) and chorus (B), the
// verse with a new tune (A'), a breakdown with the drums out (C), a four-bar
// snare build (D), the chorus with a new line (B'), then A and B again with
// the chorus doubled on a bell.
Song ClimbHighSong() {
    Song s;
    s.title = "Glumhop - Climb Higher";
    s.bpm = 150.0;
    s.bars = 60;
    s.seed = 202;
    // Three sixteenths at 150 BPM is 0.3 s: the first echo comes on the left after 0.3 s, the next
    // on the right at 0.6 s with 28% of the level, less the damping.
    s.delaySteps = 3.0;
    s.delayFeedback = 0.28;
    const Chords a = {"Bm", "G", "D", "A", "Bm", "G", "A", "A"};
    const Chords b = {"G", "A", "F#m", "Bm", "G", "A", "D", "A"};
    const Chords c = {"Em", "Bm", "G", "D", "Em", "F#m", "G", "A"};
    const Chords d = {"G", "A", "G", "A"};
    constexpr int kA = 0, kB = 8, kA2 = 16, kC = 24, kD = 32, kB2 = 36, kA3 = 44, kB3 = 52;

    const std::string verse =
        "B4 D5 F#5 . B5 . A5 F#5 | G5 . F#5 G5 B5 - A5 G5 | F#5 - A5 - D6 - A5 F#5 |"
        "E5 - C#5 E5 A5 - - . | B4 D5 F#5 . B5 . C#6 D6 | D6 - B5 G5 B5 . A5 G5 |"
        "A5 - E5 - C#5 - E5 - | A5 . G5 . F#5 . E5 .";
    const std::string chorus =
        "B5 - - A5 B5 - D6 - | C#6 - - B5 A5 - E5 - | F#5 - A5 - C#6 - A5 - |"
        "B5 - - - F#5 . D5 . | G5 . B5 . D6 . B5 . | C#6 . A5 . E6 - C#6 . |"
        "D6 - A5 F#5 A5 - F#5 D5 | E5 - - . A4 . C#5 E5";
    const std::string verse2 =
        "F#5 . D5 F#5 B5 . D6 . | B5 . G5 . D5 - G5 . | A5 - F#5 - D5 - F#5 A5 |"
        "E5 - - . C#5 . E5 . | F#5 . B5 . D6 - C#6 B5 | G5 - B5 - D6 - B5 . |"
        "C#6 - A5 - E5 - A5 - | E5 . F#5 . G5 . A5 .";
    const std::string breakdown =
        "E5 - - - G5 - B5 - | F#5 - - - D5 - - - | G5 - - - B5 - D6 - | A5 - - - F#5 - - - |"
        "G5 - - - E5 - B4 - | C#5 - - - F#5 - A5 - | B5 - - - G5 - D5 - | E5 - - - C#5 - A4 -";
    const std::string build =
        "D5 . G5 . B5 . D6 . | C#5 . E5 . A5 . C#6 . | D5 G5 B5 D6 B5 G5 B5 D6 | E6 - - - - - . .";
    const std::string chorus2 =
        "D6 - B5 - G5 - B5 D6 | C#6 - A5 - E5 - A5 C#6 | A5 - F#5 - C#5 - F#5 A5 |"
        "B5 - - - F#5 . D5 . | G5 . B5 . D6 . G5 . | A5 . C#6 . E6 - C#6 . |"
        "D6 - - A5 F#5 - A5 D6 | C#6 - - . A5 . E5 .";

    Part lead{Instrument::Lead, {}, 0.33, -0.05, 0.2, 0.15, 0.0};
    Append(lead.notes, Melody(verse, 2.0, 0.9, BarStep(kA)));
    Append(lead.notes, Melody(chorus, 2.0, 0.9, BarStep(kB)));
    Append(lead.notes, Melody(verse2, 2.0, 0.9, BarStep(kA2)));
    Append(lead.notes, Melody(build, 2.0, 0.85, BarStep(kD)));
    Append(lead.notes, Melody(chorus2, 2.0, 0.9, BarStep(kB2)));
    Append(lead.notes, Melody(verse, 2.0, 0.9, BarStep(kA3)));
    Append(lead.notes, Melody(chorus, 2.0, 0.9, BarStep(kB3)));
    Part soft{Instrument::SoftLead, {}, 0.3, 0.1, 0.3, 0.35, 0.0};
    soft.notes = Melody(breakdown, 2.0, 0.8, BarStep(kC));
    Part bell{Instrument::Bell, {}, 0.1, 0.3, 0.25, 0.3, 0.0};
    bell.notes = Melody(chorus, 2.0, 0.7, BarStep(kB3));

    Part chords{Instrument::Pluck, {}, 0.26, 0.35, 0.08, 0.2, 0.4};
    // The same bars are written once for each start in the list, so a change to the pattern
    // reaches all three verses.
    for (int at : {kA, kA2, kA3}) Append(chords.notes, ChordHits(a, "x..x..x...x..x..", 57, at));
    for (int at : {kB, kB2, kB3}) Append(chords.notes, ChordHits(b, "x..x..x...x..x..", 57, at));
    Append(chords.notes, ChordHits(d, "x.x.x.x.x.x.x.x.", 57, kD));

    Part pad{Instrument::Pad, {}, 0.1, -0.3, 0.0, 0.35, 0.3};
    for (int at : {kB, kB2, kB3}) Append(pad.notes, ChordHits(b, "x---------------", 57, at));
    Append(pad.notes, ChordHits(c, "x---------------", 57, kC));

    Part bass{Instrument::ChipBass, {}, 0.3, 0.0, 0.0, 0.0, 0.35};
    for (int at : {kA, kA3}) Append(bass.notes, BassLine(a, "R O R O R O R O", 38, at));
    Append(bass.notes, BassLine(a, "R O R O F O R O", 38, kA2));
    // In this pattern the F on the seventh word, step 12, breaks up the octave jumps before each
    // bar line.
    for (int at : {kB, kB2, kB3}) Append(bass.notes, BassLine(b, "R O R O R O F O", 38, at));
    Append(bass.notes, BassLine(c, "R - - - R - - -", 38, kC));
    Append(bass.notes, BassLine(d, "R R R R R R R R", 38, kD));

    Part arp{Instrument::ChipArp, {}, 0.14, -0.5, 0.3, 0.15, 0.2};
    for (int at : {kA, kA3}) Append(arp.notes, Arpeggio(a, "x.o.x.o.x.o.x.o.", 69, at));
    Append(arp.notes, Arpeggio(a, "xoxoxoxoxoxoxoxo", 69, kA2));
    for (int at : {kB, kB2, kB3}) Append(arp.notes, Arpeggio(b, "xoxoxoxoxoxoxoxo", 69, at));
    Append(arp.notes, Arpeggio({c.begin() + 4, c.end()}, "x...x...x...x.o.", 69, kC + 4));

    std::vector<std::string> kick, snare, clap, hat, open, crash;
    // The last bar is tested first, so the fill wins over the odd-bar variant. In 8 bars, bars 0,
    // 2, 4 and 6 are plain, 1, 3 and 5 add a kick on step 15, and 7 has the fill.
    auto groove = [&](int count, bool chorusBar) {
        AddBars(kick, count, [&](int bar) {
            return bar == count - 1 ? "x...x...x..xx.x."
                   : bar % 2        ? "x...x...x...x..x"
                                    : "x...x...x...x...";
        });
        AddBars(snare, count, [&](int bar) {
            return bar == count - 1 ? "....x...x.xxxoxx" : "....x.......x...";
        });
        AddBars(clap, count, [&](int) { return "....x.......x..."; });
        AddBars(hat, count, [&](int) { return "xgogxgogxgogxgog"; });
        AddBars(open, count, [&](int) { return chorusBar ? "..x...x...x...x." : kRest; });
        AddBars(crash, count, [&](int bar) { return bar == 0 ? "x..............." : kRest; });
    };
    groove(8, false);  // A
    groove(8, true);   // B
    groove(8, false);  // A'
    AddBars(kick, 8, [](int bar) { return bar < 4 ? "................" : "x.......x......."; });
    AddBars(snare, 8, [](int bar) { return bar < 4 ? "................" : "........x......."; });
    AddBars(clap, 8, [](int) { return kRest; });
    AddBars(hat, 8, [](int bar) { return bar < 4 ? "g.g.g.g.g.g.g.g." : "xgogxgogxgogxgog"; });
    AddBars(open, 8, [](int) { return kRest; });
    AddBars(crash, 8, [](int bar) { return bar == 0 ? "x..............." : kRest; });
    // D: the snare doubles up bar by bar into the chorus.
    AddBars(kick, 4, [](int) { return "x...x...x...x..."; });
    // Four hits, then eight, then sixteen alternating strong and soft, then sixteen at full
    // strength.
    AddBars(snare, 4, [](int bar) {
        return bar == 0   ? "x...x...x...x..."
               : bar == 1 ? "x.x.x.x.x.x.x.x."
               : bar == 2 ? "xoxoxoxoxoxoxoxo"
                          : "xxxxxxxxxxxxxxxx";
    });
    AddBars(clap, 4, [](int) { return kRest; });
    AddBars(hat, 4, [](int) { return "x.x.x.x.x.x.x.x."; });
    AddBars(open, 4, [](int) { return kRest; });
    // Nothing crashes here, but the four rests are still needed: without them the crash of the
    // following chorus would land four bars early.
    AddBars(crash, 4, [](int) { return kRest; });
    groove(8, true);   // B'
    groove(8, false);  // A
    groove(8, true);   // B

    Part kickPart{Instrument::Kick, Drums(kick), 0.5, 0.0, 0.0, 0.0, 0.0};
    Part snarePart{Instrument::Snare, Drums(snare), 0.65, 0.05, 0.0, 0.15, 0.0};
    Part clapPart{Instrument::Clap, Drums(clap), 0.45, -0.1, 0.0, 0.2, 0.0};
    Part hatPart{Instrument::HatClosed, Drums(hat), 0.3, 0.3, 0.0, 0.0, 0.0};
    Part openPart{Instrument::HatOpen, Drums(open), 0.14, 0.35, 0.0, 0.05, 0.0};
    Part crashPart{Instrument::Crash, Drums(crash), 0.2, -0.25, 0.0, 0.1, 0.0};
    // The bars add up to 24 before the breakdown, 8 in it, 4 in the build and 24 after, which is
    // the 60 of s.bars.
    s.parts = {lead,     soft,      bell,     chords,  pad,      bass,     arp,
               kickPart, snarePart, clapPart, hatPart, openPart, crashPart};
    return s;
}

// Lobby: F major with seventh chords, 96 BPM swung, 40 bars (100 s). Mallet
// tune over electric piano, a soft bass and brushes of shaker: the tune (A),
// an answer to it (A'), a bridge that leans on B flat (B), a quiet break of
// keys and a soft lead without drums (C), and the tune again with a bell.
Song LobbySong() {
    Song s;
    s.title = "Glumhop - Lobby";
    s.bpm = 96.0;
    s.bars = 40;
    s.seed = 303;
    // Delays the offbeat eighths by 0.45 of a sixteenth, about 70 ms at this tempo, so a beat
    // divides into 2.45 and 1.55 steps instead of 2 and 2.
    s.swing = 0.45;
    // Six sixteenths is a beat and a half, about 0.94 s at 96 BPM.
    s.delaySteps = 6.0;
    s.delayFeedback = 0.25;
    s.reverbRoom = 0.85;
    const Chords a = {"Fmaj7", "Am7", "Bbmaj7", "C7", "Fmaj7", "Dm7", "Gm7", "C7"};
    const Chords b = {"Bbmaj7", "C7", "Am7", "Dm7", "Gm7", "C7", "Fmaj7", "C7"};
    const Chords c = {"Dm7", "Am7", "Bbmaj7", "Fmaj7", "Gm7", "Am7", "Bbmaj7", "C7"};
    constexpr int kA = 0, kA2 = 8, kB = 16, kC = 24, kA3 = 32;

    const std::string tuneA =
        "C5 - A4 C5 E5 - - . | E5 - C5 A4 G4 - - . | F5 - D5 Bb4 A4 - F4 . | G4 - - A4 Bb4 - C5 - |"
        "C5 - A4 C5 F5 - E5 - | D5 - - C5 A4 - F4 - | Bb4 - D5 - F5 - E5 D5 | E5 - - C5 Bb4 - G4 -";
    const std::string tuneA2 =
        "A4 - C5 - F5 - E5 C5 | E5 - - G5 E5 - C5 - | D5 - F5 - A5 - F5 D5 | E5 - - - C5 - Bb4 - |"
        "A4 - C5 F5 A5 - G5 F5 | F5 - - D5 A4 - D5 - | Bb4 - D5 F5 G5 - F5 D5 | C5 - - - . . . .";
    const std::string tuneB =
        "D5 - - F5 A5 - - F5 | G5 - - E5 C5 - - . | E5 - G5 - C6 - A5 - | A5 - - - F5 - D5 - |"
        "Bb4 - D5 - G5 - F5 - | E5 - - D5 C5 - Bb4 - | A4 - C5 - E5 - F5 - | G5 - - - E5 - - .";
    const std::string tuneC =
        "F5 - - - - - E5 - | C5 - - - - - . . | D5 - - - F5 - - - | A4 - - - - - . . |"
        "Bb4 - - - D5 - - - | C5 - - - E5 - - - | D5 - - - F5 - A5 - | G5 - - - - - . .";

    Part tune{Instrument::Mallet, {}, 0.45, 0.1, 0.18, 0.3, 0.0};
    for (int at : {kA, kA3}) Append(tune.notes, Melody(tuneA, 2.0, 0.85, BarStep(at)));
    Append(tune.notes, Melody(tuneA2, 2.0, 0.85, BarStep(kA2)));
    Append(tune.notes, Melody(tuneB, 2.0, 0.85, BarStep(kB)));
    // The same tune an octave down, quietly, on a soft lead gives it a body;
    // in the break the soft lead carries the tune alone.
    Part shadow{Instrument::SoftLead, {}, 0.1, -0.15, 0.0, 0.35, 0.0};
    // Copies the tune as it stands, so it must come after the last melody has been appended. The
    // break is not among those, which leaves these bars to breakLead.
    shadow.notes = tune.notes;
    for (NoteEvent& n : shadow.notes) n.midi -= 12.0;
    Part breakLead{Instrument::SoftLead, {}, 0.3, -0.1, 0.3, 0.4, 0.0};
    breakLead.notes = Melody(tuneC, 2.0, 0.75, BarStep(kC));
    Part bell{Instrument::Bell, {}, 0.08, 0.3, 0.25, 0.35, 0.0};
    bell.notes = Melody(tuneA, 2.0, 0.6, BarStep(kA3));
    for (NoteEvent& n : bell.notes) n.midi += 12.0;

    Part keys{Instrument::EPiano, {}, 0.15, -0.3, 0.1, 0.3, 0.15};
    for (int at : {kA, kA3}) Append(keys.notes, ChordHits(a, "x-----x---x-----", 53, at));
    Append(keys.notes, ChordHits(a, "x---x-----x---x-", 53, kA2));
    Append(keys.notes, ChordHits(b, "x-----x---x--x--", 53, kB));
    Append(keys.notes, ChordHits(c, "x---------------", 53, kC));

    Part bass{Instrument::Bass, {}, 0.75, 0.0, 0.0, 0.05, 0.15};
    for (int at : {kA, kA3}) Append(bass.notes, BassLine(a, "R - . F R - . O", 36, at));
    Append(bass.notes, BassLine(a, "R - . F O - F R", 36, kA2));
    // T takes the chord's third here: over Bbmaj7 the root is 46 and T is 50, over Am7 they are 45
    // and 48.
    Append(bass.notes, BassLine(b, "R - . T F - . O", 36, kB));
    Append(bass.notes, BassLine(c, "R - - - . . . .", 36, kC));
    // Runs over the finished part, so bass notes appended later would stay louder. The two levels
    // of BassLine become 0.76 and 0.64.
    for (NoteEvent& n : bass.notes) n.velocity *= 0.8;  // rounder: the filter opens less

    std::vector<std::string> kick, rim, shaker;
    // The last flag adds extra kicks at the end of the section's final bar, leading into what
    // follows; the rim plays its ghost notes in the final bar either way.
    auto groove = [&](int count, bool last) {
        AddBars(kick, count, [&](int bar) {
            return last && bar == count - 1 ? "x.....o.x...o.o." : "x.....o.x.......";
        });
        AddBars(rim, count, [&](int bar) {
            return bar == count - 1 ? "....o.......o.gg" : "....o.......o...";
        });
        AddBars(shaker, count, [](int) { return "g.o.g.o.g.o.g.og"; });
    };
    groove(8, false);  // A
    groove(8, true);   // A'
    AddBars(kick, 8, [](int bar) { return bar == 7 ? "x.....o.x..o.oo." : "x.....o.x..o...."; });
    AddBars(rim, 8, [](int) { return "....o.......o..."; });
    AddBars(shaker, 8, [](int) { return "gogogogogogogogo"; });
    // C: the drums rest; only the shaker ticks on, softly.
    AddBars(kick, 8, [](int bar) { return bar == 7 ? "............o.o." : kRest; });
    // Rim and kick come back for the end of the last bar only, to lead into the returning tune.
    AddBars(rim, 8, [](int bar) { return bar == 7 ? "............o.gg" : kRest; });
    AddBars(shaker, 8, [](int) { return "g...g...g...g..."; });
    groove(8, true);  // A

    Part kickPart{Instrument::Kick, Drums(kick), 0.5, 0.0, 0.0, 0.0, 0.0};
    // The rim pattern is played by the Clap instrument.
    Part rimPart{Instrument::Clap, Drums(rim), 0.6, 0.15, 0.0, 0.3, 0.0};
    Part shakerPart{Instrument::Shaker, Drums(shaker), 0.4, 0.35, 0.0, 0.1, 0.0};
    s.parts = {tune, shadow, breakLead, bell, keys, bass, kickPart, rimPart, shakerPart};
    return s;
}

// A loop for a music row with no tune of its own yet: a common progression
// in a key, a melody walking the chord tones on a few stock rhythms.
Song GeneratedSong(std::uint64_t seed) {
    // All choices are drawn from this one generator in a fixed order: tempo, key, progression,
    // then a rhythm per bar and a draw per struck note. Adding or moving a draw changes what the
    // later ones give, and so the tune a given seed produces.
    Rng rng(seed);
    Song s;
    s.title = "Glumhop - Extra";
    // One of six tempos, from 110 to 130 in steps of 4.
    s.bpm = 110.0 + 4.0 * rng.Below(6);
    s.bars = 8;
    s.seed = seed;
    // Chord roots as semitones above the key, one per bar; the four bars are played twice to fill
    // the eight.
    static const std::vector<std::vector<int>> kProgressions = {
        {0, 7, 9, 5}, {9, 5, 0, 7}, {0, 5, 7, 5}, {0, 9, 5, 7}};
    static const std::array<const char*, 12> kNames = {"C",  "C#", "D",  "Eb", "E",  "F",
                                                       "F#", "G",  "Ab", "A",  "Bb", "B"};
    const int key = rng.Below(12);
    const auto& prog = kProgressions[static_cast<std::size_t>(rng.Below(4))];
    Chords chords;
    for (int bar = 0; bar < s.bars; ++bar) {
        const int degree = prog[static_cast<std::size_t>(bar % 4)];
        // Roots 2, 4 and 9 semitones above the key carry minor chords in a major key. In G (7),
        // degree 9 gives (7 + 9) % 12 = 4, an E, and so "Em".
        const bool minor = degree == 9 || degree == 2 || degree == 4;
        chords.push_back(std::string(kNames[static_cast<std::size_t>((key + degree) % 12)]) +
                         (minor ? "m" : ""));
    }
    // Eight characters of two steps each. In these patterns a "-" directly follows an x or another
    // "-", and that must stay so: the loop below does not track rests, so a hold after a "." would
    // lengthen an earlier note. Each pattern also begins with x, so the first bar starts with a
    // note.
    static const std::array<const char*, 4> kRhythms = {"x.xxx.x.", "x-x.x-x.", "x.x.xxx-",
                                                        "x--.x.x."};
    Part lead{Instrument::Lead, {}, 0.32, 0.0, 0.2, 0.15, 0.0};
    // The melody sets out from the key note in 72..83. From then on note carries over from hit to
    // hit and bar to bar, which keeps the line connected.
    int note = Place(key, 72);
    for (int bar = 0; bar < s.bars; ++bar) {
        const ChordShape ch = ParseChord(Words(chords[static_cast<std::size_t>(bar)])[0]);
        const std::string rhythm = kRhythms[static_cast<std::size_t>(rng.Below(4))];
        for (std::size_t k = 0; k < rhythm.size(); ++k) {
            const double step = bar * 16.0 + static_cast<double>(k) * 2.0;
            if (rhythm[k] == '-' && !lead.notes.empty()) lead.notes.back().steps += 2.0;
            if (rhythm[k] != 'x') continue;
            // The chord tone nearest to a small step from the last note.
            const int target = note + rng.Below(7) - 3;
            // The target is at most 3 semitones from the last note. The first candidate within
            // range beats the starting distance of 99, and with a strict comparison the earlier
            // one stays on a tie.
            int best = note, bestDist = 99;
            for (int iv : ch.intervals) {
                for (int octave = 60; octave <= 84; octave += 12) {
                    // Tries each chord tone in the octaves from 60, 72 and 84, then keeps what
                    // lies in 64..84. From note 72 with target 74 over G major, the candidate 74
                    // matches exactly and is taken.
                    const int cand = Place(ch.root + iv, octave);
                    if (std::abs(cand - target) < bestDist && cand >= 64 && cand <= 84) {
                        best = cand;
                        bestDist = std::abs(cand - target);
                    }
                }
            }
            note = best;
            lead.notes.push_back({step, 2.0, static_cast<double>(note), 0.85});
        }
    }
    Part chordPart{
        Instrument::Pluck, ChordHits(chords, "..x...x...x...x.", 55), 0.22, -0.3, 0.0, 0.25, 0.3};
    Part bass{Instrument::Bass, BassLine(chords, "R . O . R . O R", 36), 0.55, 0.0, 0.0, 0.0, 0.4};
    // Eight bars written out by number: the chords and the lead follow s.bars, but these lists do
    // not, so they must change along with it.
    std::vector<std::string> kick(8, "x...x...x...x..."), snare(8, "....x.......x..."),
        hat(8, "g.x.g.x.g.x.g.x.");
    Part kickPart{Instrument::Kick, Drums(kick), 0.6, 0.0, 0.0, 0.0, 0.0};
    Part snarePart{Instrument::Snare, Drums(snare), 0.7, 0.05, 0.0, 0.15, 0.0};
    Part hatPart{Instrument::HatClosed, Drums(hat), 0.32, 0.3, 0.0, 0.0, 0.0};
    s.parts = {lead, chordPart, bass, kickPart, snarePart, hatPart};
    return s;
}

}  // namespace sound
