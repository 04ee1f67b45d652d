#pragma once

namespace engine {
class Host;
}

namespace glumhop {

// Registers the game's scenes with a host: "Title", the launch scene, and
// "Main", which holds the play field, the lobby and the managers.
void RegisterGameScenes(engine::Host& host);

// The scene a fresh start opens. Until the start-up controller runs in
// "Title", the game opens "Main" directly.
const char* FirstSceneName();

}  // namespace glumhop
