#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace glumhop {

// One raise argument, tagged by the value's type at the call site. Integers
// of other widths and enumerations are carried as "other" and converted to a
// 32-bit integer when written, which fails for values out of that range.
class EventArg {
public:
    enum class Kind { Int64, Int32, Double, Float, Bool, String, Other };

    EventArg(std::int32_t v) : kind_(Kind::Int32), i_(v) {}           // NOLINT: implicit by design
    EventArg(long v) : kind_(Kind::Int64), i_(v) {}                   // NOLINT
    EventArg(long long v) : kind_(Kind::Int64), i_(v) {}              // NOLINT
    EventArg(double v) : kind_(Kind::Double), d_(v) {}                // NOLINT
    EventArg(float v) : kind_(Kind::Float), d_(v) {}                  // NOLINT
    EventArg(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}            // NOLINT
    EventArg(const char* s) : kind_(Kind::String), s_(s ? s : "") {}  // NOLINT
    EventArg(std::string_view s) : kind_(Kind::String), s_(s) {}      // NOLINT
    EventArg(const std::string& s) : kind_(Kind::String), s_(s) {}    // NOLINT
    template <class E>
    requires std::is_enum_v<E> EventArg(E e) : kind_(Kind::Other) {  // NOLINT
        SetOther(static_cast<std::underlying_type_t<E>>(e));
    }
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> &&
             !std::is_same_v<I, std::int32_t> && !std::is_same_v<I, long> &&
             !std::is_same_v<I, long long>) EventArg(I v)
        : kind_(Kind::Other) {  // NOLINT
        SetOther(v);
    }

    Kind kind() const { return kind_; }
    std::int64_t AsInt() const { return i_; }
    double AsDouble() const { return d_; }
    std::string_view AsString() const { return s_; }
    // For "other" values: whether the value is beyond what an int64 holds.
    bool OtherOverflows() const { return otherOverflow_; }

private:
    template <class I>
    void SetOther(I v) {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
            otherOverflow_ = v > static_cast<std::uint64_t>(INT64_MAX);
            i_ = otherOverflow_ ? 0 : static_cast<std::int64_t>(v);
        } else {
            i_ = static_cast<std::int64_t>(v);
        }
    }
    Kind kind_;
    std::int64_t i_ = 0;
    double d_ = 0.0;
    std::string_view s_;
    bool otherOverflow_ = false;
};

}  // namespace glumhop
