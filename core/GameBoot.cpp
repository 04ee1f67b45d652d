#include "core/GameBoot.h"

#include "core/StateManager.h"
#include "engine/Host.h"

namespace glumhop {

// Gives the host a builder for each scene: Title's adds nothing, Main's creates a node with a
// StateManager, and FirstSceneName picks Main.
void RegisterGameScenes(engine::Host& host) {
    host.RegisterScene("Title", [](engine::Scene&, engine::Host&) {});
    host.RegisterScene("Main", [](engine::Scene& scene, engine::Host&) {
        scene.CreateNode("StateManager")->AddComponent<StateManager>();
    });
}

const char* FirstSceneName() {
    return "Main";
}

}  // namespace glumhop
