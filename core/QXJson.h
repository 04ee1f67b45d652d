#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace glumhop {

// One named member of a record for QXJson.
template <class T, class M>
struct JsonMember {
    std::string_view name;
    M T::*ptr;
};

// Records that travel through QXJson specialise this with their members:
//   template <> struct JsonFields<VersionInfo> {
//       static constexpr auto fields = std::make_tuple(
//           JsonMember<VersionInfo, int>{"version", &VersionInfo::version}, ...);
//   };
template <class T>
struct JsonFields;

template <class T>
concept JsonRecord = requires {
    JsonFields<T>::fields;
};

// The tolerant JSON codec for documents from outside (the version check): a
// member that is missing or of the wrong type is skipped and the rest of the
// document still read; a document that is not JSON at all gives a default
// record.
class QXJson {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;

    template <JsonRecord T>
    static std::string Encode(const T& p_Object) {
        return ToJson(p_Object).dump();
    }

    template <JsonRecord T>
    static T Decode(std::string_view p_Value) {
        return TryDecode<T>(p_Value).value_or(T{});
    }

    // As Decode, but nullopt when the text is not a JSON object at all.
    template <JsonRecord T>
    static std::optional<T> TryDecode(std::string_view p_Value) {
        auto doc = Parse(p_Value);
        if (!doc || !doc->is_object()) return std::nullopt;
        T out{};
        FromJson(*doc, out);
        return out;
    }

    // The parsed document, or nullopt when it is too large, too deep or not JSON.
    static std::optional<nlohmann::json> Parse(std::string_view text);

    template <class M>
    static nlohmann::json ToJson(const M& v) {
        if constexpr (JsonRecord<M>) {
            nlohmann::json j = nlohmann::json::object();
            std::apply(
                [&](const auto&... m) { ((j[std::string(m.name)] = ToJson(v.*(m.ptr))), ...); },
                JsonFields<M>::fields);
            return j;
        } else if constexpr (IsVector<M>::value) {
            nlohmann::json j = nlohmann::json::array();
            for (const auto& e : v) j.push_back(ToJson(e));
            return j;
        } else if constexpr (std::is_floating_point_v<M>) {
            // JSON has no NaN or infinity; nlohmann would write null, which
            // the reader skips. The nearest finite number is written instead.
            if (std::isnan(v)) return nlohmann::json(M{});
            return nlohmann::json(
                std::clamp(v, std::numeric_limits<M>::lowest(), std::numeric_limits<M>::max()));
        } else {
            return nlohmann::json(v);
        }
    }

    // Reads a value of type M; false (and `out` untouched) when the JSON
    // value has another type.
    template <class M>
    static bool FromJson(const nlohmann::json& j, M& out) {
        if constexpr (JsonRecord<M>) {
            if (!j.is_object()) return false;
            std::apply(
                [&](const auto&... m) {
                    (([&] {
                         const std::string key(m.name);
                         if (j.contains(key)) FromJson(j.at(key), out.*(m.ptr));
                     }()),
                     ...);
                },
                JsonFields<M>::fields);
            return true;
        } else if constexpr (IsVector<M>::value) {
            if (!j.is_array()) return false;
            M items;
            for (const auto& e : j) {
                typename M::value_type item{};
                if (FromJson(e, item)) items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        } else if constexpr (std::is_same_v<M, bool>) {
            if (!j.is_boolean()) return false;
            out = j.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<M>) {
            return ReadInteger(j, out);
        } else if constexpr (std::is_floating_point_v<M>) {
            if (!j.is_number()) return false;
            // Past the type's range the value would be infinity: an error in
            // that member, like an integer out of range.
            const double v = j.get<double>();
            if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<M>::max()))) return false;
            out = static_cast<M>(v);
            return true;
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (!j.is_string()) return false;
            out = j.get<std::string>();
            return true;
        } else {
            static_assert(sizeof(M) == 0, "type not supported by QXJson");
        }
    }

private:
    // A number written as text ("600") reads as that number; anything else
    // in the text is an error in that member.
    template <class I>
    static bool ReadIntegerText(const std::string& text, I& out) {
        I v{};
        const char* first = text.data();
        const char* last = first + text.size();
        auto [end, ec] = std::from_chars(first, last, v);
        if (ec != std::errc{} || end != last || text.empty()) return false;
        out = v;
        return true;
    }

    template <class V>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    template <class I>
    static bool ReadInteger(const nlohmann::json& j, I& out) {
        long double v;
        if (j.is_number_integer())
            v = j.is_number_unsigned() ? static_cast<long double>(j.get<std::uint64_t>())
                                       : static_cast<long double>(j.get<std::int64_t>());
        else if (j.is_number_float())
            v = static_cast<long double>(j.get<double>());
        else if (j.is_string())
            return ReadIntegerText(j.get_ref<const std::string&>(), out);
        else
            return false;
        // A fraction or a value out of range is an error in that member. The
        // range test comes first (and fails NaN) so no cast below overflows.
        if (!(v >= static_cast<long double>(std::numeric_limits<I>::min()) &&
              v <= static_cast<long double>(std::numeric_limits<I>::max())))
            return false;
        if (std::trunc(v) != v) return false;
        out = static_cast<I>(v);
        return true;
    }
};

}  // namespace glumhop
