#pragma once

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <exception>
#include <string_view>

#include "engine/Vec3.h"

namespace glumhop {

// The game's logging facade, forwarding to the host's log (spdlog: stderr
// and the log file in the data folder). Nothing logged reaches the player.
class Debug {
public:
    static void Log(std::string_view message) { spdlog::info("{}", message); }
    static void LogWarning(std::string_view message) { spdlog::warn("{}", message); }
    static void LogError(std::string_view message) { spdlog::error("{}", message); }
    template <class... A>
    static void LogFormat(fmt::format_string<A...> f, A&&... a) {
        spdlog::info("{}", fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogWarningFormat(fmt::format_string<A...> f, A&&... a) {
        spdlog::warn("{}", fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogErrorFormat(fmt::format_string<A...> f, A&&... a) {
        spdlog::error("{}", fmt::format(f, std::forward<A>(a)...));
    }
    static void LogException(const std::exception& e) { spdlog::error("exception: {}", e.what()); }
    // A break point for a debugger; only logs here.
    static void Break() { spdlog::debug("Debug.Break"); }
    // Debug lines are drawn by nothing in a build; kept so calls compile.
    static void DrawLine(const engine::Vec3&, const engine::Vec3&) {}
    static void DrawRay(const engine::Vec3&, const engine::Vec3&) {}
#ifdef NDEBUG
    static constexpr bool isDebugBuild = false;
#else
    static constexpr bool isDebugBuild = true;
#endif
    // Throws when the condition is false.
    static void Assert(bool condition);
    // The form with a message does nothing, as the game has always had it.
    static void Assert(bool, std::string_view) {}
};

}  // namespace glumhop
