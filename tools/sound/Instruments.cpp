/*
 * Renders single notes and drum hits into mono sample buffers, with one function per instrument
 * and PlayNote as the entry point that picks the function and fades the end of its result. The
 * sustained voices make their buffer as long as the note plus its release and run oscillators and
 * an envelope sample by sample. Mallet and Bell instead add a set of decaying modes and then shape
 * the tail. The drums take no pitch or note length, and draw their noise from a generator that
 * PlayNote seeds. Oscillator and filter state lives in locals, so one note leaves nothing behind
 * for the next.
 */
#include "Instruments.h"

#include <algorithm>

namespace sound {
namespace {

// Filters whose cutoff follows an envelope are re-tuned every few samples:
// tan() per sample would cost more than the rest of the voice.
constexpr std::size_t kRetune = 16;

// Returns a factor for the frequency, not an offset: dividing by 12 turns semitones into octaves
// for the power of two. A depth of 0.22 swings the factor between about 0.987 and 1.013, so 440 Hz
// moves by less than 6 Hz. The depth grows over a quarter second once delay has passed, which
// keeps short notes steady.
double Vibrato(double t, double delay, double rate, double semitones) {
    const double depth = semitones * Smoothstep((t - delay) / 0.25);
    return std::pow(2.0, depth * std::sin(2.0 * kPi * rate * t) / 12.0);
}

Mono Lead(double hz, double length, double vel) {
    const double release = 0.09;
    // The buffer has to include the release, because Adsr gets the same length and release and is
    // still fading after length.
    Mono out(Samples(length + release));
    Phase a, b(0.25);
    Svf lp;
    // The cutoff follows the pitch at five times hz but stays within limits: 220 Hz would give
    // 1100 and is raised to 1800, while notes above 1300 Hz are held at 6500.
    lp.Set(std::clamp(hz * 5.0, 1800.0, 6500.0), 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double f = hz * Vibrato(t, 0.16, 5.5, 0.22);
        // The second oscillator runs about 7 cents sharp, so the two pulses drift against each
        // other and thicken the tone.
        const double pa = a.Step(f), pb = b.Step(f * 1.004);
        const double v = 0.5 * Pulse(pa, f / kRate, 0.25) + 0.3 * Pulse(pb, f / kRate, 0.5) +
                         0.35 * Triangle(pa);
        out[i] = lp.Low(v) * Adsr(t, 0.004, 0.18, 0.7, length, release) * vel;
    }
    return out;
}

// A rounder relative of Lead: triangle and sine replace the pulses, the attack is three times as
// long and the vibrato is later and shallower. The three waves read one phase, so they stay locked
// together and do not beat.
Mono SoftLead(double hz, double length, double vel) {
    const double release = 0.16;
    Mono out(Samples(length + release));
    Phase a;
    Svf lp;
    lp.Set(std::clamp(hz * 4.0, 1200.0, 5000.0), 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double f = hz * Vibrato(t, 0.2, 5.0, 0.18);
        const double p = a.Step(f);
        const double v = 0.7 * Triangle(p) + 0.3 * Sine(p) + 0.08 * Sine(2.0 * p);
        out[i] = lp.Low(v) * Adsr(t, 0.012, 0.35, 0.75, length, release) * vel;
    }
    return out;
}

// The narrow 12.5% pulse is rich in harmonics, so a fixed low-pass takes the edge off. The
// envelope drops quickly to a 0.3 sustain, which makes even held notes sound struck.
Mono ChipArp(double hz, double length, double vel) {
    const double release = 0.04;
    Mono out(Samples(length + release));
    Phase a;
    Svf lp;
    lp.Set(5200.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double v = Pulse(a.Step(hz), hz / kRate, 0.125);
        out[i] = lp.Low(v) * Adsr(t, 0.002, 0.07, 0.3, length, release) * vel;
    }
    return out;
}

// Two saws 7 cents either side of the pitch, over a sine at the pitch itself. The oscillators that
// are detuned start at different phases, so they do not begin in step.
Mono Pluck(double hz, double length, double vel) {
    const double release = 0.07;
    Mono out(Samples(length + release));
    Phase a, b(0.37), c;
    const double up = std::pow(2.0, 7.0 / 1200.0), down = 1.0 / up;
    Svf lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Index 0 passes the test, so the filter is tuned before its first sample. At full
        // velocity the cutoff starts at 4120 Hz, is near 1840 after 70 ms and settles towards 520;
        // a softer note starts darker as well as quieter.
        if (i % kRetune == 0) lp.Set(520.0 + 3600.0 * std::exp(-t / 0.07) * vel, 0.9);
        const double v = 0.45 * Saw(a.Step(hz * up), hz * up / kRate) +
                         0.45 * Saw(b.Step(hz * down), hz * down / kRate) + 0.3 * Sine(c.Step(hz));
        out[i] = lp.Low(v) * Adsr(t, 0.003, 0.14, 0.32, length, release) * vel;
    }
    return out;
}

Mono Bass(double hz, double length, double vel) {
    const double release = 0.05;
    Mono out(Samples(length + release));
    Phase a, body;
    Svf lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        if (i % kRetune == 0) lp.Set(240.0 + 1300.0 * std::exp(-t / 0.06) * vel, 1.1);
        // The sine bypasses the filter, so the fundamental keeps its weight while the saw darkens
        // towards a 240 Hz cutoff.
        const double v = 0.55 * lp.Low(Saw(a.Step(hz), hz / kRate)) + 0.6 * Sine(body.Step(hz));
        // Saturation comes before the envelope and velocity, so the amount of drive does not fade
        // with the note.
        out[i] = Saturate(v, 1.3) * Adsr(t, 0.003, 0.22, 0.7, length, release) * vel;
    }
    return out;
}

Mono ChipBass(double hz, double length, double vel) {
    const double release = 0.035;
    Mono out(Samples(length + release));
    Phase a;
    Svf lp;
    lp.Set(950.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double p = a.Step(hz);
        // Only the square goes through the low-pass; the triangle is added unfiltered, and both
        // use the same phase.
        const double v = 0.8 * Triangle(p) + 0.25 * lp.Low(Pulse(p, hz / kRate, 0.5));
        out[i] = v * Adsr(t, 0.002, 0.25, 0.75, length, release) * vel;
    }
    return out;
}

Mono EPiano(double hz, double length, double vel) {
    const double release = 0.3;
    Mono out(Samples(length + release));
    Phase carrier, modulator, tine;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The FM index falls as the note rings: a bright strike, a mellow body.
        const double index = 0.25 + 1.4 * vel * std::exp(-t / 0.3);
        const double m = Sine(modulator.Step(hz));
        // The phase here counts cycles, so the modulation index, in radians, is divided by two pi.
        // At full velocity the index starts at 1.65, about 0.26 of a cycle, and falls towards
        // 0.25.
        const double c = Sine(carrier.Step(hz) + index * m / (2.0 * kPi));
        const double bark = 0.12 * Sine(tine.Step(hz * 7.0)) * std::exp(-t / 0.03);
        out[i] = (c + bark) * Adsr(t, 0.003, 0.8, 0.3, length, release) * vel;
    }
    return out;
}

// A struck bar does not stop with the key, so short notes still ring: a length of 0.1 gives a ring
// of 0.4 s and a buffer of 0.8 s. The higher modes die much sooner than the fundamental, leaving a
// nearly pure tone after the strike.
Mono Mallet(double hz, double length, double vel) {
    const double ring = std::max(length, 0.25) + 0.15;
    Mono out(Samples(ring + 0.4));
    AddModes(out, 0.0, {{hz, 1.0, 0.38}, {hz * 3.93, 0.3, 0.06}, {hz * 9.87, 0.07, 0.015}}, 0.0015);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Half a cosine takes the gain from 1 at ring to 0 at ring + 0.4. That 0.4 must match the
        // extra time in the buffer, or the fade is cut short.
        const double release = t < ring ? 1.0 : 0.5 + 0.5 * std::cos(kPi * (t - ring) / 0.4);
        out[i] *= release * vel;
    }
    return out;
}

// Three saws, one at the pitch and two 8 cents to either side, start at spread phases behind a
// fixed, dark filter. The quarter-second attack makes this a voice for long notes.
Mono Pad(double hz, double length, double vel) {
    const double release = 0.5;
    Mono out(Samples(length + release));
    Phase a, b(0.3), c(0.7);
    const double d = std::pow(2.0, 8.0 / 1200.0);
    Svf lp;
    lp.Set(1400.0, 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double v = Saw(a.Step(hz), hz / kRate) + Saw(b.Step(hz * d), hz * d / kRate) +
                         Saw(c.Step(hz / d), hz / d / kRate);
        out[i] = 0.4 * lp.Low(v) * Adsr(t, 0.25, 1.0, 0.8, length, release) * vel;
    }
    return out;
}

// The cutoff climbs from 450 Hz to about 3130 in the first 40 ms, then sinks towards 2100.
// Velocity does not enter the filter, so it changes the loudness but not the brightness.
Mono Brass(double hz, double length, double vel) {
    const double release = 0.1;
    Mono out(Samples(length + release));
    Phase a, b(0.5);
    const double d = std::pow(2.0, 5.0 / 1200.0);
    Svf lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The filter opens a moment after the note: the "blat" of a horn.
        if (i % kRetune == 0)
            lp.Set(450.0 + 3000.0 * Smoothstep(t / 0.04) * (0.55 + 0.45 * std::exp(-t / 0.15)),
                   1.0);
        const double v =
            0.5 * Saw(a.Step(hz * d), hz * d / kRate) + 0.5 * Saw(b.Step(hz / d), hz / d / kRate);
        out[i] = lp.Low(v) * Adsr(t, 0.015, 0.3, 0.75, length, release) * vel;
    }
    return out;
}

// Works like Mallet, with a ring of at least 0.6 s. The upper partials sit slightly off whole
// multiples of the pitch, which gives the metallic colour, and they fade faster the higher they
// are.
Mono Bell(double hz, double length, double vel) {
    const double ring = std::max(length, 0.3) + 0.3;
    Mono out(Samples(ring + 0.3));
    AddModes(out, 0.0,
             {{hz, 1.0, 0.5},
              {hz * 2.01, 0.35, 0.3},
              {hz * 3.02, 0.16, 0.18},
              {hz * 4.17, 0.1, 0.09},
              {hz * 5.43, 0.05, 0.05}},
             0.001);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double release = t < ring ? 1.0 : 0.5 + 0.5 * std::cos(kPi * (t - ring) / 0.3);
        out[i] *= release * vel;
    }
    return out;
}

Mono Kick(double vel, Rng& rng) {
    Mono out(Samples(0.42));
    Phase body;
    OnePole lp;
    lp.Set(3000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The pitch drops from 162 Hz towards 47 and is near 89 after 32 ms. Stepping a running
        // phase keeps the wave continuous while the frequency changes.
        const double f = 47.0 + 115.0 * std::exp(-t / 0.032);
        const double thump = Sine(body.Step(f)) * AttackDecay(t, 0.0008, 0.15);
        const double click = 0.3 * lp.Low(rng.Bipolar()) * std::exp(-t / 0.002);
        out[i] = Saturate(thump + click, 1.6) * vel;
    }
    return out;
}

Mono Snare(double vel, Rng& rng) {
    Mono out(Samples(0.32));
    Phase low, high;
    Svf band;
    band.Set(3200.0, 0.6);
    OnePole hp;
    hp.Set(900.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double tone = (0.6 * Sine(low.Step(186.0)) + 0.4 * Sine(high.Step(331.0))) *
                            AttackDecay(t, 0.001, 0.045);
        // One noise value feeds both filters, so their outputs are two colourings of the same
        // rattle and the generator advances once per sample.
        const double n = rng.Bipolar();
        const double rattle =
            (0.7 * band.Band(n) + 0.5 * hp.High(n)) * AttackDecay(t, 0.001, 0.085);
        out[i] = (0.6 * tone + 0.8 * rattle) * vel;
    }
    return out;
}

Mono Clap(double vel, Rng& rng) {
    Mono out(Samples(0.3));
    Svf band;
    band.Set(1250.0, 1.4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Several hands, slightly apart, then the room.
        double env = 0.0;
        // Three bursts start at 0, 11 and 21 ms, and the longer tail follows at 28 ms. Before each
        // start the time passed in is negative, so this relies on AttackDecay giving silence
        // there.
        for (double at : {0.0, 0.011, 0.021}) env += AttackDecay(t - at, 0.0005, 0.004);
        env += 0.7 * AttackDecay(t - 0.028, 0.002, 0.07);
        out[i] = 1.6 * band.Band(rng.Bipolar()) * env * vel;
    }
    return out;
}

// Both hats share this code: decay sets how fast the sound dies and seconds where the buffer ends,
// so a longer decay needs a longer buffer too.
Mono Hat(double vel, Rng& rng, double decay, double seconds) {
    Mono out(Samples(seconds));
    Svf hp;
    hp.Set(7500.0, 0.7);
    // Six detuned squares like an analogue hat's metal, under the noise.
    const double partials[] = {263.0, 400.0, 421.0, 474.0, 587.0, 845.0};
    Phase ph[6];
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        double metal = 0.0;
        for (int k = 0; k < 6; ++k) {
            // The scaled squares lie between about 500 and 1606 Hz, well below the 7500 Hz
            // high-pass, so mainly their upper harmonics are heard.
            const double f = partials[k] * 1.9;
            metal += Pulse(ph[k].Step(f), f / kRate, 0.5);
        }
        const double v = hp.High(0.8 * rng.Bipolar() + 0.08 * metal);
        out[i] = v * AttackDecay(t, 0.0005, decay) * vel;
    }
    return out;
}

// The 12 ms attack, against 0.5 ms for the hats, turns the noise into a soft swish instead of a
// tick.
Mono Shaker(double vel, Rng& rng) {
    Mono out(Samples(0.14));
    Svf band;
    band.Set(6000.0, 1.1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        out[i] = 1.3 * band.Band(rng.Bipolar()) * AttackDecay(t, 0.012, 0.035) * vel;
    }
    return out;
}

// Built like Hat, but with the squares higher, at roughly 964 to 3140 Hz, and a low-pass at 11000
// Hz to soften the top of the long wash.
Mono Crash(double vel, Rng& rng) {
    Mono out(Samples(1.9));
    Svf hp, lp;
    hp.Set(4200.0, 0.7);
    lp.Set(11000.0, 0.7);
    const double partials[] = {311.0, 433.0, 557.0, 691.0, 829.0, 1013.0};
    Phase ph[6];
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        double metal = 0.0;
        for (int k = 0; k < 6; ++k) {
            const double f = partials[k] * 3.1;
            metal += Pulse(ph[k].Step(f), f / kRate, 0.5);
        }
        const double v = lp.Low(hp.High(rng.Bipolar() + 0.12 * metal));
        out[i] = 0.9 * v * AttackDecay(t, 0.001, 0.5) * vel;
    }
    return out;
}

}  // namespace

// The same arguments give the same samples, since all randomness comes from seed; the pitched
// voices do not use it, and the drums ignore hz and length. A value without a case leaves the
// buffer empty. The closing fade lasts 30 ms, or a quarter of the sound if that is shorter: a
// ChipBass note of 0.045 s fills 0.08 s and fades over 20 ms.
Mono PlayNote(Instrument instrument, double hz, double length, double velocity,
              std::uint64_t seed) {
    Rng rng(seed);
    Mono out;
    switch (instrument) {
        case Instrument::Lead:
            out = Lead(hz, length, velocity);
            break;
        case Instrument::SoftLead:
            out = SoftLead(hz, length, velocity);
            break;
        case Instrument::ChipArp:
            out = ChipArp(hz, length, velocity);
            break;
        case Instrument::Pluck:
            out = Pluck(hz, length, velocity);
            break;
        case Instrument::Bass:
            out = Bass(hz, length, velocity);
            break;
        case Instrument::ChipBass:
            out = ChipBass(hz, length, velocity);
            break;
        case Instrument::EPiano:
            out = EPiano(hz, length, velocity);
            break;
        case Instrument::Mallet:
            out = Mallet(hz, length, velocity);
            break;
        case Instrument::Pad:
            out = Pad(hz, length, velocity);
            break;
        case Instrument::Brass:
            out = Brass(hz, length, velocity);
            break;
        case Instrument::Bell:
            out = Bell(hz, length, velocity);
            break;
        case Instrument::Kick:
            out = Kick(velocity, rng);
            break;
        case Instrument::Snare:
            out = Snare(velocity, rng);
            break;
        case Instrument::Clap:
            out = Clap(velocity, rng);
            break;
        case Instrument::HatClosed:
            out = Hat(velocity, rng, 0.022, 0.12);
            break;
        case Instrument::HatOpen:
            out = Hat(velocity, rng, 0.14, 0.5);
            break;
        case Instrument::Shaker:
            out = Shaker(velocity, rng);
            break;
        case Instrument::Crash:
            out = Crash(velocity, rng);
            break;
    }
    // Drums and rings are cut where they have died away; the cut must not click.
    FadeEnds(out, 0.0, std::min(0.03, Seconds(out.size()) / 4.0));
    return out;
}

}  // namespace sound
