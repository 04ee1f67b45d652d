/*
 * Defines the enums used in the table rows and, for each, an EnumTable specialisation that pairs
 * its values with their names as text. The numbers are written out and have a fixed 32-bit type,
 * so they stay put when enumerators are reordered. The compiler does not compare an enum with its
 * table: a new enumerator needs an entry in both, or code that goes by the table will not know it.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"
#include "core/SharedEnums.h"

namespace glumhop {

// How a constant's text is read.
enum class ValueType : std::int32_t {
    // The type must match exactly on lookup: an int constant asked for as a float gives the
    // caller's default, not a converted value.
    TYPE_INT = 0,
    TYPE_FLOAT = 1,
    TYPE_STRING = 2,
};

template <>
struct EnumTable<ValueType> {
    // A static constexpr member is implicitly inline, so several source files can include this
    // header without clashing definitions.
    static constexpr EnumEntry<ValueType> entries[] = {
        {ValueType::TYPE_INT, "TYPE_INT"},
        {ValueType::TYPE_FLOAT, "TYPE_FLOAT"},
        {ValueType::TYPE_STRING, "TYPE_STRING"},
    };
};

// A foothold's kind; 0-5 are ordinary planks.
enum class Property : std::int32_t {
    // Lies outside the run of kinds from 0 up, so a value used as an index has to be checked for
    // it first. It has a name entry like the others.
    Invalid = -1,
    plate_wood1 = 0,
    plate_wood2 = 1,
    plate_wood3 = 2,
    plate_wood4 = 3,
    plate_wood5 = 4,
    plate_wood6 = 5,
    plate_thorn = 6,
    plate_brokenwood = 7,
    plate_fire = 8,
    plate_sign = 9,
    plate_sticky = 10,
    plate_trampoline = 11,
    plate_spring = 12,
};

template <>
struct EnumTable<Property> {
    static constexpr EnumEntry<Property> entries[] = {
        {Property::Invalid, "Invalid"},
        {Property::plate_wood1, "plate_wood1"},
        {Property::plate_wood2, "plate_wood2"},
        {Property::plate_wood3, "plate_wood3"},
        {Property::plate_wood4, "plate_wood4"},
        {Property::plate_wood5, "plate_wood5"},
        {Property::plate_wood6, "plate_wood6"},
        {Property::plate_thorn, "plate_thorn"},
        {Property::plate_brokenwood, "plate_brokenwood"},
        {Property::plate_fire, "plate_fire"},
        {Property::plate_sign, "plate_sign"},
        {Property::plate_sticky, "plate_sticky"},
        {Property::plate_trampoline, "plate_trampoline"},
        {Property::plate_spring, "plate_spring"},
    };
};

// A foothold's lane, as the tables number them (left, right, centre).
enum class SpawnPosition : std::int32_t {
    // The numbers do not run across the field: the centre is 2, so sorting or comparing lanes by
    // value does not order them from left to right.
    LEFT = 0,
    RIGHT = 1,
    CENTER = 2,
};

template <>
struct EnumTable<SpawnPosition> {
    static constexpr EnumEntry<SpawnPosition> entries[] = {
        {SpawnPosition::LEFT, "LEFT"},
        {SpawnPosition::RIGHT, "RIGHT"},
        {SpawnPosition::CENTER, "CENTER"},
    };
};

// Copied into a row's direction list; no foothold moves.
enum class Direction : std::int32_t {
    // Not interchangeable with SpawnPosition by cast: the lane LEFT (0) would become NONE, and
    // CENTER (2) would become LEFT.
    NONE = 0,
    RIGHT = 1,
    LEFT = 2,
};

template <>
struct EnumTable<Direction> {
    static constexpr EnumEntry<Direction> entries[] = {
        {Direction::NONE, "NONE"},
        {Direction::RIGHT, "RIGHT"},
        {Direction::LEFT, "LEFT"},
    };
};

// How a character is obtained.
enum class CharacterPurchaseType : std::int32_t {
    // The value 2 is not used, so the numbers are no dense index: an array indexed by them needs
    // five slots for four kinds.
    FREE = 0,
    COIN = 1,
    ADS = 3,
    GACHA = 4,
};

template <>
struct EnumTable<CharacterPurchaseType> {
    static constexpr EnumEntry<CharacterPurchaseType> entries[] = {
        {CharacterPurchaseType::FREE, "FREE"},
        {CharacterPurchaseType::COIN, "COIN"},
        {CharacterPurchaseType::ADS, "ADS"},
        {CharacterPurchaseType::GACHA, "GACHA"},
    };
};

// What an achievement row feeds.
enum class GroupType : std::int32_t {
    LEADERBOARD = 0,
    ACHIEVEMENT = 1,
};

template <>
struct EnumTable<GroupType> {
    static constexpr EnumEntry<GroupType> entries[] = {
        {GroupType::LEADERBOARD, "LEADERBOARD"},
        {GroupType::ACHIEVEMENT, "ACHIEVEMENT"},
    };
};

// What completing a quest gives.
enum class QuestRewardType : std::int32_t {
    // Numbered differently from GachaRewardType, where coins are 1 and characters 2; convert
    // between them by case, not by cast.
    COIN = 0,
    CHARACTER = 1,
    ITEM = 2,
};

template <>
struct EnumTable<QuestRewardType> {
    static constexpr EnumEntry<QuestRewardType> entries[] = {
        {QuestRewardType::COIN, "COIN"},
        {QuestRewardType::CHARACTER, "CHARACTER"},
        {QuestRewardType::ITEM, "ITEM"},
    };
};

// What a boost item does in a run.
enum class BoostType : std::int32_t {
    // Starts at 1, so a zero-initialised BoostType matches no enumerator and has no name entry.
    JETPACK = 1,
    BONUS_LIFE = 2,
    TROPHY = 3,
    WALLET = 4,
    MAGNET = 5,
};

template <>
struct EnumTable<BoostType> {
    static constexpr EnumEntry<BoostType> entries[] = {
        {BoostType::JETPACK, "JETPACK"},
        {BoostType::BONUS_LIFE, "BONUS_LIFE"},
        {BoostType::TROPHY, "TROPHY"},
        {BoostType::WALLET, "WALLET"},
        {BoostType::MAGNET, "MAGNET"},
    };
};

// How a coin offer is paid for.
enum class PurchaseType : std::int32_t {
    // The same name has the value 3 in CharacterPurchaseType, so a number read for one enum means
    // nothing in the other.
    ADS = 0,
};

template <>
struct EnumTable<PurchaseType> {
    static constexpr EnumEntry<PurchaseType> entries[] = {
        {PurchaseType::ADS, "ADS"},
    };
};

// A reward-chest outcome's kind.
enum class GachaRewardType : std::int32_t {
    BOOST = 0,
    COIN = 1,
    CHAR = 2,
};

template <>
struct EnumTable<GachaRewardType> {
    static constexpr EnumEntry<GachaRewardType> entries[] = {
        {GachaRewardType::BOOST, "BOOST"},
        {GachaRewardType::COIN, "COIN"},
        {GachaRewardType::CHAR, "CHAR"},
    };
};

}  // namespace glumhop
