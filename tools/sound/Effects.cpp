#include "Effects.h"

#include <algorithm>
#include <array>

#include "Instruments.h"
#include "Music.h"
#include "core/SoundKeys.h"

namespace sound {
namespace {

// Adds f(t) to `out` for `seconds` from `at`, t counted from `at`. f is
// called once per sample in order, so it may carry oscillator state. The
// span's last few milliseconds fade out: whatever a layer still holds when
// its span ends, the cut cannot click.
template <class F>
void Render(Mono& out, double at, double seconds, F&& f) {
    const std::size_t start = Samples(at);
    if (start >= out.size()) return;
    const std::size_t n = std::min(Samples(seconds), out.size() - start);
    const std::size_t fade = std::min(Samples(0.003), n / 4);
    for (std::size_t i = 0; i < n; ++i) {
        double v = f(Time(i));
        const std::size_t left = n - 1 - i;
        if (left < fade)
            v *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(left) / static_cast<double>(fade));
        out[start + i] += v;
    }
}

void AddNote(Mono& out, double at, Instrument instrument, const char* note, double length,
             double gain, std::uint64_t seed = 1) {
    const Mono n = PlayNote(instrument, MidiToHz(NoteNumber(note)), length, 1.0, seed);
    AddInto(out, n, Samples(at), gain);
}

// A damped ping: the sound of one tiny hard contact.
void AddPing(Mono& out, double at, double hz, double gain, double tau) {
    AddModes(out, at, {{hz, gain, tau}}, 0.0003);
}

// A bubble forming: its pitch rises as it grows (the "blorp" of goo).
void AddBubble(Mono& out, double at, double hz, double seconds, double gain) {
    Phase p;
    const double tau = seconds * 0.35;
    Render(out, at, seconds * 3.2, [&](double t) {
        const double f = hz * (1.0 + 2.5 * std::min(t / seconds, 1.3));
        return gain * Sine(p.Step(f)) * AttackDecay(t, 0.002, tau);
    });
}

void LowPass(Mono& m, double hz) {
    OnePole lp;
    lp.Set(hz);
    for (double& x : m) x = lp.Low(x);
}

// C major pentatonic high up: sparkles that never clash with the jingles.
double SparkleHz(Rng& rng) {
    static const std::array<int, 6> kNotes = {96, 98, 100, 103, 105, 108};
    return MidiToHz(kNotes[static_cast<std::size_t>(rng.Below(6))]);
}

void AddSparkles(Mono& out, Rng& rng, double from, double to, int count, double gain) {
    for (int k = 0; k < count; ++k) {
        const double x = static_cast<double>(k) / std::max(count - 1, 1);
        const double at = from + (to - from) * x + rng.Range(-0.02, 0.02);
        AddPing(out, std::max(at, 0.0), SparkleHz(rng),
                gain * (1.0 - 0.5 * x) * rng.Range(0.6, 1.0), rng.Range(0.04, 0.09));
    }
}

// --- Landings -------------------------------------------------------------

Mono LandWood(int variant) {
    // The alternatives: a lower, duller board and a higher, drier one.
    static const double kPitch[] = {1.0, 0.87, 1.14};
    static const double kBright[] = {1.0, 0.75, 1.2};
    static const double kDamp[] = {1.0, 1.15, 0.85};
    const auto v = static_cast<std::size_t>(variant % 3);
    const double p = kPitch[v], b = kBright[v], d = kDamp[v];
    Mono out = Silence(0.22);
    // A plank's modes: the low one is the "o" of "tok", the high ones its wood.
    AddModes(out, 0.0,
             {{185.0 * p, 0.9, 0.05 * d},
              {410.0 * p, 0.55, 0.032 * d},
              {735.0 * p * (v == 2 ? 1.04 : 1.0), 0.32 * b, 0.018 * d},
              {1190.0 * p, 0.18 * b, 0.011 * d},
              {2050.0 * p, 0.07 * b, 0.006 * d}},
             0.0012);
    // The contact: a few milliseconds of filtered noise, the "t" of "tok".
    Rng rng(11 + v);
    Svf band;
    band.Set(1900.0 * p, 1.3);
    Render(out, 0.0, 0.02, [&](double t) {
        return 0.9 * b * band.Band(rng.Bipolar()) * AttackDecay(t, 0.0004, 0.0035);
    });
    LowPass(out, 4500.0 * b);
    return out;
}

Mono LandCrack(int) {
    Mono out = Silence(0.5);
    AddModes(out, 0.0,
             {{150.0, 1.0, 0.06},
              {335.0, 0.6, 0.04},
              {620.0, 0.4, 0.024},
              {990.0, 0.25, 0.014},
              {1700.0, 0.1, 0.007}},
             0.0012);
    Rng rng(21);
    Svf band;
    band.Set(1600.0, 1.2);
    Render(out, 0.0, 0.02, [&](double t) {
        return 0.8 * band.Band(rng.Bipolar()) * AttackDecay(t, 0.0004, 0.004);
    });
    // The crack: a sharp splinter, then a smaller one.
    const double splinters[][2] = {{0.03, 0.7}, {0.075, 0.35}};
    for (const auto& s : splinters) {
        const double gain = s[1];
        Svf hp;
        hp.Set(2500.0, 0.8);
        Render(out, s[0], 0.04, [&](double t) {
            return gain * hp.High(rng.Bipolar()) * AttackDecay(t, 0.0003, 0.005);
        });
    }
    // The creak: the split wood rubbing, stick-slip clicks that speed up as
    // it gives way, each ringing the board a little.
    for (double t = 0.05; t < 0.36;) {
        const double x = (t - 0.05) / 0.31;
        const double rate = 55.0 + 150.0 * x;
        const double amp = 0.16 * std::pow(std::sin(kPi * x), 0.7) * rng.Range(0.6, 1.0);
        AddModes(out, t, {{720.0, amp, 0.004}, {1480.0, 0.5 * amp, 0.003}}, 0.0003);
        t += rng.Range(0.8, 1.2) / rate;
    }
    LowPass(out, 6000.0);
    return out;
}

Mono LandSticky(int) {
    Mono out = Silence(0.5);
    Rng rng(31);
    // The body meeting the goo: a soft low plop.
    Phase plop;
    Render(out, 0.0, 0.2, [&](double t) {
        const double f = 70.0 + 90.0 * std::exp(-t / 0.02);
        return 0.8 * Sine(plop.Step(f)) * AttackDecay(t, 0.003, 0.045);
    });
    // The squelch: wet noise through a resonant low-pass that gulps open and shut.
    Svf lp;
    std::size_t i = 0;
    Render(out, 0.0, 0.36, [&](double t) {
        if (i++ % 16 == 0) {
            const double gulp = 0.5 - 0.5 * std::cos(2.0 * kPi * 11.0 * t);
            lp.Set(350.0 + 1700.0 * std::exp(-t / 0.05) + 700.0 * gulp * std::exp(-t / 0.12), 3.5);
        }
        return 0.9 * lp.Low(rng.Bipolar()) * AttackDecay(t, 0.004, 0.085);
    });
    // Bubbles popping up out of the slime.
    const double at[] = {0.045, 0.1, 0.16, 0.23, 0.3};
    const double gain[] = {0.5, 0.45, 0.35, 0.3, 0.2};
    for (int k = 0; k < 5; ++k)
        AddBubble(out, at[k], rng.Range(260.0, 520.0), rng.Range(0.025, 0.045), gain[k]);
    return out;
}

Mono LandBoing(int) {
    Mono out = Silence(0.6);
    Phase tone;
    Render(out, 0.0, 0.6, [&](double t) {
        // Pressed down then let go: the pitch drops into place and wobbles.
        const double drop = 1.0 + 0.8 * std::exp(-t / 0.025);
        const double wobble = 1.0 + 0.11 * std::exp(-t / 0.2) * std::sin(2.0 * kPi * 13.0 * t);
        const double p = tone.Step(165.0 * drop * wobble);
        const double v = Sine(p) + 0.3 * Sine(2.0 * p) + 0.12 * Sine(3.0 * p);
        return 0.7 * v * AttackDecay(t, 0.002, 0.17);
    });
    Phase thump;
    Render(out, 0.0, 0.25, [&](double t) {
        const double f = 55.0 + 30.0 * std::exp(-t / 0.03);
        return 0.5 * Sine(thump.Step(f)) * AttackDecay(t, 0.001, 0.05);
    });
    return out;
}

Mono LandHazard(int) {
    Mono out = Silence(0.7);
    // A steel plate: inharmonic modes, the high ones dying first; the near
    // pair at 523/526 Hz beats like real metal.
    AddModes(out, 0.0,
             {{523.0, 0.55, 0.22},
              {526.0, 0.3, 0.25},
              {787.0, 0.3, 0.18},
              {1441.0, 0.45, 0.16},
              {1969.0, 0.22, 0.12},
              {2817.0, 0.3, 0.1},
              {3390.0, 0.12, 0.07},
              {4655.0, 0.16, 0.06}},
             0.0008);
    // The plank rattles once more, softer.
    AddModes(out, 0.085, {{523.0, 0.2, 0.12}, {1441.0, 0.18, 0.09}, {2817.0, 0.12, 0.06}}, 0.0008);
    Rng rng(51);
    OnePole hp;
    hp.Set(1200.0);
    Render(out, 0.0, 0.03,
           [&](double t) { return 0.6 * hp.High(rng.Bipolar()) * AttackDecay(t, 0.0003, 0.004); });
    Phase thud;
    Render(out, 0.0, 0.2, [&](double t) {
        const double f = 70.0 + 50.0 * std::exp(-t / 0.02);
        return 0.5 * Sine(thud.Step(f)) * AttackDecay(t, 0.001, 0.03);
    });
    LowPass(out, 8000.0);
    return out;
}

// --- Rewards and interface ------------------------------------------------

Mono Reward(int) {
    Mono out = Silence(1.3);
    Rng rng(61);
    // A quick rising arpeggio on bells doubled by a chip blip.
    const char* run[] = {"C5", "E5", "G5", "C6"};
    for (int k = 0; k < 4; ++k) {
        AddNote(out, 0.07 * k, Instrument::Bell, run[k], 0.12, 0.45);
        AddNote(out, 0.07 * k, Instrument::ChipArp, run[k], 0.05, 0.18);
    }
    // It opens on a bright chord.
    for (const char* n : {"C6", "E6", "G6"}) AddNote(out, 0.3, Instrument::Bell, n, 0.45, 0.3);
    for (const char* n : {"C5", "E5", "G5"}) AddNote(out, 0.3, Instrument::Pluck, n, 0.35, 0.18);
    AddSparkles(out, rng, 0.3, 1.0, 16, 0.16);
    // Glitter: airy noise under the sparkles.
    Svf hp;
    hp.Set(7000.0, 0.7);
    Render(out, 0.0, 1.3, [&](double t) {
        return 0.05 * hp.High(rng.Bipolar()) * Window(t, 0.28, 0.05, 1.1, 0.6);
    });
    AddRoom(out, 0.5, 0.25);
    FadeEnds(out, 0.0, 0.2);
    return out;
}

Mono TitleTap(int) {
    Mono out = Silence(0.3);
    // A bubble-like pop ...
    Phase pop;
    Render(out, 0.0, 0.15, [&](double t) {
        const double f = 1150.0 - 730.0 * std::exp(-t / 0.008);
        return 0.6 * Sine(pop.Step(f)) * AttackDecay(t, 0.0015, 0.025);
    });
    // ... and a small chime on E6.
    AddModes(out, 0.012, {{1318.5, 0.45, 0.08}, {2637.0, 0.12, 0.04}, {3955.5, 0.05, 0.02}}, 0.001);
    return out;
}

Mono Jump(int variant) {
    static const double kPitch[] = {1.0, 1.09, 0.92};
    const double k = kPitch[variant % 3];
    Mono out = Silence(0.17);
    Phase p;
    Render(out, 0.0, 0.17, [&](double t) {
        const double f = k * LogLerp(310.0, 960.0, std::pow(t / 0.12, 0.8));
        const double ph = p.Step(f);
        return 0.8 * (Sine(ph) + 0.22 * Sine(2.0 * ph)) * AttackDecay(t, 0.004, 0.05);
    });
    // A breath of air with the hop.
    Rng rng(81 + static_cast<std::uint64_t>(variant));
    Svf hp;
    hp.Set(3000.0, 0.7);
    Render(out, 0.0, 0.12,
           [&](double t) { return 0.08 * hp.High(rng.Bipolar()) * AttackDecay(t, 0.003, 0.02); });
    return out;
}

Mono Coin(int variant) {
    // The alternative sits a whole tone higher.
    const double shift = variant % 2 ? 2.0 : 0.0;
    const double f1 = MidiToHz(83.0 + shift), f2 = MidiToHz(88.0 + shift);  // B5, E6
    Mono out = Silence(0.34);
    auto voice = [](Phase& p, double f) {
        const double ph = p.Step(f);
        return 0.55 * Pulse(ph, f / kRate, 0.5) + 0.45 * Sine(ph);
    };
    Phase a, b;
    Render(out, 0.0, 0.09,
           [&](double t) { return 0.5 * voice(a, f1) * Adsr(t, 0.002, 0.2, 0.9, 0.065, 0.012); });
    Render(out, 0.07, 0.27,
           [&](double t) { return 0.5 * voice(b, f2) * AttackDecay(t, 0.002, 0.085); });
    LowPass(out, 6500.0);
    return out;
}

// --- The death-scene gags -------------------------------------------------

Mono Crusher(int) {
    Mono out = Silence(1.2);
    Rng rng(231);
    // The machine winds up: a rising motor and a ratchet.
    Phase motor;
    Svf lp;
    lp.Set(900.0, 0.8);
    Render(out, 0.0, 0.3, [&](double t) {
        const double f = 55.0 + 75.0 * t / 0.3;
        const double v = lp.Low(Saw(motor.Step(f), f / kRate));
        return 0.3 * v * Window(t, 0.0, 0.05, 0.3, 0.02) * (0.3 + 0.7 * t / 0.3);
    });
    for (double t = 0.02, gap = 0.045; t < 0.28; t += gap, gap = std::max(0.02, gap * 0.88))
        AddModes(out, t, {{2400.0, 0.25, 0.004}, {3700.0, 0.15, 0.003}}, 0.0003);
    // SLAM.
    const double slam = 0.3;
    Phase body;
    Render(out, slam, 0.8, [&](double t) {
        const double f = 38.0 + 90.0 * std::exp(-t / 0.05);
        return 1.0 * Saturate(Sine(body.Step(f)) * AttackDecay(t, 0.001, 0.2), 1.8);
    });
    OnePole dull;
    dull.Set(1400.0);
    Render(out, slam, 0.3,
           [&](double t) { return 0.7 * dull.Low(rng.Bipolar()) * AttackDecay(t, 0.0005, 0.05); });
    AddModes(out, slam,
             {{233.0, 0.35, 0.25},
              {611.0, 0.3, 0.18},
              {1171.0, 0.22, 0.12},
              {1893.0, 0.15, 0.08},
              {2950.0, 0.08, 0.05}},
             0.0008);
    // Crunch: whatever was under it crackles.
    for (int k = 0; k < 70; ++k) {
        const double at = slam + 0.28 * std::pow(rng.Uniform(), 1.7);
        const double len = rng.Range(0.003, 0.007);
        const double gain = 1.5 * (1.0 - (at - slam) / 0.3);
        Svf band;
        band.Set(rng.Range(900.0, 3000.0), 2.0);
        Render(out, at, len, [&](double t) {
            return gain * band.Band(rng.Bipolar()) * Window(t, 0.0, 0.0005, len, len * 0.6);
        });
    }
    // A loose bolt bounces away.
    const double bounce[] = {0.62, 0.71, 0.78, 0.83, 0.865, 0.89};
    for (int k = 0; k < 6; ++k) {
        const double g = 0.3 * std::pow(0.75, k);
        AddModes(out, bounce[k],
                 {{3100.0, g, 0.03}, {4870.0, 0.6 * g, 0.02}, {1750.0, 0.4 * g, 0.03}}, 0.0003);
    }
    return out;
}

Mono Furnace(int) {
    Mono out = Silence(1.25);
    Rng rng(241);
    // Whoosh: a gust through a filter sweeping open.
    Svf bp;
    std::size_t i = 0;
    Render(out, 0.0, 0.45, [&](double t) {
        if (i++ % 16 == 0) bp.Set(LogLerp(250.0, 2600.0, t / 0.35), 1.2);
        return 1.2 * bp.Band(rng.Bipolar()) * Window(t, 0.0, 0.25, 0.45, 0.15);
    });
    // Fwoomp: the fire catches.
    Phase bloom;
    Render(out, 0.25, 0.6, [&](double t) {
        const double f = 55.0 + 40.0 * std::exp(-t / 0.08);
        return 0.6 * Sine(bloom.Step(f)) * AttackDecay(t, 0.02, 0.15);
    });
    // Roar: rumbling noise, flickering like flames.
    Svf low, mid;
    low.Set(600.0, 0.7);
    mid.Set(900.0, 1.0);
    Wobble flicker(242, 14.0), sway(243, 3.0);
    Render(out, 0.22, 1.03, [&](double t) {
        const double n = rng.Bipolar();
        const double level = (1.0 + 0.35 * flicker.Step()) * (1.0 + 0.15 * sway.Step());
        return (2.0 * low.Low(n) + 0.8 * mid.Band(n)) * level * Window(t, 0.0, 0.12, 1.03, 0.45);
    });
    // Sparks pop.
    for (int k = 0; k < 30; ++k) {
        const double at = rng.Range(0.35, 1.15);
        const double g = rng.Range(0.25, 0.5);
        OnePole hp;
        hp.Set(2000.0);
        Render(out, at, 0.004, [&](double t) {
            return g * hp.High(rng.Bipolar()) * Window(t, 0.0, 0.0003, 0.004, 0.002);
        });
    }
    return out;
}

Mono Cook(int) {
    Mono out = Silence(1.8);
    Rng rng(251);
    // The sizzle: bright noise, loudest as it hits the pan, fluttering as the fat spits.
    Svf hp, band;
    hp.Set(3500.0, 0.7);
    band.Set(6500.0, 1.0);
    Wobble flutter(252, 25.0);
    Render(out, 0.0, 1.05, [&](double t) {
        const double n = rng.Bipolar();
        const double env = (0.25 + 0.75 * std::exp(-t / 0.12)) * Window(t, 0.0, 0.005, 1.05, 0.35);
        return 0.55 * (0.5 * hp.High(n) + 0.6 * band.Band(n)) * env *
               (0.75 + 0.25 * flutter.Step());
    });
    for (double t = rng.Range(0.0, 0.03); t < 1.0; t += rng.Range(0.005, 0.04)) {
        const double g = rng.Range(0.3, 0.7) * (t < 0.7 ? 1.0 : 0.5);
        const double len = rng.Range(0.002, 0.004);
        Svf pop;
        pop.Set(rng.Range(2500.0, 6000.0), 1.5);
        Render(out, t, len, [&](double u) {
            return g * pop.High(rng.Bipolar()) * Window(u, 0.0, 0.0003, len, len / 2);
        });
    }
    // Ding! It is done.
    AddModes(
        out, 0.74,
        {{1760.0, 0.5, 0.32}, {1764.0, 0.25, 0.34}, {3520.0, 0.06, 0.15}, {4858.0, 0.14, 0.12}},
        0.001);
    FadeEnds(out, 0.0, 0.15);
    return out;
}

Mono Alien(int) {
    Mono out = Silence(1.25);
    // The saucer hovers: a warbling tone that wobbles faster as it swoops in,
    // ring-modulated for its sci-fi sheen.
    Phase carrier, ring, lfo;
    Render(out, 0.0, 0.85, [&](double t) {
        const double f = (520.0 + 180.0 * t) * (1.0 + 0.18 * Sine(lfo.Step(6.0 + 4.0 * t)));
        const double v = Sine(carrier.Step(f)) * (0.7 + 0.3 * Sine(ring.Step(f * 2.01)));
        return 0.6 * v * Window(t, 0.0, 0.06, 0.85, 0.12);
    });
    // Pew: the beam.
    Phase zap, sub;
    Svf lp;
    lp.Set(5000.0, 0.7);
    Render(out, 0.78, 0.45, [&](double t) {
        const double f = LogLerp(2200.0, 140.0, t / 0.32);
        const double v =
            0.6 * lp.Low(Pulse(zap.Step(f), f / kRate, 0.5)) + 0.4 * Sine(sub.Step(f * 0.5));
        return 0.6 * v * AttackDecay(t, 0.003, 0.12);
    });
    Rng rng(261);
    Svf fizz;
    fizz.Set(4000.0, 0.7);
    Render(out, 0.78, 0.3,
           [&](double t) { return 0.15 * fizz.High(rng.Bipolar()) * AttackDecay(t, 0.002, 0.05); });
    return out;
}

// --- Moments --------------------------------------------------------------

Mono HighScore(int) {
    Mono out = Silence(1.75);
    Rng rng(271);
    // A brass call rising to a held C, a chip lead an octave up for shine.
    struct Line {
        double at;
        const char* note;
        const char* octaveUp;
        double length;
    };
    const Line tune[] = {{0.0, "G4", "G5", 0.09},  {0.1, "C5", "C6", 0.09},
                         {0.2, "E5", "E6", 0.09},  {0.3, "G5", "G6", 0.22},
                         {0.55, "E5", "E6", 0.09}, {0.65, "G5", "G6", 0.09},
                         {0.75, "C6", "C7", 0.75}};
    for (const Line& l : tune) {
        AddNote(out, l.at, Instrument::Brass, l.note, l.length, 0.45);
        AddNote(out, l.at, Instrument::Lead, l.octaveUp, l.length, 0.12);
    }
    for (const char* n : {"E5", "G5"}) AddNote(out, 0.75, Instrument::Brass, n, 0.75, 0.3);
    AddNote(out, 0.0, Instrument::Bass, "C3", 0.26, 0.4);
    AddNote(out, 0.3, Instrument::Bass, "G2", 0.22, 0.4);
    AddNote(out, 0.75, Instrument::Bass, "C3", 0.7, 0.45);
    const Mono kick = PlayNote(Instrument::Kick, 0.0, 0.0, 1.0, 272);
    AddInto(out, kick, 0, 0.4);
    AddInto(out, kick, Samples(0.75), 0.45);
    AddInto(out, PlayNote(Instrument::Snare, 0.0, 0.0, 0.5, 273), Samples(0.55), 0.3);
    AddInto(out, PlayNote(Instrument::Snare, 0.0, 0.0, 0.65, 274), Samples(0.65), 0.3);
    AddInto(out, PlayNote(Instrument::Crash, 0.0, 0.0, 0.6, 275), Samples(0.75), 0.25);
    AddSparkles(out, rng, 0.8, 1.4, 8, 0.1);
    AddRoom(out, 0.55, 0.2);
    FadeEnds(out, 0.0, 0.25);
    return out;
}

Mono Hurt(int) {
    Mono out = Silence(0.42);
    // The squeak of "ouch" ...
    Phase squeak;
    Render(out, 0.0, 0.22, [&](double t) {
        const double f =
            LogLerp(1350.0, 480.0, t / 0.17) * (1.0 + 0.02 * std::sin(2.0 * kPi * 30.0 * t));
        const double p = squeak.Step(f);
        return 0.6 * (Sine(p) + 0.25 * Sine(2.0 * p) + 0.1 * Sine(3.0 * p)) *
               AttackDecay(t, 0.004, 0.06);
    });
    // ... over the thump of the hit.
    Phase thump;
    Render(out, 0.015, 0.4, [&](double t) {
        const double f = 50.0 + 100.0 * std::exp(-t / 0.025);
        return 0.9 * Sine(thump.Step(f)) * AttackDecay(t, 0.001, 0.07);
    });
    Rng rng(281);
    OnePole lp;
    lp.Set(1200.0);
    Render(out, 0.015, 0.08,
           [&](double t) { return 0.7 * lp.Low(rng.Bipolar()) * AttackDecay(t, 0.0005, 0.015); });
    return out;
}

Mono Jetpack(int) {
    Mono out = Silence(1.15);
    Rng rng(291);
    Svf hiss, roar;
    roar.Set(850.0, 1.3);
    OnePole rumble;
    rumble.Set(180.0);
    Wobble flutter(292, 18.0), drift(293, 4.0);
    std::size_t i = 0;
    Render(out, 0.0, 1.15, [&](double t) {
        // Ignition opens the flame up over a quarter second, then it burns on, fluttering.
        if (i++ % 16 == 0)
            hiss.Set(LogLerp(500.0, 2400.0, t / 0.25) * (1.0 + 0.15 * drift.Step()), 0.9);
        const double n = rng.Bipolar();
        const double boost = 1.0 + 0.5 * std::exp(-t / 0.08);
        const double v = 0.6 * hiss.Low(n) + 0.5 * roar.Band(n) + 1.8 * rumble.Low(n);
        return v * boost * (1.0 + 0.2 * flutter.Step()) * Window(t, 0.0, 0.05, 1.15, 0.4);
    });
    for (double t = 0.05; t < 0.9; t += rng.Range(0.01, 0.06)) {
        const double g = rng.Range(0.1, 0.25);
        OnePole hp;
        hp.Set(2500.0);
        Render(out, t, 0.003, [&](double u) {
            return g * hp.High(rng.Bipolar()) * Window(u, 0.0, 0.0003, 0.003, 0.0015);
        });
    }
    return out;
}

// Every part of the hum runs a whole number of cycles in the loop, so its
// last sample leads into its first as into any other.
Mono MagnetLoop(int) {
    const std::size_t n = Samples(1.5);
    Mono out(n, 0.0);
    const double len = static_cast<double>(n);
    auto at = [len](double cycles, std::size_t i) {
        return 2.0 * kPi * cycles * static_cast<double>(i) / len;
    };
    // 220 Hz and its beating neighbour (221.3 Hz) hum; four high partials
    // shimmer, each swelling a whole number of times per loop.
    const double shimmer[][3] = {
        {2640.0, 2.0, 0.0}, {3960.0, 3.0, 1.3}, {5280.0, 5.0, 2.1}, {6600.0, 4.0, 4.0}};
    Rng rng(301);
    Mono fizz(n);
    for (double& x : fizz) x = rng.Bipolar();
    // The fizz is filtered around the loop twice so its filter has no start.
    Svf band;
    band.Set(5000.0, 2.0);
    for (int lap = 0; lap < 2; ++lap)
        for (double& x : fizz) {
            const double y = band.Band(x);
            if (lap == 1) x = y;
        }
    for (std::size_t i = 0; i < n; ++i) {
        double v = 0.5 * std::sin(at(330.0, i)) + 0.18 * std::sin(at(660.0, i)) +
                   0.07 * std::sin(at(990.0, i)) + 0.3 * std::sin(at(332.0, i));
        for (const auto& s : shimmer)
            v += 0.05 * (0.5 + 0.5 * std::sin(at(s[1], i) + s[2])) * std::sin(at(s[0], i));
        v += 0.04 * (0.5 + 0.5 * std::sin(at(3.0, i))) * fizz[i];
        out[i] = v * (1.0 + 0.12 * std::sin(at(4.0, i)));
    }
    return out;
}

Mono Revive(int) {
    Mono out = Silence(1.6);
    Rng rng(311);
    // A chorus gliding up two octaves ...
    const double detune[] = {-8.0, 0.0, 9.0};
    for (double cents : detune) {
        Phase p;
        const double k = std::pow(2.0, cents / 1200.0);
        Render(out, 0.0, 1.1, [&](double t) {
            const double f = 330.0 * k * std::pow(2.0, 2.0 * Smoothstep(t / 1.0));
            const double ph = p.Step(f);
            return 0.25 * (Sine(ph) + 0.2 * Sine(2.0 * ph)) * Window(t, 0.0, 0.15, 1.1, 0.35);
        });
    }
    // ... with bells climbing the pentatonic scale alongside ...
    const char* bells[] = {"C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6", "C7"};
    for (int k = 0; k < 11; ++k)
        AddNote(out, 0.1 + 0.075 * k, Instrument::Bell, bells[k], 0.1, 0.3);
    // ... in brightening air.
    Svf bp;
    std::size_t i = 0;
    Render(out, 0.0, 1.3, [&](double t) {
        if (i++ % 16 == 0) bp.Set(LogLerp(2000.0, 9000.0, t / 1.1), 1.0);
        return 0.25 * bp.Band(rng.Bipolar()) * Window(t, 0.0, 0.3, 1.3, 0.4);
    });
    AddRoom(out, 0.6, 0.25);
    FadeEnds(out, 0.0, 0.2);
    return out;
}

Mono Fall(int) {
    Mono out = Silence(0.9);
    Rng rng(331);
    // A slide whistle: a pure tone with a breath of noise tracking it.
    Phase p;
    Svf breath;
    std::size_t i = 0;
    Render(out, 0.0, 0.9, [&](double t) {
        const double f = LogLerp(1500.0, 330.0, std::pow(t / 0.8, 1.25)) *
                         (1.0 + 0.012 * std::sin(2.0 * kPi * 6.0 * t));
        if (i++ % 16 == 0) breath.Set(f, 6.0);
        const double ph = p.Step(f);
        const double v = Sine(ph) + 0.08 * Sine(2.0 * ph) + 0.6 * breath.Band(rng.Bipolar());
        return 0.7 * v * Window(t, 0.0, 0.025, 0.9, 0.2);
    });
    return out;
}

Mono Spring(int) {
    Mono out = Silence(0.6);
    // Sproing: the coil shoots up in pitch and twangs; the resonant filter
    // riding above the tone is what makes it sound like wire.
    Phase p;
    Svf lp;
    std::size_t i = 0;
    Render(out, 0.0, 0.6, [&](double t) {
        const double rise = LogLerp(190.0, 560.0, t / 0.055);
        const double f = rise * (1.0 + 0.16 * std::exp(-t / 0.14) * std::sin(2.0 * kPi * 21.0 * t));
        if (i++ % 16 == 0) lp.Set(f * 3.2, 3.0);
        const double ph = p.Step(f);
        return (0.5 * lp.Low(Saw(ph, f / kRate)) + 0.4 * Sine(ph)) * AttackDecay(t, 0.002, 0.15);
    });
    Phase zing;
    Render(out, 0.0, 0.15, [&](double t) {
        const double f = LogLerp(5200.0, 1800.0, t / 0.1);
        return 0.12 * Sine(zing.Step(f)) * AttackDecay(t, 0.001, 0.03);
    });
    Phase thump;
    Render(out, 0.0, 0.15, [&](double t) {
        return 0.4 * Sine(thump.Step(90.0 + 60.0 * std::exp(-t / 0.015))) *
               AttackDecay(t, 0.001, 0.03);
    });
    return out;
}

namespace keys = glumhop::sound_key;

const EffectRecipe kRecipes[] = {
    {keys::kLandWood, LandWood, 0.0},
    {keys::kLandCrack, LandCrack, 0.0},
    {keys::kLandSticky, LandSticky, 0.0},
    {keys::kLandBoing, LandBoing, 0.0},
    {keys::kLandHazard, LandHazard, -1.0},
    {keys::kReward, Reward, 0.0},
    {keys::kTitleTap, TitleTap, -2.0},
    {keys::kJump, Jump, -1.0},
    {keys::kCrusher, Crusher, 0.0},
    {keys::kFurnace, Furnace, -1.0},
    {keys::kCook, Cook, -1.0},
    {keys::kAlien, Alien, 0.0},
    {keys::kHighScore, HighScore, 0.0},
    {keys::kHurt, Hurt, 0.0},
    {keys::kJetpack, Jetpack, -2.0},
    {keys::kMagnetLoop, MagnetLoop, -3.0},
    {keys::kRevive, Revive, 0.0},
    {keys::kCoin, Coin, 3.0},
    {keys::kFall, Fall, 0.0},
    {keys::kSpring, Spring, 0.0},
};

}  // namespace

const EffectRecipe* FindEffect(const std::string& key) {
    for (const EffectRecipe& r : kRecipes)
        if (key == r.key) return &r;
    return nullptr;
}

Mono GenericEffect(std::uint64_t seed, int variant) {
    Rng rng(seed);
    static const std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};
    static const std::array<int, 3> kLeaps = {5, 7, 4};
    const int root = 72 + kPentatonic[static_cast<std::size_t>(rng.Below(5))] + 2 * variant;
    const int second = root + kLeaps[static_cast<std::size_t>(rng.Below(3))];
    Mono out = Silence(0.35);
    for (const auto& [at, note] : {std::pair{0.0, root}, std::pair{0.08, second}}) {
        const double f = MidiToHz(note);
        AddModes(out, at, {{f, 0.5, 0.08}, {2.0 * f, 0.15, 0.04}, {3.0 * f, 0.05, 0.02}}, 0.001);
    }
    return out;
}

Mono GenericLoop(std::uint64_t seed) {
    Rng rng(seed);
    const std::size_t n = Samples(2.0);
    const double len = static_cast<double>(n);
    // Whole cycles per loop (two seconds), so the loop is seamless.
    const double cycles = std::round(MidiToHz(48 + rng.Below(12)) * 2.0);
    Mono out(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = 2.0 * kPi * static_cast<double>(i) / len;
        out[i] = (0.5 * std::sin(cycles * x) + 0.2 * std::sin(2.0 * cycles * x) +
                  0.25 * std::sin((cycles + 2.0) * x) + 0.06 * std::sin(3.0 * cycles * x)) *
                 (1.0 + 0.1 * std::sin(3.0 * x));
    }
    return out;
}

}  // namespace sound
