#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/BuildSettings.h"
#include "services/Links.h"

namespace glumhop::app {

// The settings file of the build ("glumhop-settings.json" beside the
// program): service hosts, bundle servers, the links, and the advert and
// play-games ids. Every key is optional; a missing one keeps the default
// below, which runs the game offline on its packaged tables.
struct Settings {
    BuildSettings build;
    LinkAddresses links;
    // Kept whole for the services that read them (unit ids by ADType,
    // achievement and leaderboard ids); only their shape is checked here.
    nlohmann::json adverts = nlohmann::json::object();
    nlohmann::json playGames = nlohmann::json::object();
    // The desktop's own services, read from those two sections; the command
    // line's flags win over them.
    struct DesktopServices {
        double breakSeconds = 5.0;    // adverts.breakSeconds: a rewarded break's length
        std::string adFill = "always";  // adverts.fill: always, never or N failed loads
        bool adOffline = false;         // adverts.offline
        std::string cloudFolder;        // playGames.cloudFolder (empty: the data folder's)
    } desktop;

    // The file beside the program.
    static std::filesystem::path DefaultPath();

    // Reads a settings file over the defaults. On a problem returns none with
    // one line naming the file, the key and the reason
    // ("glumhop-settings.json: links.store: 'file:///x' is not an http(s) address").
    static std::optional<Settings> Load(const std::filesystem::path& file, std::string& error);
    // As Load for the text of a file named `file`.
    static std::optional<Settings> Parse(std::string_view text, const std::string& file,
                                         std::string& error);

    // host[:port], a host being a name or an IPv4 address of letters,
    // digits, dots and dashes: nothing that could change the shape of a URL.
    static bool IsHostPort(std::string_view text);
};

}  // namespace glumhop::app
