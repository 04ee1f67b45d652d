/*
 * Fills a clip with tracks, kept in the order added, and events, kept sorted by time so that a
 * player can collect them in firing order.
 */
#include "engine/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::AddTrack(std::string path, Property property, AnimationCurve curve) {
    tracks_.push_back(Track{std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string eventName, std::function<void()> callback) {
    const float t = std::max(time, 0.0f);
    // upper_bound lands behind events of equal time, which keeps their order.
    auto it = std::upper_bound(events_.begin(), events_.end(), t,
                               [](float x, const Event& e) { return x < e.time; });
    events_.insert(it, Event{t, std::move(eventName), std::move(callback)});
}

}  // namespace engine
