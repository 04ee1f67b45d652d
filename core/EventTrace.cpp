#include "core/EventTrace.h"

#include <array>
#include <charconv>
#include <concepts>
#include <string_view>

#include "core/GameEventLayout.h"

namespace glumhop {
namespace {

using Json = nlohmann::ordered_json;

// Floats print as their shortest decimal form (0.4, not 0.4000000059604645).
Json FloatJson(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc{}) return static_cast<double>(f);
    double d = 0.0;
    std::from_chars(buf, end, d);
    return d;
}

// Enumerations by name; a value without one as its number.
template <class E>
Json EnumJson(E e) {
    std::string_view name = EnumName(e);
    return name.empty() ? Json(static_cast<std::int32_t>(e)) : Json(std::string(name));
}

// A record's fields, flattened into the argument list.
void AppendRecord(const GameStateInfo& info, Json& out) {
    out.push_back(EnumJson(info.beforeState));
    out.push_back(EnumJson(info.currentState));
}

template <class T>
void AppendValue(ByteReader& r, Json& out) {
    if constexpr (std::same_as<T, std::int32_t>) {
        out.push_back(r.GetI32());
    } else if constexpr (std::same_as<T, std::int64_t>) {
        out.push_back(r.GetI64());
    } else if constexpr (std::same_as<T, float>) {
        out.push_back(FloatJson(r.GetF32()));
    } else if constexpr (std::same_as<T, double>) {
        out.push_back(r.GetF64());
    } else if constexpr (std::same_as<T, bool>) {
        out.push_back(r.GetBool());
    } else if constexpr (std::same_as<T, std::string>) {
        out.push_back(r.GetString());
    } else if constexpr (std::is_enum_v<T>) {
        out.push_back(EnumJson(static_cast<T>(r.GetI32())));
    } else {
        r.GetI32();  // the record's length
        AppendRecord(T::Deserialize(r), out);
    }
}

// Decodes one kind's arguments as its declaration lays them out; a left-out
// optional argument ends the list.
template <GameEventType K, std::size_t J>
bool DecodeArg(ByteReader& r, Json& out) {
    using D = event_layout::DeclOf<K, J>;
    if (D::optional && r.Remaining() == 0) return false;
    AppendValue<typename D::type>(r, out);
    return true;
}

template <GameEventType K, std::size_t... J>
void DecodeArgs([[maybe_unused]] ByteReader& r, [[maybe_unused]] Json& out,
                std::index_sequence<J...>) {
    static_cast<void>((DecodeArg<K, J>(r, out) && ...));
}

// Decodes one kind's arguments as its declaration lays them out; a left-out
// optional argument ends the list.
template <GameEventType K>
void DecodeKind(ByteReader& r, Json& out) {
    static_assert(event_layout::WellFormed<K>(), "an argument type the bus cannot carry");
    DecodeArgs<K>(r, out, std::make_index_sequence<event_layout::kArity<K>>{});
}

using Decoder = void (*)(ByteReader&, Json&);

template <std::size_t... I>
constexpr std::array<Decoder, sizeof...(I)> MakeDecoders(std::index_sequence<I...>) {
    return {&DecodeKind<static_cast<GameEventType>(I)>...};
}

constexpr auto kDecoders = MakeDecoders(std::make_index_sequence<kGameEventTypeSlots>{});

}  // namespace

nlohmann::ordered_json DecodeEventArgs(const GameEvent& ge) {
    Json args = Json::array();
    const int kind = static_cast<int>(ge.event_type);
    if (kind < 0 || kind >= kGameEventTypeSlots) return args;
    ByteReader r(ge.Bytes());
    kDecoders[static_cast<std::size_t>(kind)](r, args);
    return args;
}

nlohmann::ordered_json TraceRecord(std::uint64_t frame, const GameEvent& ge) {
    nlohmann::ordered_json rec = nlohmann::ordered_json::object();
    rec["frame"] = frame;
    std::string_view name = EnumName(ge.event_type);
    rec["event"] =
        name.empty() ? std::to_string(static_cast<int>(ge.event_type)) : std::string(name);
    try {
        rec["args"] = DecodeEventArgs(ge);
    } catch (const ByteReadError& e) {
        // A raiser wrote less than its kind carries: keep the line, say why.
        rec["args"] = nlohmann::ordered_json::array();
        rec["error"] = e.what();
    }
    return rec;
}

}  // namespace glumhop
