#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace glumhop::app {

// SDL_mixer behind the host's audio sources: every voice is a mixing channel
// (the bank grows as voices are taken), clips are decoded once and shared.
class SdlAudioBackend : public engine::AudioBackend {
public:
    // Null, with the reason, when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path) override;
    int CreateVoice() override;
    void ReleaseVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<engine::AudioClip>& clip, bool loop,
              float volume) override;
    void PlayFrom(int voice, const std::shared_ptr<engine::AudioClip>& clip, bool loop,
                  float volume, double offsetSeconds) override;
    double Position(int voice) const override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Update(double) override {}
    // Starts decoding a file on a worker thread: a long clip (the music) is
    // then ready when it is first played, instead of stalling that frame.
    void Prefetch(const std::string& path);

private:
    // What a channel plays: the clip (kept loaded while it sounds), the
    // chunk handed to the mixer (the clip's own, or one that starts part way
    // in) and when, by the performance counter, the clip's start would have
    // been.
    struct Playing {
        std::shared_ptr<engine::AudioClip> clip;
        std::shared_ptr<void> chunk;
        bool loop = false;
        double startedAt = 0.0;
    };

    SdlAudioBackend() = default;
    int Channel(int voice) const { return voice - 1; }
    // The clip with this mixer's samples: a clip loaded by another backend
    // is loaded again by its name, once.
    std::shared_ptr<engine::AudioClip> Own(const std::shared_ptr<engine::AudioClip>& clip);
    static double Now();
    std::map<std::string, std::weak_ptr<engine::AudioClip>> cache_;
    std::map<std::string, std::future<void*>> pending_;  // decoding Mix_Chunks by path
    std::map<std::string, std::shared_ptr<engine::AudioClip>> adopted_;
    std::map<int, Playing> playing_;
    std::vector<int> freeVoices_;
    int voices_ = 0;
};

}  // namespace glumhop::app
