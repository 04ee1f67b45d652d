#include "app/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "audio/AudioManager.h"

namespace glumhop::app {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // One mixing channel for each source of the game's bank (music and the
    // effects); more are added only if something else asks for a voice.
    Mix_AllocateChannels(AudioManager::MAX_AUDIO_SOURCE_COUNT + 1);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<engine::AudioClip> SdlAudioBackend::LoadClip(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end())
        if (auto clip = it->second.lock()) return clip;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return nullptr;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = path;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    if (rate > 0 && bytesPerFrame > 0)
        clip->lengthSeconds = static_cast<double>(chunk->alen) / bytesPerFrame / rate;
    // Freed with the last clip that shares it; SDL_mixer stops the channels
    // still playing it and no other.
    clip->data =
        std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    cache_[path] = clip;
    return clip;
}

int SdlAudioBackend::CreateVoice() {
    if (!freeVoices_.empty()) {
        const int v = freeVoices_.back();
        freeVoices_.pop_back();
        return v;
    }
    const int v = ++voices_;
    if (Mix_AllocateChannels(-1) < v) Mix_AllocateChannels(std::max(v, 2 * voices_));
    return v;
}

void SdlAudioBackend::ReleaseVoice(int voice) {
    if (voice <= 0) return;
    Mix_HaltChannel(Channel(voice));
    freeVoices_.push_back(voice);
}

void SdlAudioBackend::Play(int voice, const std::shared_ptr<engine::AudioClip>& clip, bool loop,
                           float volume) {
    if (voice <= 0) return;
    Mix_HaltChannel(Channel(voice));
    if (!clip || !clip->data) return;
    Mix_Volume(Channel(voice), static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_PlayChannel(Channel(voice), static_cast<Mix_Chunk*>(clip->data.get()), loop ? -1 : 0);
}

void SdlAudioBackend::Stop(int voice) {
    if (voice > 0) Mix_HaltChannel(Channel(voice));
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (voice > 0)
        Mix_Volume(Channel(voice),
                   static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    return voice > 0 && Mix_Playing(Channel(voice)) != 0;
}

}  // namespace glumhop::app
