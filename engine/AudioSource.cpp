/*
 * Plays one main clip and a small pool of one-shots through voices of the host's audio backend.
 * Voice numbers mean something only to the backend that issued them, so backend_ remembers which
 * one that was. Starting a sound goes through EnsureVoice, which adopts the current backend;
 * stopping, querying and volume updates go through Backend(), which turns null once the host uses
 * another. MoveToBackend carries sounds across such a change.
 */
#include "engine/AudioSource.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "engine/Host.h"

namespace engine {

// Compares addresses only and never calls into backend_, since the stored pointer may refer to a
// backend the host has already replaced.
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
        played_.reset();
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
    // Remembered separately because clip and loop are public and may change while the sound plays;
    // MoveToBackend resumes from these copies.
    played_ = clip;
    playedLoop_ = loop;
    if (!clip) {
        backend_->Stop(voice_);
        return;
    }
    sentVolume_ = EffectiveVolume();
    backend_->Play(voice_, clip, loop, sentVolume_);
}

void AudioSource::MoveToBackend(AudioBackend& from, AudioBackend& to) {
    if (backend_ != &from) return;  // not woken yet, or its voices are gone already
    // State and position have to be read before the voice is released below, as the old number
    // means nothing afterwards.
    const bool sounding = voice_ != 0 && played_ && from.IsPlaying(voice_);
    const double at = sounding ? from.Position(voice_) : 0.0;
    if (voice_ != 0) from.ReleaseVoice(voice_);
    backend_ = &to;
    voice_ = to.CreateVoice();
    if (sounding) {
        sentVolume_ = EffectiveVolume();
        to.PlayFrom(voice_, played_, playedLoop_, sentVolume_, at);
    }
    // One-shots still sounding go along; finished ones are dropped.
    std::vector<OneShot> moved;
    for (OneShot& s : oneShots_) {
        const bool on = s.clip && from.IsPlaying(s.voice);
        const double shotAt = on ? from.Position(s.voice) : 0.0;
        from.ReleaseVoice(s.voice);
        if (!on) continue;
        s.voice = to.CreateVoice();
        // The product is capped at full volume: volume 0.5 with scale 3 plays at 1, not 1.5.
        to.PlayFrom(s.voice, s.clip, false, std::min(EffectiveVolume() * s.scale, 1.0f), shotAt);
        moved.push_back(std::move(s));
    }
    oneShots_ = std::move(moved);
}

void AudioSource::Stop() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (voice_ != 0) backend->Stop(voice_);
    played_.reset();
    // The voices stay in the pool for reuse; dropping the clip keeps MoveToBackend from resuming a
    // stopped one-shot.
    for (OneShot& s : oneShots_) {
        backend->Stop(s.voice);
        s.clip.reset();
    }
}

bool AudioSource::IsPlaying() const {
    AudioBackend* backend = Backend();
    return backend && voice_ != 0 && backend->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled() || !EnsureVoice()) return;
    // Slot choice runs from cheapest to most disruptive: a voice that has finished, then a new
    // voice while the pool is below kMaxOneShots, then the slot with the lowest order, whose sound
    // is cut off.
    OneShot* slot = nullptr;
    for (OneShot& s : oneShots_)
        if (!backend_->IsPlaying(s.voice)) {
            slot = &s;
            break;
        }
    if (!slot && oneShots_.size() < kMaxOneShots) {
        oneShots_.push_back(OneShot{backend_->CreateVoice(), nullptr, 1.0f, 0});
        slot = &oneShots_.back();
    }
    if (!slot)
        slot = &*std::min_element(
            oneShots_.begin(), oneShots_.end(),
            [](const OneShot& a, const OneShot& b) { return a.order < b.order; });
    slot->clip = oneShot;
    slot->scale = std::max(volumeScale, 0.0f);
    slot->order = ++oneShotsStarted_;
    backend_->Play(slot->voice, oneShot, false, std::min(EffectiveVolume() * slot->scale, 1.0f));
}

void AudioSource::LateUpdate() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    const float v = EffectiveVolume();
    // The backend is called only when the effective volume differs from the last one sent. The
    // initial -1 lies outside the clamped range, so it never matches a real volume.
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
    // Voices of a replaced backend are just forgotten, not released. Resetting backend_ and voice_
    // makes the next EnsureVoice start afresh.
    if (AudioBackend* backend = Backend()) {
        if (voice_ != 0) backend->ReleaseVoice(voice_);
        for (const OneShot& s : oneShots_) backend->ReleaseVoice(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    played_.reset();
    backend_ = nullptr;
}

}  // namespace engine
