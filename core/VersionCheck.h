#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/QXJson.h"

namespace glumhop {

// The version-check document from the check service. Every member may be
// missing; it is read with the tolerant codec.
struct VersionCheck {
    std::string Ad_Frequency;  // "[[runs, interval], ...]"; read, not used
    std::string Target_Url;    // the link the shop opens for link characters
    int Shop_Ad_Time = 0;      // seconds between rewarded coin offers

    // Null for an empty or unreadable text.
    static std::optional<VersionCheck> Read(std::string_view jsonText);
};

template <>
struct JsonFields<VersionCheck> {
    static constexpr auto fields = std::make_tuple(
        JsonMember<VersionCheck, std::string>{"Ad_Frequency", &VersionCheck::Ad_Frequency},
        JsonMember<VersionCheck, std::string>{"Target_Url", &VersionCheck::Target_Url},
        JsonMember<VersionCheck, int>{"Shop_Ad_Time", &VersionCheck::Shop_Ad_Time});
};

inline std::optional<VersionCheck> VersionCheck::Read(std::string_view jsonText) {
    if (jsonText.empty()) return std::nullopt;
    return QXJson::TryDecode<VersionCheck>(jsonText);
}

}  // namespace glumhop
