#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "engine/AudioBackend.h"

namespace engine {

// Keeps the state a mixer would have without making a sound: a voice plays
// for its clip's length (for ever when looping), in unscaled time. Clip
// lengths come from a lookup (by default the WAV header of the file).
class HeadlessAudioBackend : public AudioBackend {
public:
    using LengthLookup = std::function<double(const std::string& path)>;

    HeadlessAudioBackend();
    explicit HeadlessAudioBackend(LengthLookup lookup) : lookup_(std::move(lookup)) {}

    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
    int CreateVoice() override;
    void ReleaseVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void PlayFrom(int voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                  double offsetSeconds) override;
    double Position(int voice) const override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Update(double unscaledDeltaSeconds) override;

    // For tests: what a voice is playing ("" when silent), its volume, whether
    // it is playing in a loop, and how many voices are taken and sounding.
    std::string PlayingClip(int voice) const;
    float Volume(int voice) const;
    bool IsLooping(int voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }
    std::size_t PlayingCount() const;
    double Now() const { return now_; }

    // Reads the length of a PCM WAV file from its header (only the sample
    // bytes present count); negative when unreadable.
    static double WavLengthSeconds(const std::string& path);
    // The length of an Ogg Vorbis file from its headers and last page;
    // negative when unreadable.
    static double OggLengthSeconds(const std::string& path);
    // Either of the above by the file's ending (the default lookup).
    static double FileLengthSeconds(const std::string& path);

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        bool playing = false;
        float volume = 1.0f;
        double startedAt = 0.0;  // when the clip's start was (or would have been)
        double endsAt = 0.0;
    };
    LengthLookup lookup_;
    std::map<std::string, std::weak_ptr<AudioClip>> cache_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
    double now_ = 0.0;
};

}  // namespace engine
