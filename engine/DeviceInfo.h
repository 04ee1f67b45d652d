#pragma once

#include <filesystem>
#include <string>

#include "platform/SystemLanguage.h"

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

// Facts about the device the game runs on.
struct DeviceInfo {
    std::string deviceUniqueIdentifier;
    platform::SystemLanguage systemLanguage = platform::SystemLanguage::English;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string appVersion;
    std::string productName;  // the game names itself
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;

    // Reads every fact from this machine: the device id kept in the data
    // folder, the language from the environment, reachability from the
    // routing table.
    static DeviceInfo Detect(const std::filesystem::path& dataDir, std::string appVersion);
};

// Whether this machine has a route off the host (a default route).
NetworkReachability DetectReachability();

}  // namespace engine
