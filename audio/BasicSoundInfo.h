#pragma once

#include <memory>

#include "data/TableContext_Sound.h"
#include "engine/AudioBackend.h"
#include "engine/Random.h"

namespace glumhop {

// One loaded sound: its table row and up to three clips to choose among.
class BasicSoundInfo {
public:
    std::shared_ptr<TableContext_Sound::Node> mSoundData;
    std::shared_ptr<engine::AudioClip> mAudioClip;
    std::shared_ptr<engine::AudioClip> mAdditionalAudioClip1;
    std::shared_ptr<engine::AudioClip> mAdditionalAudioClip2;

    // One of the clips present, evenly at random from the given stream.
    std::shared_ptr<engine::AudioClip> GetClip(engine::Random& random) const;
    bool IsBGM() const { return mSoundData && mSoundData->sound_type == "BGM"; }
};

}  // namespace glumhop
