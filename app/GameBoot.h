#pragma once

#include <string>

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

// Why the game cannot start (its tables did not load: which one and why), or
// empty. Set while "Main" is laid out; the scene then holds no play field and
// no record, so nothing opens, changes or saves the player's record. The front
// ends log it and stop with a failing status (until a title screen can show
// it to the player).
const std::string& StartupFailure(engine::Host& host);

// The scene a fresh start opens. Until the start-up controller runs in
// "Title", the game opens "Main" directly.
const char* FirstSceneName();

}  // namespace glumhop
