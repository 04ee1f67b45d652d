/*
 * Gathers device facts at the moment Detect is called: identifier, language, network reachability
 * and the caller's version string. Later network changes do not update the result.
 */
#include "engine/DeviceInfo.h"

#include <fstream>
#include <sstream>

#include "platform/DeviceId.h"

namespace engine {

NetworkReachability DetectReachability() {
    // A default route (destination 00000000) on an interface that is up
    // means packets can leave this machine.
    std::ifstream route("/proc/net/route");
    // If the table cannot be opened, the reads fail and the result is NotReachable.
    std::string line;
    std::getline(route, line);  // header
    while (std::getline(route, line)) {
        std::istringstream in(line);
        std::string iface, dest;
        // The first two columns are interface and destination; loopback does not count as a way
        // out.
        if (in >> iface >> dest && dest == "00000000" && iface != "lo")
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

DeviceInfo DeviceInfo::Detect(const std::filesystem::path& dataDir, std::string appVersion) {
    DeviceInfo info;
    info.deviceUniqueIdentifier = platform::LoadOrCreateDeviceId(dataDir);
    info.systemLanguage = platform::DetectSystemLanguage();
    info.internetReachability = DetectReachability();
    info.appVersion = std::move(appVersion);
    return info;
}

}  // namespace engine
