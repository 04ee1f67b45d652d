#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"

namespace glumhop {

// The desktop play-games service's notice of an achievement unlocked for the
// first time: it slides in at the top, stays a few seconds of real time (a
// paused game still shows it) and slides out. A new unlock replaces it. It
// takes no input, so it is no screen: the screen below keeps its keys.
class UI_PlayGamesToast : public engine::Component {
public:
    static constexpr double kShowSeconds = 3.0;
    static constexpr double kSlideSeconds = 0.25;
    static constexpr float kSlideDistance = 220.0f;

    engine::Ref<engine::Label> headLabel;
    engine::Ref<engine::Label> nameLabel;
    engine::Node* card = nullptr;

    void Update() override;

    void Show(const std::string& achievementId);
    bool Showing() const { return showing_; }

private:
    double elapsed_ = 0.0;
    bool showing_ = false;
    float restY_ = 0.0f;
    bool placed_ = false;
};

}  // namespace glumhop
