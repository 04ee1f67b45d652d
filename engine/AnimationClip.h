#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"

namespace engine {

// A named, timed set of curves for a node's subtree, plus events on its
// timeline. Clips hold no state of play, so one clip may serve many players.
class AnimationClip {
public:
    // What happens at the end: stop (Once), start over (Loop), run back and
    // forth (PingPong) or hold the last pose and keep playing (ClampForever).
    enum class WrapMode { Once, Loop, PingPong, ClampForever };

    // The animated value. Active is a switch: the node is on while the value
    // of the key at or before the time is above 0.5.
    enum class Property {
        LocalPositionX,
        LocalPositionY,
        LocalPositionZ,
        LocalScaleX,
        LocalScaleY,
        LocalScaleZ,
        WidgetAlpha,
        Active,
    };

    // path is relative to the animated node: "" is the node itself,
    // "Coin/Shine" a descendant.
    struct Track {
        std::string path;
        Property property = Property::LocalPositionX;
        AnimationCurve curve;
    };

    // Without a callback, the player hands the name to its event handler.
    struct Event {
        float time = 0.0f;
        std::string name;
        std::function<void()> callback;
    };

    AnimationClip() = default;
    AnimationClip(std::string clipName, float lengthSeconds, WrapMode mode = WrapMode::Once)
        : name(std::move(clipName)), length(lengthSeconds), wrapMode(mode) {}

    std::string name;
    float length = 0.0f;  // seconds; events after it never fire
    WrapMode wrapMode = WrapMode::Once;

    void AddTrack(std::string path, Property property, AnimationCurve curve);
    // Events stay in time order; those at the same time keep the order added.
    void AddEvent(float time, std::string eventName, std::function<void()> callback = {});

    const std::vector<Track>& Tracks() const { return tracks_; }
    const std::vector<Event>& Events() const { return events_; }

private:
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

}  // namespace engine
