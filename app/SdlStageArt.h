#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/SdlRenderer.h"
#include "engine/Ref.h"

namespace engine {
class Host;
}

namespace glumhop {
class BackGroundManager;
}

namespace glumhop::app {

// Keeps the decoded stage pictures to the stages near the climb: the one
// being played and the next one, decoded ahead (five seconds into a stage)
// on a thread of its own, one picture at a time, so it is ready when it fades
// in and no frame waits for a file. Each stage's six pictures take about 19 MiB; the others are freed
// once they have not been drawn for half a second (the stage before fades
// out for a second).
class SdlStageArt {
public:
    explicit SdlStageArt(SdlRenderer& drawer) : drawer_(drawer) {}

    // Once a drawn frame, after it is presented.
    void Update(engine::Host& host);

    // The pictures of stage `stage` (from 1) in the field of `bg`.
    static std::vector<std::string> StagePictures(const BackGroundManager& bg, int stage);

private:
    // A picture drawn within this many frames is never freed.
    static constexpr std::uint64_t kIdleFramesBeforeFree = 30;
    // The next stage is decoded once the one on screen has been up this long.
    static constexpr std::uint64_t kFramesBeforeNextStage = 300;

    SdlRenderer& drawer_;
    engine::Ref<BackGroundManager> field_;
    std::vector<std::vector<std::string>> pictures_;  // per stage, from stage 1
    std::uint64_t lookedFor_ = 0;  // frames since the field was last looked for
    int shownStage_ = 0;
    std::uint64_t framesOnStage_ = 0;
    struct Decoding {
        std::string name;
        std::future<SdlRenderer::DecodedPicture> picture;
    };
    std::optional<Decoding> decoding_;
};

}  // namespace glumhop::app
