#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The building blocks every Glumhop sound is made of: oscillators, envelopes,
// filters and noise. Samples are doubles until the files are written, so the
// arithmetic never needs to think about precision.
namespace sound {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<double>;
struct Stereo {
    Mono left, right;
};

// Whole samples for a duration, rounded.
std::size_t Samples(double seconds);
inline double Time(std::size_t i) {
    return static_cast<double>(i) / kRate;
}
inline double Seconds(std::size_t samples) {
    return Time(samples);
}
double DbToGain(double db);
double MidiToHz(double note);
Mono Silence(double seconds);

// Deterministic noise: every sound seeds its own generator, so a sound never
// changes because another one was added or reordered.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t Next();
    double Uniform();  // [0, 1)
    double Bipolar();  // [-1, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n);  // [0, n)

private:
    std::uint64_t state_;
};
std::uint64_t HashName(const char* text);

// A phase in cycles, [0, 1). Step returns this sample's phase and moves on.
class Phase {
public:
    explicit Phase(double start = 0.0) : p_(start) {}
    double Step(double hz) {
        const double v = p_;
        p_ += hz / kRate;
        p_ -= std::floor(p_);
        return v;
    }
    double Value() const { return p_; }

private:
    double p_;
};

// Waveforms of a phase in cycles. Saw and Pulse are band-limited (PolyBLEP)
// because their steps would otherwise alias into a harsh fizz at high notes;
// dt is the phase step per sample (hz / kRate).
double Sine(double phase);
double Triangle(double phase);  // starts at 0, rising
double Saw(double phase, double dt);
double Pulse(double phase, double dt, double width);

// Envelopes of time t in seconds. Attacks are raised cosines, so nothing
// starts with a step (a click).
double AttackDecay(double t, double attack, double decayTau);
// Attack, exponential decay towards `sustain`, and a raised-cosine release
// starting at `length`.
double Adsr(double t, double attack, double decayTau, double sustain, double length,
            double release);
// 0 before `start`, raised-cosine to 1 over `rise`, 1 until `end - fall`, then
// raised-cosine back to 0 at `end`.
double Window(double t, double start, double rise, double end, double fall);
double Smoothstep(double x);
// Geometric (pitch-like) interpolation from `from` to `to`, x clamped to [0, 1].
double LogLerp(double from, double to, double x);

// Zavalishin's trapezoidal state-variable filter: stays stable however fast
// its cutoff is swept, which the effects do all the time.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    void Set(double cutoffHz, double q);
    Out Process(double x);
    double Low(double x) { return Process(x).low; }
    double Band(double x) { return Process(x).band; }
    double High(double x) { return Process(x).high; }

private:
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

class OnePole {
public:
    void Set(double cutoffHz);
    double Low(double x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    double High(double x) { return x - Low(x); }

private:
    double a_ = 1.0, y_ = 0.0;
};

class Biquad {
public:
    Biquad(double b0, double b1, double b2, double a1, double a2)
        : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    double Process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0.0, z2_ = 0.0;
};

// Smoothed random wobble (flicker of fire, flutter of a jet): a new random
// target every 1/rate seconds, glided to with a raised cosine.
class Wobble {
public:
    Wobble(std::uint64_t seed, double rateHz) : rng_(seed), rate_(rateHz) {
        from_ = rng_.Bipolar();
        to_ = rng_.Bipolar();
    }
    double Step();  // [-1, 1]

private:
    Rng rng_;
    double rate_;
    double pos_ = 0.0, from_ = 0.0, to_ = 0.0;
};

// A damped sine partial: the ring of a struck plank, bar or bell.
struct Mode {
    double hz;
    double gain;
    double decayTau;
};
// Adds the modes to `out` from `at` seconds on, with a short raised-cosine
// attack so the strike does not click.
void AddModes(Mono& out, double at, const std::vector<Mode>& modes, double attack);

// Adds src (scaled) into dst from sample `at`; what runs past the end is
// dropped, or wraps around to the start when `wrap` (loops).
void AddInto(Mono& dst, const Mono& src, std::size_t at, double gain, bool wrap = false);
// Raised-cosine fades at both ends.
void FadeEnds(Mono& m, double inSeconds, double outSeconds);
double Peak(const Mono& m);
// Soft saturation normalised so that 1 maps to 1: adds weight to thuds.
double Saturate(double x, double drive);

}  // namespace sound
