#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace glumhop::test {

// The player's folders moved into a fresh temporary home for one test: HOME,
// XDG_CACHE_HOME and XDG_CONFIG_HOME (where the desktop's user-dirs.dirs
// names the pictures folder); the old values come back afterwards.
class UserFoldersScope {
public:
    UserFoldersScope() {
        Set("HOME", Home());
        Set("XDG_CACHE_HOME", Cache());
        Set("XDG_CONFIG_HOME", Home() / ".config");
        std::filesystem::create_directories(Home() / ".config");
    }
    ~UserFoldersScope() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    UserFoldersScope(const UserFoldersScope&) = delete;
    UserFoldersScope& operator=(const UserFoldersScope&) = delete;

    std::filesystem::path Home() const { return dir_.Path() / "home"; }
    std::filesystem::path Cache() const { return dir_.Path() / "cache"; }
    // Where the game keeps its shared picture.
    std::filesystem::path SharedImage() const { return Cache() / "glumhop" / "shared img.png"; }
    // Names the desktop's pictures folder, relative to the home folder.
    void SetPicturesFolder(const std::string& relative) const {
        std::ofstream(Home() / ".config" / "user-dirs.dirs")
            << "XDG_PICTURES_DIR=\"$HOME/" << relative << "\"\n";
    }
    // The files of a folder, by name.
    static std::vector<std::filesystem::path> Files(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }

private:
    void Set(const char* name, const std::filesystem::path& value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }

    TempDir dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace glumhop::test
