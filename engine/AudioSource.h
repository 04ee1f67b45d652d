#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/Component.h"

namespace engine {

// Plays a clip on a voice of the host's audio backend. The voice is taken on
// Awake and given back on OnDestroy; switching the node or the component off
// stops every sound of the source.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    // 0..1. Volume and mute changes reach playing sounds before the frame's
    // audio step; loop takes effect on the next Play.
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;  // keeps playing, silently

    // Plays clip from its start, in place of what the source was playing; with
    // no clip the source falls silent. Nothing happens while switched off.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Whether the clip started by Play is still sounding (one-shots aside).
    bool IsPlaying() const;
    // Plays a clip once over whatever the source is playing, at volume times
    // volumeScale. Overlapping one-shots share a few voices; the oldest gives
    // way when all are busy.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // The backend voice of the clip (0 before Awake and after OnDestroy).
    int Voice() const { return voice_; }

    // Moves the source's voices from the backend being replaced to the new
    // one: what is still sounding carries on there from where it is, so a
    // sound asked for before the real mixer was attached is heard (the host
    // calls this for every source when its backend is replaced).
    void MoveToBackend(AudioBackend& from, AudioBackend& to);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr std::size_t kMaxOneShots = 8;

    struct OneShot {
        int voice = 0;
        std::shared_ptr<AudioClip> clip;
        float scale = 1.0f;
        std::uint64_t order = 0;  // when it started, to find the oldest
    };

    // The backend the voices came from, or null when it has been replaced.
    AudioBackend* Backend() const;
    bool EnsureVoice();
    float EffectiveVolume() const;
    void ReleaseVoices();

    AudioBackend* backend_ = nullptr;
    int voice_ = 0;                      // 0: none yet
    std::shared_ptr<AudioClip> played_;  // what the last Play started, and whether it loops
    bool playedLoop_ = false;
    std::vector<OneShot> oneShots_;
    std::uint64_t oneShotsStarted_ = 0;
    float sentVolume_ = -1.0f;
};

}  // namespace engine
