#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the alert: a bar ("Title" atlas "alert_bar", 640 x 96) with one
// "Label", a third of the way down the screen, unseen until "Notice_Item"
// fades it in, holds it two seconds and fades it out.
class UI_AlertMessageTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
