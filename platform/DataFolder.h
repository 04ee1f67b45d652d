#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the game keeps preferences, logs and the device id: $XDG_DATA_HOME/glumhop, else
// $HOME/.local/share/glumhop. Created if missing; a creation failure is logged and the path is
// returned anyway so that CheckDataFolder() can report why it is unusable.
std::filesystem::path DefaultDataFolder();

// The same folder, neither created nor checked (for showing where the game would keep its data).
std::filesystem::path DefaultDataFolderPath();

// Returns a one-line reason when `folder` is missing, not a directory or not writable (tested by
// creating and removing a small file), nullopt when the game can use it.
std::optional<std::string> CheckDataFolder(const std::filesystem::path& folder);

}  // namespace platform
