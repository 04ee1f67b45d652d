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
// play on them; audio runs in real time, untouched by the time scale.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Returns null when the file cannot be read or decoded.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path) = 0;
    virtual int CreateVoice() = 0;
    virtual void ReleaseVoice(int voice) = 0;
    virtual void Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                      float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Advances the backend's own clock by one frame of unscaled time.
    virtual void Update(double unscaledDeltaSeconds) = 0;
};

}  // namespace engine
