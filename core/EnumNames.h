#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace glumhop {

// Name tables for the game's enumerations: each enumeration specialises
// EnumTable with its values and names, so traces, tables and logs can write
// and read them by name.
template <class E>
struct EnumTable;

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
constexpr std::string_view EnumName(E e) {
    for (const auto& entry : EnumTable<E>::entries)
        if (entry.value == e) return entry.name;
    return {};
}

template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTable<E>::entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// Whether a number is one of the enumeration's listed values.
template <class E>
constexpr bool IsEnumValue(std::int64_t v) {
    for (const auto& entry : EnumTable<E>::entries)
        if (static_cast<std::int64_t>(entry.value) == v) return true;
    return false;
}

template <class E>
constexpr auto ToUnderlying(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

}  // namespace glumhop
