/*
 * These tests pin down the text form, the arithmetic and the limits of the date type that the
 * record uses for its advert times. Text is parsed into a tick count plus a kind, and writing it
 * out again must give one canonical spelling. A tick is 100 nanoseconds, hence at most seven
 * fraction digits. Parsing refuses what it cannot represent, whereas arithmetic stops at the ends
 * of the range.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "data/DateTime.h"

namespace glumhop {
namespace {

TEST(UserDataDateTime, TextRoundTrips) {
    struct Case {
        const char* text;
        DateTime::Kind kind;
    };
    // The cases cover both ends of the range, a leap day, and fractions from one digit to the full
    // seven. A trailing Z gives Utc, and no suffix gives Unspecified.
    const Case cases[] = {
        {"0001-01-01T00:00:00", DateTime::Kind::Unspecified},
        {"2024-02-29T12:00:00Z", DateTime::Kind::Utc},
        {"2023-12-31T23:59:59.5Z", DateTime::Kind::Utc},
        {"2023-06-01T08:30:15.1234567", DateTime::Kind::Unspecified},
        {"2000-03-01T00:00:00.0000001Z", DateTime::Kind::Utc},
        {"9999-12-31T23:59:59.9999999Z", DateTime::Kind::Utc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = DateTime::Parse(c.text);
        // Has to be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetKind(), c.kind);
        EXPECT_EQ(t->ToString(), c.text);
    }
    EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::Parse("9999-12-31T23:59:59.9999999Z")->Ticks(), DateTime::kMaxTicks);
    // Trailing fraction zeros are accepted and dropped.
    EXPECT_EQ(DateTime::Parse("2023-06-01T08:30:15.2500000Z")->ToString(),
              "2023-06-01T08:30:15.25Z");
}

TEST(UserDataDateTime, AnOffsetIsConvertedToUtc) {
    EXPECT_EQ(DateTime::Parse("2024-01-01T09:00:00+09:00")->ToString(), "2024-01-01T00:00:00Z");
    // Going west adds time: 20:30 + 5:30 = 26:00, which carries into the next day, month and year.
    EXPECT_EQ(DateTime::Parse("2023-12-31T20:30:00-05:30")->ToString(), "2024-01-01T02:00:00Z");
    EXPECT_EQ(DateTime::Parse("2024-01-01T00:00:00+00:00")->GetKind(), DateTime::Kind::Utc);
}

TEST(UserDataDateTime, MalformedOrOutOfRangeTextIsRejected) {
    // Nothing is repaired: hour 24 does not roll over, an eighth fraction digit is not rounded
    // away, and spaces are not trimmed. The last two entries are well formed but leave the range
    // once the offset is applied; 23:00 at -05:00 would fall in year 10000.
    const char* bad[] = {
        "",
        "2023-02-29T00:00:00",  // not a leap year
        "1900-02-29T00:00:00",  // century, not a leap year
        "2023-13-01T00:00:00",
        "2023-00-10T00:00:00",
        "2023-04-31T00:00:00",
        "0000-01-01T00:00:00",
        "2023-01-01T24:00:00",
        "2023-01-01T12:60:00",
        "2023-01-01T12:00:60",
        "2023-01-01T12:00:00.",
        "2023-01-01T12:00:00.12345678",
        "2023-1-01T00:00:00",
        "2023-01-01 00:00:00",
        " 2023-01-01T00:00:00",
        "2023-01-01T00:00:00z",
        "2023-01-01T00:00:00Zx",
        "2023-01-01T00:00:00+15:00",
        "2023-01-01T00:00:00+0900",
        "2023-01-01T00:00",
        "0001-01-01T00:00:00+01:00",  // before the first representable moment
        "9999-12-31T23:00:00-05:00",  // after the last
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(UserDataDateTime, ClockTimesArithmeticAndLimits) {
    using namespace std::chrono;
    const auto epoch = DateTime::FromTimePoint(system_clock::time_point{});
    EXPECT_EQ(epoch.ToString(), "1970-01-01T00:00:00Z");
    const auto tp = sys_days{2024y / 5 / 1} + hours(12) + milliseconds(250);
    const auto t = DateTime::FromTimePoint(time_point_cast<system_clock::duration>(tp));
    EXPECT_EQ(t.ToString(), "2024-05-01T12:00:00.25Z");

    const DateTime later = t.AddMinutes(30).AddSeconds(-1);
    EXPECT_EQ(later.ToString(), "2024-05-01T12:29:59.25Z");
    // 30 minutes less one second is 1800 - 1 = 1799.
    EXPECT_EQ(later.WholeSecondsSince(t), 1799);
    EXPECT_EQ(t.AddTicks(-1).WholeSecondsSince(t), 0);  // fractions drop toward zero
    EXPECT_LT(t, later);

    EXPECT_EQ(DateTime::MinValue().AddSeconds(-5), DateTime::MinValue());
    // The minutes must be clamped before or while they are scaled to ticks, because that product
    // overflows 64 bits.
    EXPECT_EQ(t.AddMinutes(INT64_MAX).Ticks(), DateTime::kMaxTicks);
}

}  // namespace
}  // namespace glumhop
