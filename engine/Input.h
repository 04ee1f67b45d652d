#pragma once

#include <string>
#include <vector>

namespace engine {

enum class Key { Left, Right, Down, Up, A, S, D, W, Space, Escape, P, F11, Return };

// One tap in layout coordinates: x from 0 (left) to the layout width, y from
// 0 (top) to the layout height, as a finger or a mouse gives it.
struct Tap {
    float x = 0.0f;
    float y = 0.0f;
};

// Input gathered for one frame. Backends queue; the host's input step moves
// the queue into the current frame, where components poll it.
class Input {
public:
    void QueueTap(Tap t) { queuedTaps_.push_back(t); }
    void QueueKey(Key k) { queuedKeys_.push_back(k); }
    // A click on the button at a node path, as a script or a test names it.
    void QueueClick(std::string path) { queuedClicks_.push_back(std::move(path)); }
    const std::vector<std::string>& Clicks() const { return clicks_; }

    bool GetKeyDown(Key k) const {
        for (Key q : keys_)
            if (q == k) return true;
        return false;
    }
    const std::vector<Tap>& Taps() const { return taps_; }
    const std::vector<Key>& Keys() const { return keys_; }

    void BeginFrame() {
        taps_.swap(queuedTaps_);
        keys_.swap(queuedKeys_);
        clicks_.swap(queuedClicks_);
        queuedTaps_.clear();
        queuedKeys_.clear();
        queuedClicks_.clear();
    }

private:
    std::vector<Tap> queuedTaps_, taps_;
    std::vector<Key> queuedKeys_, keys_;
    std::vector<std::string> queuedClicks_, clicks_;
};

}  // namespace engine
