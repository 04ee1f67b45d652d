#pragma once

#include <memory>
#include <string>

namespace engine {

// Decoded sound data as a backend holds it. Clips are loaded once and shared.
struct AudioClip {
    std::string name;
    double lengthSeconds = 0.0;
    std::shared_ptr<void> data;  // backend-specific samples; null headless
};

// The mixer behind every AudioSource. Voices are numbered by the sources that
// play on them; audio runs in real time, untouched by the time scale. A clip
// may come from another backend (loaded before this one was attached): a
// backend that needs its own data loads it again by the clip's name.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Returns null when the file cannot be read or decoded.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path) = 0;
    virtual int CreateVoice() = 0;
    virtual void ReleaseVoice(int voice) = 0;
    virtual void Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                      float volume) = 0;
    // Play from offsetSeconds into the clip (wrapped into it for a loop): how
    // a sound carries on when it moves to another backend. A backend that
    // cannot seek starts the clip from its beginning.
    virtual void PlayFrom(int voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                          float volume, double offsetSeconds) {
        (void)offsetSeconds;
        Play(voice, clip, loop, volume);
    }
    // How far into its clip a sounding voice is, in seconds; 0 when unknown.
    virtual double Position(int voice) const {
        (void)voice;
        return 0.0;
    }
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Advances the backend's own clock by one frame of unscaled time.
    virtual void Update(double unscaledDeltaSeconds) = 0;
};

}  // namespace engine
