/*
 * Steps one clip at a time, turning the time passed into a pose and a list of events to fire.
 * local_ counts up through each pass, forward or backward, and ClipTime mirrors it for backward
 * ones. Advance moves local_, collects the due events, applies the pose and then calls handlers.
 * Those handlers, and a track that switches a node, can call Play or Stop, so the step compares
 * run_ with the value it saved and gives up when they differ. OnEnable registers with the host;
 * OnDisable unregisters and stops.
 */
#include "engine/Animation.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {
using WrapMode = AnimationClip::WrapMode;
using Property = AnimationClip::Property;

// Frame times are floats; summed they land a hair off the clip's end or an
// event, and the step that gets there should count as reaching it.
constexpr double kEpsilon = 1e-6;
// Shorter loops would wrap many times a frame; they hold their only pose.
constexpr double kMinLoopSeconds = 1e-4;
// Bound on the passes a single step walks through (a hitch, a high speed).
constexpr double kMaxPassesPerStep = 64.0;

WrapMode EffectiveWrap(const AnimationClip& clip) {
    // Advance divides by length and loops while the time exceeds it, so a length of 0 must not get
    // there as Loop or PingPong.
    const bool wraps = clip.wrapMode == WrapMode::Loop || clip.wrapMode == WrapMode::PingPong;
    return wraps && clip.length < kMinLoopSeconds ? WrapMode::ClampForever : clip.wrapMode;
}

// Indices of the events inside one pass's window (from, to] in pass-local
// time, or [from, to] when the pass starts there. A backward pass meets the
// events from the end of the clip.
void CollectEvents(const AnimationClip& clip, double from, double to, bool includeFrom,
                   bool backward, std::vector<std::size_t>& out) {
    const auto& events = clip.Events();
    const double length = std::max(0.0, static_cast<double>(clip.length));
    auto inside = [&](double at) {
        // Both ends allow the same slack: with to at 0.5, an event at 0.5000005 fires now, and the
        // next window, starting at 0.5, leaves it out.
        return (includeFrom ? at >= from : at > from + kEpsilon) && at <= to + kEpsilon;
    };
    if (!backward) {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (inside(events[i].time)) out.push_back(i);
    } else {
        // In a 1 second clip, an event at 0.2 is met 0.8 seconds into a backward pass.
        for (std::size_t i = events.size(); i-- > 0;)
            if (inside(length - events[i].time)) out.push_back(i);
    }
}
}  // namespace

std::vector<std::string> Animation::ClipNames() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

void Animation::AddClip(AnimationClip clip) {
    AddClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    const std::string name = clip->name;
    clips_[name] = std::move(clip);
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

bool Animation::Play(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        spdlog::warn("animation '{}' has no clip '{}'", GetNode() ? GetNode()->Path() : "", name);
        return false;
    }
    current_ = it->second;
    local_ = 0.0;
    reverse_ = false;
    playing_ = true;
    startPending_ = true;
    // Bumped even for the same clip, so a step in progress notices the restart.
    ++run_;
    return true;
}

void Animation::Stop() {
    // current_ and local_ stay, so CurrentTime and Sample still work after a stop.
    playing_ = false;
    startPending_ = false;
    ++run_;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && current_ && current_->name == name;
}

const std::string& Animation::CurrentClipName() const {
    static const std::string kNone;
    return current_ ? current_->name : kNone;
}

float Animation::CurrentTime() const {
    return current_ ? static_cast<float>(ClipTime(*current_)) : 0.0f;
}

double Animation::ClipTime(const AnimationClip& clip) const {
    const double length = std::max(0.0, static_cast<double>(clip.length));
    const double t = std::clamp(local_, 0.0, length);
    // Half a second into a backward pass of a 2 second clip is clip time 1.5.
    return reverse_ ? length - t : t;
}

void Animation::Sample() {
    if (!current_) return;
    const auto clip = current_;  // a track's switch may replace current_
    ApplyPose(*clip, ClipTime(*clip), run_);
}

bool Animation::ApplyPose(const AnimationClip& clip, double clipTime, std::uint64_t run) {
    Node* self = GetNode();
    if (!self) return false;
    const float t = static_cast<float>(clipTime);
    // By index and looked up each time: a switch runs other components'
    // handlers, which may add tracks or move nodes.
    for (std::size_t i = 0; i < clip.Tracks().size(); ++i) {
        const AnimationClip::Track& track = clip.Tracks()[i];
        Node* target = self->Find(track.path);
        if (!target) continue;
        switch (track.property) {
            case Property::LocalPositionX:
            case Property::LocalPositionY:
            case Property::LocalPositionZ: {
                // The whole vector is read and written back, so axes without a track keep their
                // values.
                Vec3 p = target->LocalPosition();
                const float v = track.curve.Evaluate(t);
                if (track.property == Property::LocalPositionX) p.x = v;
                if (track.property == Property::LocalPositionY) p.y = v;
                if (track.property == Property::LocalPositionZ) p.z = v;
                target->SetLocalPosition(p);
                break;
            }
            case Property::LocalScaleX:
            case Property::LocalScaleY:
            case Property::LocalScaleZ: {
                Vec3 s = target->LocalScale();
                const float v = track.curve.Evaluate(t);
                if (track.property == Property::LocalScaleX) s.x = v;
                if (track.property == Property::LocalScaleY) s.y = v;
                if (track.property == Property::LocalScaleZ) s.z = v;
                target->SetLocalScale(s);
                break;
            }
            case Property::WidgetAlpha:
                if (auto* w = target->GetComponent<Widget>()) w->alpha = track.curve.Evaluate(t);
                break;
            case Property::Active:
                target->SetActive(track.curve.EvaluateStep(t) > 0.5f);
                // A false result makes Advance drop the collected events and the end handler too.
                if (!StillRunning(run)) return false;
                break;
        }
    }
    return true;
}

void Animation::Advance(float deltaTime) {
    if (!playing_ || !current_ || !IsActiveAndEnabled()) return;
    const auto clip = current_;  // handlers may replace current_ or the held clips
    const std::uint64_t run = run_;
    const WrapMode wrap = EffectiveWrap(*clip);
    const double length = std::max(0.0, static_cast<double>(clip->length));
    const double step = std::max(0.0, static_cast<double>(deltaTime) * static_cast<double>(speed));

    std::vector<std::size_t> due;
    bool includeFrom = startPending_;
    startPending_ = false;
    bool ended = false;
    double from = local_;
    double to = local_ + step;
    if (wrap == WrapMode::Once || wrap == WrapMode::ClampForever) {
        // Once held at the end, ClampForever has from and to both at length, so the window is
        // empty and end events don't fire again.
        if (to + kEpsilon >= length) {
            to = length;
            ended = wrap == WrapMode::Once;
        }
    } else {
        const double passes = std::floor(step / length);
        if (passes > kMaxPassesPerStep) {
            // Whole passes are cut, so the position within a pass stays right, though the events
            // in them don't fire. Cutting an odd number must also flip the direction: with length
            // 1 and a step of 69, 5 passes go and a ping-pong turns round.
            const double skipped = passes - kMaxPassesPerStep;
            if (wrap == WrapMode::PingPong && std::fmod(skipped, 2.0) != 0.0) reverse_ = !reverse_;
            to -= skipped * length;
        }
        // With length 1, from at 0.9 and a step of 0.3, a Loop collects (0.9, 1], then [0, 0.2],
        // and local_ ends at 0.2.
        while (to + kEpsilon >= length) {
            CollectEvents(*clip, from, length, includeFrom, reverse_, due);
            to -= length;
            from = 0.0;
            if (wrap == WrapMode::PingPong) {
                reverse_ = !reverse_;
                includeFrom = false;  // the turning point's events fired with the last pass
            } else {
                includeFrom = true;
            }
        }
        // The slack in the loop test can leave to a hair below 0.
        to = std::max(to, 0.0);
    }
    CollectEvents(*clip, from, to, includeFrom, reverse_, due);
    // Stored before any handler runs: a Play from a handler resets local_, and a later write would
    // undo that.
    local_ = to;

    if (!ApplyPose(*clip, ClipTime(*clip), run)) return;
    for (std::size_t i : due) {
        if (i >= clip->Events().size()) continue;
        const AnimationClip::Event& e = clip->Events()[i];
        if (e.callback) {
            auto call = e.callback;  // the handler may change the clip it lives in
            call();
        } else if (onEvent) {
            // Called through a copy, so a handler that replaces onEvent doesn't destroy itself
            // while running.
            auto handler = onEvent;
            handler(std::string(e.name));
        }
        if (!StillRunning(run)) return;
    }
    if (ended) {
        // Cleared before the call, so onEnd sees the clip as stopped and a Play inside it isn't
        // overwritten.
        playing_ = false;
        ++run_;
        if (onEnd) {
            auto handler = onEnd;
            handler(clip->name);
        }
    }
}

void Animation::OnEnable() {
    GetHost()->RegisterAnimation(this);
    if (!playAutomatically.empty()) Play(playAutomatically);
}

void Animation::Start() {
    // current_ outlives Stop, so a clip already played isn't started again here.
    if (!current_ && !playAutomatically.empty()) Play(playAutomatically);
}

void Animation::OnDisable() {
    GetHost()->UnregisterAnimation(this);
    Stop();
}

}  // namespace engine
