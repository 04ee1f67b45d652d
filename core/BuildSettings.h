#pragma once

#include <filesystem>
#include <string>

#include "core/SharedEnums.h"

namespace glumhop {

// The settings of the build that start-up and the bundle download read: the
// check service, the bundle servers, which of them to use and whether to
// download at all. The front end fills them from the settings file before
// the first scene opens; kept in the game session, so each host has its own.
struct BuildSettings {
    // host[:port] of the version-check service, asked over https; empty: no
    // service, every request fails at once and the built-in document is used.
    std::string checkServiceHost;
    // An extra certificate file trusted for the check service besides the
    // system's store (a test's own authority); empty: the system's store.
    std::string checkServiceCaFile;
    // host[:port] of the bundle servers by ProjectType.
    std::string bundleServerDev;
    std::string bundleServerReal;
    ProjectType projectType = ProjectType::Dev;
    // Download the tables as a bundle (true) or read the packaged ones.
    bool isAssetBundle = false;
    double connectTimeoutSeconds = 5.0;
    double requestTimeoutSeconds = 30.0;
    // The link of the built-in version document (`Target_Url`).
    std::string fallbackTargetUrl = "https://glumhop.game/community";
    // Where downloaded bundles are kept (<data folder>/bundles); empty: none
    // are kept, each start downloads again.
    std::filesystem::path bundleCacheFolder;

    const std::string& BundleServer() const {
        return projectType == ProjectType::Real ? bundleServerReal : bundleServerDev;
    }

    // The settings of the running game.
    static BuildSettings& Current();
};

}  // namespace glumhop
