#pragma once

namespace engine {
class AtlasRegistry;
class Host;
}  // namespace engine

namespace glumhop {

// Registers the game's scenes with a host: "Title", the launch scene, and
// "Main", which holds the play field, the lobby and the managers.
// The atlases, when given, are the ones the play field's sprites are looked
// up in; they must outlive the host's scenes.
void RegisterGameScenes(engine::Host& host, const engine::AtlasRegistry* atlases = nullptr);

// The scene a fresh start opens. Until the start-up controller runs in
// "Title", the game opens "Main" directly.
const char* FirstSceneName();

}  // namespace glumhop
