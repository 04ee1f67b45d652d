#include "Master.h"

#include <algorithm>
#include <deque>

namespace sound {
namespace {

// The two K-weighting stages of BS.1770 (a high shelf for the head, a
// high-pass for the ear's deafness to rumble), derived for our sample rate.
Biquad KShelf() {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / kRate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                  (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                  (1.0 - k / q + k * k) / a0);
}

Biquad KHighPass() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / kRate);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

// Takes DC and sub-audio drift off. A loop gets a warm-up lap first so the
// filter enters the real pass in the state the loop's end leaves it in.
void RemoveDc(Mono& m, bool loop) {
    const double r = std::exp(-2.0 * kPi * 12.0 / kRate);
    double x1 = 0.0, y1 = 0.0;
    if (loop) {
        for (double x : m) {
            y1 = x - x1 + r * y1;
            x1 = x;
        }
    }
    for (double& x : m) {
        const double y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
}

// Look-ahead peak limiter. The gain curve is a sliding minimum of the gain
// each sample needs, released slowly, then box-smoothed over the look-ahead:
// the smoothing can only lower it further, so no sample ever passes the
// ceiling, and the gain never jumps (no distortion clicks).
double Limit(const std::vector<Mono*>& channels, double ceiling, bool loop) {
    const std::size_t n = channels.front()->size();
    double loudest = 0.0;
    for (const Mono* c : channels) loudest = std::max(loudest, Peak(*c));
    if (n == 0 || loudest <= ceiling) return 0.0;
    const std::size_t reach = Samples(0.0025);
    // A loop is limited on three laps of itself and keeps the middle one.
    const std::size_t laps = loop ? 3 : 1;
    const std::size_t pad = loop ? 0 : reach;
    const std::size_t total = n * laps + 2 * pad;
    std::vector<double> need(total, 1.0);
    for (std::size_t i = 0; i < n * laps; ++i) {
        double peak = 0.0;
        for (const Mono* c : channels) peak = std::max(peak, std::fabs((*c)[i % n]));
        need[pad + i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    // Sliding minimum over [i - reach, i + reach].
    std::vector<double> held(total, 1.0);
    std::deque<std::size_t> window;
    for (std::size_t j = 0; j < total + reach; ++j) {
        if (j < total) {
            while (!window.empty() && need[window.back()] >= need[j]) window.pop_back();
            window.push_back(j);
        }
        if (j < reach) continue;
        const std::size_t i = j - reach;
        while (window.front() + reach < i) window.pop_front();
        held[i] = need[window.front()];
    }
    // Slow release: the gain drops at once but climbs back over ~80 ms.
    const double rise = 1.0 - std::exp(-1.0 / (0.08 * kRate));
    for (std::size_t i = 1; i < total; ++i)
        held[i] = std::min(held[i], held[i - 1] + (1.0 - held[i - 1]) * rise);
    // Box mean over [i - reach, i + reach].
    std::vector<double> sum(total + 1, 0.0);
    for (std::size_t i = 0; i < total; ++i) sum[i + 1] = sum[i] + held[i];
    const std::size_t first = loop ? n : 0;
    double deepest = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = pad + first + i;
        const std::size_t lo = at >= reach ? at - reach : 0;
        const std::size_t hi = std::min(total, at + reach + 1);
        const double g = (sum[hi] - sum[lo]) / static_cast<double>(hi - lo);
        deepest = std::min(deepest, g);
        for (Mono* c : channels) (*c)[i] *= g;
    }
    return 20.0 * std::log10(deepest);
}

}  // namespace

double MeasureLoudness(const std::vector<const Mono*>& channels, double blockSeconds) {
    if (channels.empty() || channels.front()->empty()) return -200.0;
    const std::size_t n = channels.front()->size();
    const std::size_t block = std::clamp<std::size_t>(Samples(blockSeconds), 1, n);
    const std::size_t hop = std::max<std::size_t>(block / 4, 1);
    // A mono file plays on both speakers: it counts twice, like a centred stereo mix.
    const double weight = channels.size() == 1 ? 2.0 : 1.0;
    std::vector<double> energy(n, 0.0);
    for (const Mono* c : channels) {
        Biquad shelf = KShelf(), high = KHighPass();
        for (std::size_t i = 0; i < n; ++i) {
            const double y = high.Process(shelf.Process((*c)[i]));
            energy[i] += weight * y * y;
        }
    }
    std::vector<double> sum(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + energy[i];
    std::vector<double> blocks;
    for (std::size_t at = 0; at + block <= n; at += hop)
        blocks.push_back((sum[at + block] - sum[at]) / static_cast<double>(block));
    auto lufs = [](double ms) { return -0.691 + 10.0 * std::log10(std::max(ms, 1e-20)); };
    // The gates of BS.1770: ignore near-silence, then whatever lies 10 LU below
    // the level of the rest, so tails and pauses do not drag the figure down.
    auto gatedMean = [&](double threshold) {
        double total = 0.0;
        int count = 0;
        for (double b : blocks) {
            if (lufs(b) <= threshold) continue;
            total += b;
            ++count;
        }
        return count ? total / count : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0.0) return -200.0;
    const double gated = gatedMean(lufs(ungated) - 10.0);
    return lufs(gated > 0.0 ? gated : ungated);
}

MasterReport Master(const std::vector<Mono*>& channels, const MasterOptions& options) {
    MasterReport report;
    if (channels.empty() || channels.front()->empty()) return report;
    for (Mono* c : channels) {
        RemoveDc(*c, options.loop);
        // A one-shot starts and ends at rest whatever its recipe did.
        if (!options.loop) FadeEnds(*c, 0.001, 0.006);
    }
    std::vector<const Mono*> view(channels.begin(), channels.end());
    report.loudnessBefore = MeasureLoudness(view, options.blockSeconds);
    if (report.loudnessBefore > -150.0) {
        report.gainDb = options.targetLufs - report.loudnessBefore;
        const double g = DbToGain(report.gainDb);
        for (Mono* c : channels)
            for (double& v : *c) v *= g;
    }
    report.limitDb = Limit(channels, options.ceiling, options.loop);
    // Rounding in the limiter's sums can leave a hair above the ceiling.
    for (Mono* c : channels)
        for (double& v : *c) v = std::clamp(v, -options.ceiling, options.ceiling);
    return report;
}

}  // namespace sound
