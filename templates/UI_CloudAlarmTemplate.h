#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// The cloud save/load confirmation: title, content, confirm and back.
struct UI_CloudAlarmTemplate {
    static void Build(engine::Node& root);
};

}  // namespace glumhop
