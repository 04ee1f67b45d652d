/*
 * Converts between a tick count and Gregorian calendar fields or ISO 8601 text. Out-of-range input
 * is handled in two ways: FromParts and Parse refuse it with nullopt, while the constructor and
 * the Add methods stop at the ends of the calendar. Arithmetic therefore saturates in 64 bits
 * first and leaves the final clamp to the constructor. Parse checks the layout, leaves the field
 * ranges to FromParts, and then applies any offset. ToString writes no suffix for Local, so such a
 * time reads back as Unspecified.
 */
#include "data/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace glumhop {
namespace {

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;

bool IsLeap(int y) {
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the array; FromParts checks it before calling.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to the first of the given month.
std::int64_t DaysBefore(int y, int m) {
    // Counts leap days in the completed years only. For January 1970, 1969 * 365 + 492 - 19 + 4 =
    // 719162 days, which times kTicksPerDay is kUnixEpochTicks.
    const std::int64_t py = y - 1;
    std::int64_t days = py * 365 + py / 4 - py / 100 + py / 400;
    for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
    return days;
}

std::int64_t Clamp(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

// Adds without wrapping; the caller clamps to the calendar range.
std::int64_t SatAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return r;
}

std::int64_t SatMul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // An overflowing product has no zero factor, so differing signs mean it went below the
    // minimum.
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    return r;
}

// Accepts exactly n ASCII digits, with no sign or space, and leaves out untouched on failure.
bool Digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, Kind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, std::int64_t fractionTicks, Kind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return std::nullopt;
    // The day is 1-based, hence the minus one: 0001-01-01 gives 0 days.
    const std::int64_t days = DaysBefore(year, month) + day - 1;
    const std::int64_t secs = std::int64_t{hour} * 3600 + minute * 60 + second;
    return DateTime(days * kTicksPerDay + secs * kTicksPerSecond + fractionTicks, kind);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point tp) {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Rounds down rather than toward zero, so times before 1970 go to the earlier tick as later
    // ones do: 150 ns before the epoch becomes -2 ticks, not -1.
    const auto since = std::chrono::floor<Tick>(tp.time_since_epoch()).count();
    return DateTime(SatAdd(kUnixEpochTicks, since), Kind::Utc);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // One tick before MinValue sums to -1, which the constructor clamps to 0. The kind is carried
    // over.
    return DateTime(SatAdd(ticks_, ticks), kind_);
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    return AddTicks(SatMul(seconds, kTicksPerSecond));
}

DateTime DateTime::AddMinutes(std::int64_t minutes) const {
    return AddTicks(SatMul(minutes, kTicksPerMinute));
}

std::int64_t DateTime::WholeSecondsSince(const DateTime& earlier) const {
    // Both counts lie in 0 to kMaxTicks, so the difference cannot overflow. It is negative when
    // `earlier` is in fact later, and kinds are not compared.
    return (ticks_ - earlier.ticks_) / kTicksPerSecond;
}

std::string DateTime::ToString() const {
    std::int64_t days = ticks_ / kTicksPerDay;
    const std::int64_t inDay = ticks_ % kTicksPerDay;
    int year = 1;
    // Whole 400-year cycles first, then year by year within one.
    constexpr std::int64_t kDaysPer400 = 146'097;
    // Each cycle has the same number of days and starts on a year of the form 400k + 1, so the
    // leap pattern in the loop below still fits.
    year += static_cast<int>(days / kDaysPer400) * 400;
    days %= kDaysPer400;
    while (days >= (IsLeap(year) ? 366 : 365)) {
        days -= IsLeap(year) ? 366 : 365;
        ++year;
    }
    int month = 1;
    // Here days is zero-based within the year. In a common year day 59 loses 31 and then 28,
    // leaving 0 in month 3, printed as 1 March.
    while (days >= DaysInMonth(year, month)) {
        days -= DaysInMonth(year, month);
        ++month;
    }
    const std::int64_t secs = inDay / kTicksPerSecond;
    const std::int64_t fraction = inDay % kTicksPerSecond;
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, days + 1,
                                  secs / 3600, secs / 60 % 60, secs % 60);
    if (fraction != 0) {
        // Padding to seven digits keeps the leading zeros: 50000 ticks become "0050000" and then
        // "005". The trimming stops because the fraction is not zero.
        std::string f = fmt::format("{:07}", fraction);
        while (f.back() == '0') f.pop_back();
        out += '.';
        out += f;
    }
    if (kind_ == Kind::Utc) out += 'Z';
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    int year, month, day, hour, minute, second;
    // The length test comes before the first direct index, so the fixed positions up to 18 are all
    // inside the text.
    if (!Digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, month) ||
        s[7] != '-' || !Digits(s, 8, 2, day) || s[10] != 'T' || !Digits(s, 11, 2, hour) ||
        s[13] != ':' || !Digits(s, 14, 2, minute) || s[16] != ':' || !Digits(s, 17, 2, second))
        return std::nullopt;
    std::size_t pos = 19;
    std::int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        std::size_t n = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // An eighth digit is finer than a tick, so the text is refused rather than rounded.
            if (++n > 7) return std::nullopt;
            fraction = fraction * 10 + (s[pos] - '0');
            ++pos;
        }
        if (n == 0) return std::nullopt;
        // Scales the digits read up to ticks: ".25" gives 25 with n = 2, and five more factors of
        // ten make 2500000.
        for (; n < 7; ++n) fraction *= 10;
    }
    Kind kind = Kind::Unspecified;
    std::int64_t offsetTicks = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        kind = Kind::Utc;
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const bool negative = s[pos] == '-';
        int oh, om;
        // The colon's position is bounds-checked before it is read. Offsets are accepted up to
        // 14:00 in either direction.
        if (!Digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
            !Digits(s, pos + 4, 2, om) || oh > 14 || om > 59 || (oh == 14 && om != 0))
            return std::nullopt;
        offsetTicks = (std::int64_t{oh} * 60 + om) * kTicksPerMinute * (negative ? -1 : 1);
        kind = Kind::Utc;
        pos += 6;
    }
    // Anything left over after the suffix makes the whole text invalid.
    if (pos != s.size()) return std::nullopt;
    auto local = FromParts(year, month, day, hour, minute, second, fraction, kind);
    if (!local) return std::nullopt;
    if (offsetTicks == 0) return local;
    // An offset is local time minus UTC, so it is subtracted: 09:00 at +09:00 is 00:00 UTC. Plain
    // ticks are used because AddTicks would clamp and hide a result out of range.
    const std::int64_t utc = local->Ticks() - offsetTicks;
    // The offset must not carry the moment outside the calendar.
    if (utc < 0 || utc > kMaxTicks) return std::nullopt;
    return DateTime(utc, Kind::Utc);
}

}  // namespace glumhop
