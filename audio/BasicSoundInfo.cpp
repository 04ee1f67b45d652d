#include "audio/BasicSoundInfo.h"

#include "engine/Host.h"

namespace glumhop {

namespace {
int Draw(int n) {
    engine::Host* host = engine::Host::Current();
    return host ? host->GetSoundRandom().Range(0, n) : 0;
}
}  // namespace

std::shared_ptr<engine::AudioClip> BasicSoundInfo::GetClip() const {
    if (mAdditionalAudioClip1 && mAdditionalAudioClip2) {
        const int r = Draw(3);
        return r == 0 ? mAudioClip : r == 1 ? mAdditionalAudioClip1 : mAdditionalAudioClip2;
    }
    if (!mAdditionalAudioClip1 && !mAdditionalAudioClip2) return mAudioClip;
    const auto& other = mAdditionalAudioClip1 ? mAdditionalAudioClip1 : mAdditionalAudioClip2;
    return Draw(2) == 0 ? mAudioClip : other;
}

}  // namespace glumhop
