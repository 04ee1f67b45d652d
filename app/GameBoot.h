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
// empty. Set by the start-up controller on the title, or while "Main" is laid
// out when the game starts straight there; no play field and no record are
// then made, so nothing opens, changes or saves the player's record. Headless
// runs stop with a failing status; the window keeps the title, which says
// so.
std::string StartupFailure(engine::Host& host);

// Whether the game waits on the network (the version check or the bundle's
// download). Headless runs and tests hold the next frame until it is back,
// so a run steps the same frames on every machine however fast its network.
bool IsWaitingOnNetwork(engine::Host& host);
// Holds the caller until IsWaitingOnNetwork is false; the requests' own
// timeouts bound the wait.
void WaitForNetwork(engine::Host& host);

// The scene a fresh start opens: "Title", where the start-up controller
// loads the tables and then opens "Main".
const char* FirstSceneName();

}  // namespace glumhop
