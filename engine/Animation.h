#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace engine {

// Plays named clips on its node's subtree (stepped in the host's animation
// phase with the scaled frame time). Each step applies the pose, then fires
// the events the play time crossed, then, when a Once clip has reached its
// end, the end handler. A handler may play another clip or switch the node
// off; the rest of the step for the old clip is dropped. Switching the node
// off stops the clip.
class Animation : public Component {
public:
    using EndHandler = std::function<void(const std::string& clipName)>;
    using EventHandler = std::function<void(const std::string& eventName)>;

    // Clip played on OnEnable, or at Start when it was set after the
    // component woke and nothing has been played since.
    std::string playAutomatically;
    // Multiplies the frame time; negative counts as 0.
    float speed = 1.0f;
    // Called once when a Once clip reaches its end, after its final pose.
    EndHandler onEnd;
    // Receives the names of events that carry no callback of their own.
    EventHandler onEvent;

    // A clip under the name of one already held replaces it (a clip playing
    // keeps playing until the next Play).
    void AddClip(AnimationClip clip);
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* GetClip(std::string_view name) const;
    std::size_t ClipCount() const { return clips_.size(); }
    // The names of the clips held, in name order.
    std::vector<std::string> ClipNames() const;

    // Starts the clip from 0 (also when it is already playing); its events at
    // 0 fire on the first step. False, and nothing changes, for an unknown name.
    bool Play(std::string_view name);
    // Stops where it is: the pose stays, no end handler.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    // The clip last played ("" before any) and its time, within [0, length].
    const std::string& CurrentClipName() const;
    float CurrentTime() const;
    // Applies the current clip's pose at the current time; fires nothing.
    void Sample();

    virtual void Advance(float deltaTime);
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    double ClipTime(const AnimationClip& clip) const;
    // False when a switch made by a track stopped or replaced the play.
    bool ApplyPose(const AnimationClip& clip, double clipTime, std::uint64_t run);
    bool StillRunning(std::uint64_t run) const { return run_ == run && IsActiveAndEnabled(); }

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::shared_ptr<const AnimationClip> current_;
    double local_ = 0.0;    // seconds into the current pass
    bool reverse_ = false;  // a ping-pong pass running back to 0
    bool playing_ = false;
    bool startPending_ = false;  // events at 0 are still due
    std::uint64_t run_ = 0;      // changes on every Play and Stop, so handlers' switches are seen
};

}  // namespace engine
