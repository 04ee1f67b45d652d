#include "app/SdlStageArt.h"

#include <algorithm>
#include <chrono>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/TextureWidget.h"
#include "gameplay/BackGroundManager.h"

namespace glumhop::app {

namespace {

// The field is looked for again this often while there is none (the title).
constexpr std::uint64_t kStageArtLookEvery = 30;

void AddStageArtName(std::vector<std::string>& names, const engine::Widget* w) {
    if (const auto* t = dynamic_cast<const engine::TextureWidget*>(w))
        if (!t->textureName.empty()) names.push_back(t->textureName);
}

}  // namespace

std::vector<std::string> SdlStageArt::StagePictures(const BackGroundManager& bg, int stage) {
    std::vector<std::string> names;
    if (stage < 1) return names;
    const auto i = static_cast<std::size_t>(stage - 1);
    if (i < bg.bgAList.size()) names.push_back(bg.bgAList[i]);
    if (i < bg.bgBList.size()) names.push_back(bg.bgBList[i]);
    for (const auto* list : {&bg.slowBG_A, &bg.slowBG_B, &bg.slowBG_C})
        if (i < list->size()) AddStageArtName(names, (*list)[i]);
    // Every front strip holds each stage's picture, faded by the stage's
    // own alpha widget; the first strip names them all.
    if (!bg.backgroundObjs.empty() && i < bg.widget_bgObjects.size())
        for (const auto& child : bg.backgroundObjs.front()->Children())
            if (const auto* t = child->GetComponent<engine::TextureWidget>())
                if (t->alphaFrom == bg.widget_bgObjects[i] && !t->textureName.empty())
                    names.push_back(t->textureName);
    return names;
}

void SdlStageArt::Update(engine::Host& host) {
    BackGroundManager* bg = field_.Get();
    if (!bg || bg->GetHost() != &host) {
        if (lookedFor_++ % kStageArtLookEvery != 0) return;
        bg = host.FindObjectOfType<BackGroundManager>();
        field_ = bg;
        pictures_.clear();
        if (!bg) return;
        // The field's pictures are named once, when it is built.
        for (int stage = 1; stage <= static_cast<int>(bg->bgAList.size()); ++stage)
            pictures_.push_back(StagePictures(*bg, stage));
    }
    const int stages = static_cast<int>(pictures_.size());
    if (stages == 0) return;
    const int s = std::clamp(bg->currentStage, 1, stages);
    if (s != shownStage_) {
        shownStage_ = s;
        framesOnStage_ = 0;
    }
    ++framesOnStage_;
    if (decoding_ &&
        decoding_->picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        drawer_.Install(decoding_->name, decoding_->picture.get());
        decoding_.reset();
    }
    // Stages other than the one on screen and the next go once they have
    // not been drawn for a while: the one before fades out for a second.
    bool othersHeld = false;
    for (int far = 1; far <= stages; ++far) {
        if (far == s || far == s + 1) continue;
        for (const std::string& name : pictures_[static_cast<std::size_t>(far - 1)])
            if (drawer_.Holds(name) && !drawer_.Release(name, kIdleFramesBeforeFree))
                othersHeld = true;
    }
    // The stage on screen (drawn already, as a rule), then the next: once
    // the one before is gone, never three stages at once, and once this one
    // has been up a few seconds, so the decoding does not add to the peak of
    // the start or of the last change (a stage lasts much longer).
    for (int near : {s, s + 1}) {
        if (decoding_ || near > stages) break;
        if (near != s && (othersHeld || framesOnStage_ < kFramesBeforeNextStage)) break;
        for (const std::string& name : pictures_[static_cast<std::size_t>(near - 1)])
            if (!drawer_.Holds(name)) {
                decoding_ = Decoding{name, std::async(std::launch::async, &SdlRenderer::Decode,
                                                      drawer_.PictureFile(name),
                                                      drawer_.DecodesArgb())};
                break;
            }
    }
}

}  // namespace glumhop::app
