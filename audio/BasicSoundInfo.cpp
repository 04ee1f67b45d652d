/*
 * Picks among the clips a row has with equal chances, and draws from the random stream only when
 * the row has at least one alternative clip.
 */
#include "audio/BasicSoundInfo.h"

namespace glumhop {

std::shared_ptr<engine::AudioClip> BasicSoundInfo::GetClip(engine::Random& random) const {
    if (mAdditionalAudioClip1 && mAdditionalAudioClip2) {
        const int r = random.Range(0, 3);
        return r == 0 ? mAudioClip : r == 1 ? mAdditionalAudioClip1 : mAdditionalAudioClip2;
    }
    if (!mAdditionalAudioClip1 && !mAdditionalAudioClip2) return mAudioClip;
    const auto& other = mAdditionalAudioClip1 ? mAdditionalAudioClip1 : mAdditionalAudioClip2;
    return random.Range(0, 2) == 0 ? mAudioClip : other;
}

}  // namespace glumhop
