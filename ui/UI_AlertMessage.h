#pragma once

#include "engine/Animation.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "ui/UIMaster.h"

namespace glumhop {

// The one-line alert: each ShowAlertMessage (a caption already) replaces the
// text and plays "Notice_Item" from its start.
class UI_AlertMessage : public UIMaster {
public:
    bool TakesInput() const override { return false; }
    static constexpr const char* kNoticeClip = "Notice_Item";

    UI_AlertMessage() : UIMaster("UI_AlertMessage") {}

    engine::Ref<engine::Label> mLabel;
    engine::Ref<engine::Animation> mAnim;

    void Awake() override;
    void HandleGameEvent(GameEvent& ge) override;
};

}  // namespace glumhop
