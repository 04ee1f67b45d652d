#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The player's home folder: $HOME, else the password database's; nullopt when neither knows.
std::optional<std::filesystem::path> HomeFolder();

// Where the game keeps files it can lose: $XDG_CACHE_HOME/glumhop (an absolute value only, as
// the XDG rules ask), else ~/.cache/glumhop. Created if missing; nullopt, with the reason in
// `error`, when there is no home or the folder cannot be made.
std::optional<std::filesystem::path> CacheFolder(std::string* error = nullptr);

// The desktop's pictures folder: what `xdg-user-dir PICTURES` prints (run directly, no shell,
// given two seconds), else ~/Pictures. A folder that is not absolute, or the home folder itself
// (the tool's answer when no pictures folder is configured), counts as none. Created if
// missing; nullopt, with the reason in `error`, when it cannot be made.
std::optional<std::filesystem::path> PicturesFolder(std::string* error = nullptr);

// Runs `xdg-user-dir <name>` and returns the folder it prints, trimmed; nullopt when the tool is
// missing, fails, prints nothing usable or takes too long.
std::optional<std::filesystem::path> XdgUserDir(const std::string& name);

}  // namespace platform
