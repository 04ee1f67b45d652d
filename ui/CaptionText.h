#pragma once

#include <string>

#include "engine/Component.h"

namespace glumhop {

// Shows a caption in the player's language on the Label of its node each
// time the node is shown, so a template names its texts by key.
class CaptionText : public engine::Component {
public:
    std::string key;

    void OnEnable() override;
};

}  // namespace glumhop
