/*
 * Computes sound one sample at a time as doubles at kRate. The waveforms, envelopes and
 * interpolators are pure functions of phase or time, so they can be evaluated in any order. The
 * generator, the filters and the wobble carry state from call to call, so each signal needs its
 * own instance, fed in sample order. Finished buffers are then summed, faded and measured by the
 * functions at the end.
 */
#include "Synth.h"

#include <algorithm>

namespace sound {

std::size_t Samples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kRate));
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Mono Silence(double seconds) {
    return Mono(Samples(seconds), 0.0);
}

Rng::Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    // These four discarded draws are part of the sequence, so changing their number changes every
    // seeded sound.
    for (int i = 0; i < 4; ++i) Next();
}

std::uint64_t Rng::Next() {
    // splitmix64: tiny, fast and well mixed even for neighbouring seeds.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // Keeping the top 53 bits fits a double exactly, so the largest result is 1 - 2^-53 and never
    // rounds up to 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double Rng::Bipolar() {
    return 2.0 * Uniform() - 1.0;
}

int Rng::Below(int n) {
    // With n at or below zero nothing is drawn, so the sequence does not advance.
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

std::uint64_t HashName(const char* text) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    for (; *text; ++text) {
        h ^= static_cast<unsigned char>(*text);
        h *= 0x100000001B3ull;
    }
    return h;
}

double Sine(double phase) {
    return std::sin(2.0 * kPi * phase);
}

double Triangle(double phase) {
    const double p = phase - std::floor(phase);
    if (p < 0.25) return 4.0 * p;
    if (p < 0.75) return 2.0 - 4.0 * p;
    return 4.0 * p - 4.0;
}

namespace {
// Correction around an upward jump at t = 0, reaching one sample (dt) to either side. At p = 0 the
// naive saw is -1 and this returns -1, so Saw gives 0, the middle of the jump.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double Saw(double phase, double dt) {
    const double p = phase - std::floor(phase);
    return 2.0 * p - 1.0 - PolyBlep(p, dt);
}

double Pulse(double phase, double dt, double width) {
    const double p = phase - std::floor(phase);
    double v = p < width ? 1.0 : -1.0;
    v += PolyBlep(p, dt);
    // q is the phase counted from the falling edge: with width 0.25, p = 0.25 gives q = 0. That
    // edge steps down, so its correction is subtracted.
    double q = p + 1.0 - width;
    q -= std::floor(q);
    v -= PolyBlep(q, dt);
    // A pulse narrower than half has a DC part; take it off so the mix stays centred.
    return v - (2.0 * width - 1.0);
}

double AttackDecay(double t, double attack, double decayTau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
    return std::exp(-(t - attack) / decayTau);
}

double Adsr(double t, double attack, double decayTau, double sustain, double length,
            double release) {
    auto held = [&](double u) {
        if (u < attack) return 0.5 - 0.5 * std::cos(kPi * u / attack);
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decayTau);
    };
    if (t < 0.0) return 0.0;
    if (t < length) return held(t);
    const double x = (t - length) / release;
    if (x >= 1.0) return 0.0;
    // The release starts from the level reached at `length`, so a note shorter than its attack
    // fades from there without a jump.
    return held(length) * (0.5 + 0.5 * std::cos(kPi * x));
}

double Window(double t, double start, double rise, double end, double fall) {
    if (t <= start || t >= end) return 0.0;
    double g = 1.0;
    if (t < start + rise) g = 0.5 - 0.5 * std::cos(kPi * (t - start) / rise);
    // Taking the minimum keeps the curve continuous when rise and fall overlap in a short window.
    if (t > end - fall) g = std::min(g, 0.5 - 0.5 * std::cos(kPi * (end - t) / fall));
    return g;
}

double Smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

double LogLerp(double from, double to, double x) {
    x = std::clamp(x, 0.0, 1.0);
    // Equal steps of x multiply by equal ratios: 100 to 400 at x = 0.5 gives 200. Both ends must
    // be non-zero and of the same sign.
    return from * std::pow(to / from, x);
}

void Svf::Set(double cutoffHz, double q) {
    // The upper clamp keeps the tangent away from its pole at half the sample rate. Only
    // coefficients change here, so the cutoff can move between samples while the filter keeps its
    // state.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kRate);
    const double g = std::tan(kPi * fc / kRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::Process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both outputs must be computed before this, because v2 still needs the old ic1_.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void OnePole::Set(double cutoffHz) {
    a_ = 1.0 - std::exp(-2.0 * kPi * std::clamp(cutoffHz, 1.0, 0.45 * kRate) / kRate);
}

double Wobble::Step() {
    const double v = from_ + (to_ - from_) * (0.5 - 0.5 * std::cos(kPi * pos_));
    pos_ += rate_ / kRate;
    if (pos_ >= 1.0) {
        // Keeping the remainder preserves the average rate, and starting from the old target keeps
        // the curve continuous.
        pos_ -= 1.0;
        from_ = to_;
        to_ = rng_.Bipolar();
    }
    return v;
}

void AddModes(Mono& out, double at, const std::vector<Mode>& modes, double attack) {
    // A start beyond the end of `out` yields zero samples below; the inner min stops the unsigned
    // subtraction from wrapping.
    const std::size_t start = Samples(at);
    for (const Mode& m : modes) {
        // Each mode rings until it is 80 dB down.
        const std::size_t n =
            std::min(Samples(m.decayTau * 9.2 + attack), out.size() - std::min(start, out.size()));
        const double w = 2.0 * kPi * m.hz / kRate;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = Time(i);
            out[start + i] +=
                m.gain * AttackDecay(t, attack, m.decayTau) * std::sin(w * static_cast<double>(i));
        }
    }
}

void AddInto(Mono& dst, const Mono& src, std::size_t at, double gain, bool wrap) {
    if (dst.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            // The modulo handles a source longer than the whole loop: with 100 samples in dst, j =
            // 340 lands on 40.
            j %= dst.size();
        }
        dst[j] += gain * src[i];
    }
}

void FadeEnds(Mono& m, double inSeconds, double outSeconds) {
    // Each fade is limited to the buffer length, and a zero-length fade skips its loop and so its
    // division.
    const std::size_t in = std::min(Samples(inSeconds), m.size());
    const std::size_t out = std::min(Samples(outSeconds), m.size());
    for (std::size_t i = 0; i < in; ++i)
        m[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in));
    for (std::size_t i = 0; i < out; ++i)
        m[m.size() - 1 - i] *=
            0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(out));
}

double Peak(const Mono& m) {
    double p = 0.0;
    for (double v : m) p = std::max(p, std::fabs(v));
    return p;
}

double Saturate(double x, double drive) {
    // Drive must be non-zero. With drive 2, an input of 0.5 comes out near 0.79 while 1 stays 1.
    return std::tanh(drive * x) / std::tanh(drive);
}

}  // namespace sound
