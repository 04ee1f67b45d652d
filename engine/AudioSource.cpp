#include "engine/AudioSource.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "engine/Host.h"

namespace engine {

AudioBackend* AudioSource::Backend() const {
    Host* host = GetHost();
    if (!host || !backend_ || &host->Audio() != backend_) return nullptr;
    return backend_;
}

bool AudioSource::EnsureVoice() {
    Host* host = GetHost();
    if (!host) return false;
    if (backend_ && &host->Audio() != backend_) {
        // The host swapped backends: the old voices went with the old one.
        voice_ = 0;
        oneShots_.clear();
    }
    backend_ = &host->Audio();
    if (voice_ == 0) voice_ = backend_->CreateVoice();
    return true;
}

float AudioSource::EffectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Awake() {
    EnsureVoice();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        spdlog::warn("audio source on '{}' cannot play while switched off",
                     GetNode() ? GetNode()->Path() : "");
        return;
    }
    if (!EnsureVoice()) return;
    if (!clip) {
        backend_->Stop(voice_);
        return;
    }
    sentVolume_ = EffectiveVolume();
    backend_->Play(voice_, clip, loop, sentVolume_);
}

void AudioSource::Stop() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (voice_ != 0) backend->Stop(voice_);
    for (const OneShot& s : oneShots_) backend->Stop(s.voice);
}

bool AudioSource::IsPlaying() const {
    AudioBackend* backend = Backend();
    return backend && voice_ != 0 && backend->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled() || !EnsureVoice()) return;
    OneShot* slot = nullptr;
    for (OneShot& s : oneShots_)
        if (!backend_->IsPlaying(s.voice)) {
            slot = &s;
            break;
        }
    if (!slot && oneShots_.size() < kMaxOneShots) {
        oneShots_.push_back(OneShot{backend_->CreateVoice(), 1.0f, 0});
        slot = &oneShots_.back();
    }
    if (!slot)
        slot = &*std::min_element(
            oneShots_.begin(), oneShots_.end(),
            [](const OneShot& a, const OneShot& b) { return a.order < b.order; });
    slot->scale = std::max(volumeScale, 0.0f);
    slot->order = ++oneShotsStarted_;
    backend_->Play(slot->voice, oneShot, false, std::min(EffectiveVolume() * slot->scale, 1.0f));
}

void AudioSource::LateUpdate() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    const float v = EffectiveVolume();
    if (v == sentVolume_) return;
    sentVolume_ = v;
    if (voice_ != 0) backend->SetVolume(voice_, v);
    for (const OneShot& s : oneShots_) backend->SetVolume(s.voice, std::min(v * s.scale, 1.0f));
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
}

void AudioSource::ReleaseVoices() {
    if (AudioBackend* backend = Backend()) {
        if (voice_ != 0) backend->ReleaseVoice(voice_);
        for (const OneShot& s : oneShots_) backend->ReleaseVoice(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    backend_ = nullptr;
}

}  // namespace engine
