/*
 * Parses outside text under a size and a nesting limit, logging a warning and returning nullopt on
 * failure. Size is checked first, so oversized text is never parsed.
 */
#include "core/QXJson.h"

#include <spdlog/spdlog.h>

namespace glumhop {
namespace {
struct TooDeep {};
}  // namespace

std::optional<nlohmann::json> QXJson::Parse(std::string_view text) {
    if (text.size() > kMaxBytes) {
        spdlog::warn("JSON document of {} bytes is over the {} byte limit", text.size(), kMaxBytes);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end(),
                                     [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                                         // Throwing stops the parse at once; returning false would
                                         // only discard the value and read on.
                                         if (depth > kMaxDepth) throw TooDeep{};
                                         return true;
                                     });
    } catch (const TooDeep&) {
        spdlog::warn("JSON document nests deeper than {} levels", kMaxDepth);
    } catch (const nlohmann::json::exception& e) {
        spdlog::warn("JSON document does not parse: {}", e.what());
    }
    return std::nullopt;
}

}  // namespace glumhop
