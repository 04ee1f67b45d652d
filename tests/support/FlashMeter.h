#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/AccessSettings.h"

namespace glumhop::test {

// What the eye sees of one effect, one sample a frame at 60 Hz: its
// brightness (0 when hidden). A flash is a rise of at least `swing` from
// the darkest point since the last one; it ends once the brightness has
// fallen `swing` below its peak.
class FlashMeter {
public:
    static constexpr int kFps = 60;

    void Sample(float level) { levels_.push_back(level); }
    const std::vector<float>& Levels() const { return levels_; }

    // Frames the effect shows at all.
    int LitFrames(float above = 0.05f) const {
        return static_cast<int>(
            std::count_if(levels_.begin(), levels_.end(), [&](float l) { return l > above; }));
    }
    // The frames each flash starts on.
    std::vector<int> FlashStarts(float swing = 0.3f) const {
        std::vector<int> starts;
        float low = 0.0f, high = 0.0f;
        bool lit = false;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const float l = levels_[i];
            if (!lit) {
                low = std::min(low, l);
                if (l - low >= swing) {
                    lit = true;
                    high = l;
                    starts.push_back(static_cast<int>(i));
                }
            } else {
                high = std::max(high, l);
                if (high - l >= swing) {
                    lit = false;
                    low = l;
                }
            }
        }
        return starts;
    }
    // The shortest gap between two flashes in frames (a large number when
    // there are fewer than two): at least 20 frames keeps to three a second.
    int ShortestFlashGap(float swing = 0.3f) const {
        const auto starts = FlashStarts(swing);
        int gap = 1 << 20;
        for (std::size_t i = 1; i < starts.size(); ++i)
            gap = std::min(gap, starts[i] - starts[i - 1]);
        return gap;
    }
    // The most flashes that start within any one second.
    int MostFlashesInASecond(float swing = 0.3f) const {
        const auto starts = FlashStarts(swing);
        int most = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            int n = 0;
            for (std::size_t j = i; j < starts.size() && starts[j] - starts[i] < kFps; ++j) ++n;
            most = std::max(most, n);
        }
        return most;
    }
    // The largest change of brightness from one frame to the next.
    float LargestStep() const {
        float step = 0.0f;
        for (std::size_t i = 1; i < levels_.size(); ++i)
            step = std::max(step, std::abs(levels_[i] - levels_[i - 1]));
        return step;
    }

private:
    std::vector<float> levels_;
};

// Sets the reduced-motion choice and clears it at the end of the scope: a
// bare host's fallback store outlives the test.
struct ReducedMotionScope {
    explicit ReducedMotionScope(bool on) { AccessSettings::SetReducedMotion(on); }
    ~ReducedMotionScope() { AccessSettings::SetReducedMotion(false); }
    ReducedMotionScope(const ReducedMotionScope&) = delete;
    ReducedMotionScope& operator=(const ReducedMotionScope&) = delete;
};

}  // namespace glumhop::test
