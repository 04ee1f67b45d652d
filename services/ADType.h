#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace glumhop {

// The rewarded-advert placements; each has its own advert unit.
enum class ADType : std::int32_t {
    InGame = 0,
    Currency = 1,
    GameOver = 2,
    Quest = 3,
    Shop = 4,
};

template <>
struct EnumTable<ADType> {
    static constexpr EnumEntry<ADType> entries[] = {
        {ADType::InGame, "InGame"},     {ADType::Currency, "Currency"},
        {ADType::GameOver, "GameOver"}, {ADType::Quest, "Quest"},
        {ADType::Shop, "Shop"},
    };
};

}  // namespace glumhop
