#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glumhop {

// A calendar date and time counted in 100-nanosecond ticks from
// 0001-01-01T00:00:00, with a kind telling how the ticks are meant. The
// stored record keeps its times in this form and as ISO 8601 text.
class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01T00:00:00
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside the representable range are clamped to it.
    DateTime(std::int64_t ticks, Kind kind);
    // Nullopt for a field out of range (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute,
                                             int second, std::int64_t fractionTicks = 0,
                                             Kind kind = Kind::Unspecified);

    // The earliest representable time; the record uses it for "never".
    static DateTime MinValue() { return DateTime(); }
    static DateTime FromTimePoint(std::chrono::system_clock::time_point tp);

    std::int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }
    bool IsMinValue() const { return ticks_ == 0; }

    // Results beyond the representable range stop at its ends.
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddMinutes(std::int64_t minutes) const;
    DateTime AddTicks(std::int64_t ticks) const;

    // Seconds from `earlier` to this time, fractions dropped toward zero.
    std::int64_t WholeSecondsSince(const DateTime& earlier) const;

    // Compared by ticks alone: a time read back without its kind still
    // names the same moment for the record's purposes.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // "yyyy-MM-ddTHH:mm:ss", then "." and up to seven fraction digits without
    // trailing zeros when there is a fraction, then "Z" for Utc.
    std::string ToString() const;
    // The same forms; an explicit "+HH:MM" / "-HH:MM" offset is converted to
    // Utc. Anything else gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};

}  // namespace glumhop
