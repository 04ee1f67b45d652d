#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/GameEvent.h"
#include "core/GameState.h"
#include "core/SharedEnums.h"

namespace glumhop {

// One declared argument of an event kind: its type and its name. An optional
// one may be left out by a raise (trailing ones only); a reader then gets T{}.
template <class T, bool IsOptional = false>
struct Arg {
    using type = T;
    static constexpr bool optional = IsOptional;
    std::string_view name;
};
template <class T>
using OptionalArg = Arg<T, true>;

// What one argument can be: the values the bus writes natively, an
// enumeration with a name table (carried as a 32-bit integer), or a record.
template <class T>
concept EventValue = std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
                     std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, bool> ||
                     std::same_as<T, std::string> ||
                     (std::is_enum_v<T>&& requires { EnumTable<T>::entries; }) ||
                     EventRecord<T>;

// The argument layout of each kind, written once: raisers, readers and the
// trace decoder all take it from here. A kind not listed carries nothing.
template <GameEventType K>
struct EventLayout {
    static constexpr std::tuple<> args{};
};

#define GLUMHOP_EVENT_LAYOUT(kind, ...)                            \
    template <>                                                    \
    struct EventLayout<GameEventType::kind> {                      \
        static constexpr auto args = std::make_tuple(__VA_ARGS__); \
    }

GLUMHOP_EVENT_LAYOUT(PlaySound, Arg<std::string>{"key"});
GLUMHOP_EVENT_LAYOUT(StopSound, Arg<std::string>{"key"});
GLUMHOP_EVENT_LAYOUT(ShowAlertMessage, Arg<std::string>{"text"});
GLUMHOP_EVENT_LAYOUT(Touched, Arg<TouchPosition>{"lane"}, Arg<float>{"x"});
GLUMHOP_EVENT_LAYOUT(IntoDeadZone_Foothold, Arg<bool>{"isSecondItem"}, Arg<bool>{"isThirdItem"},
                     Arg<std::int32_t>{"itemUniqueIndex"});
GLUMHOP_EVENT_LAYOUT(ChangeState, Arg<GameStateInfo>{"state"});
GLUMHOP_EVENT_LAYOUT(OnGroundedCharacter, Arg<std::int32_t>{"footholdNumber"});
GLUMHOP_EVENT_LAYOUT(Next_Stage, Arg<std::int32_t>{"stage"});
GLUMHOP_EVENT_LAYOUT(Centered_CharacterList, Arg<std::int32_t>{"index"});
GLUMHOP_EVENT_LAYOUT(Update_Coin, Arg<std::int32_t>{"coin"});
GLUMHOP_EVENT_LAYOUT(Update_InGame_Score, Arg<std::int32_t>{"score"});
GLUMHOP_EVENT_LAYOUT(Update_CharacterIndex, Arg<std::int32_t>{"character"});
GLUMHOP_EVENT_LAYOUT(Purchased_Character, Arg<std::int32_t>{"character"});
GLUMHOP_EVENT_LAYOUT(HittheHomingCoin, Arg<std::int32_t>{"coinIndex"});
GLUMHOP_EVENT_LAYOUT(JumpStart, Arg<float>{"targetY"});
GLUMHOP_EVENT_LAYOUT(Dead_Character, Arg<DeadType>{"cause"});
GLUMHOP_EVENT_LAYOUT(View_UI, Arg<TemplateName>{"ui"});
GLUMHOP_EVENT_LAYOUT(Close_UI, Arg<TemplateName>{"ui"});
GLUMHOP_EVENT_LAYOUT(UI_View_Complete, Arg<TemplateName>{"ui"});
GLUMHOP_EVENT_LAYOUT(UI_Hide, Arg<TemplateName>{"ui"});
GLUMHOP_EVENT_LAYOUT(Auto_Jump, Arg<bool>{"automatic"}, Arg<std::int32_t>{"rows"},
                     Arg<JumpType>{"jumpType"});
GLUMHOP_EVENT_LAYOUT(Start_HomingCoin, Arg<float>{"x"}, Arg<float>{"y"}, Arg<float>{"z"});
GLUMHOP_EVENT_LAYOUT(InGame_Pause, Arg<bool>{"paused"});
GLUMHOP_EVENT_LAYOUT(Choose_Revive, Arg<bool>{"revive"});
// Without a value the overlay hides.
GLUMHOP_EVENT_LAYOUT(LoadingUIControl, OptionalArg<bool>{"show"});
GLUMHOP_EVENT_LAYOUT(GetItem_Foothold, Arg<RespawnItemType>{"item"});

#undef GLUMHOP_EVENT_LAYOUT

namespace event_layout {

template <GameEventType K>
inline constexpr std::size_t kArity = std::tuple_size_v<decltype(EventLayout<K>::args)>;

template <GameEventType K, std::size_t I>
using DeclOf = std::remove_cvref_t<decltype(std::get<I>(EventLayout<K>::args))>;

template <GameEventType K, std::size_t I>
using TypeOf = typename DeclOf<K, I>::type;

template <GameEventType K>
constexpr std::size_t Required() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        std::size_t n = 0;
        bool optionalSeen = false;
        bool ordered = true;
        ((DeclOf<K, I>::optional ? (optionalSeen = true)
                                 : (ordered = ordered && !optionalSeen, ++n, false)),
         ...);
        return ordered ? n : static_cast<std::size_t>(-1);
    }
    (std::make_index_sequence<kArity<K>>{});
}

template <GameEventType K>
constexpr bool WellFormed() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return (EventValue<TypeOf<K, I>> && ...);
    }
    (std::make_index_sequence<kArity<K>>{}) && Required<K>() != static_cast<std::size_t>(-1);
}

// Whether a value of type A may stand for a declared argument of type D:
// enumerations, flags and records exactly; strings from anything that views
// as one; numbers only without narrowing (an int is no float).
template <class D, class A>
constexpr bool Fits() {
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_enum_v<D> || std::same_as<D, bool> || EventRecord<D>) {
        return std::same_as<V, D>;
    } else if constexpr (std::same_as<D, std::string>) {
        return !std::same_as<V, std::nullptr_t> && std::convertible_to<A, std::string_view>;
    } else if constexpr (std::is_arithmetic_v<V> && !std::same_as<V, bool>) {
        return requires(V v) {
            D{v};
        };
    } else {
        return false;
    }
}

template <GameEventType K, class Seq, class... A>
struct FitsAll : std::false_type {};
template <GameEventType K, std::size_t... I, class... A>
struct FitsAll<K, std::index_sequence<I...>, A...>
    : std::bool_constant<(Fits<TypeOf<K, I>, A>() && ...)> {};

template <class T, class A>
void WriteOne(GameEvent& ge, const A& v) {
    if constexpr (EventRecord<T>)
        ge.WriteClass(v);
    else if constexpr (std::same_as<T, std::string>)
        ge.Write(EventArg(std::string_view(v)));  // no copy of the text
    else if constexpr (std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
                       std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, bool>)
        ge.WriteValue(static_cast<T>(v));
    else
        ge.Write(EventArg(static_cast<T>(v)));
}

template <class T>
T ReadOne(GameEvent& ge) {
    if constexpr (std::same_as<T, std::int32_t>)
        return ge.ReadInt();
    else if constexpr (std::same_as<T, std::int64_t>)
        return ge.ReadLong();
    else if constexpr (std::same_as<T, float>)
        return ge.ReadFloat();
    else if constexpr (std::same_as<T, double>)
        return ge.ReadDouble();
    else if constexpr (std::same_as<T, bool>)
        return ge.ReadBool();
    else if constexpr (std::same_as<T, std::string>)
        return ge.ReadString();
    else if constexpr (std::is_enum_v<T>)
        return ge.ReadEnum<T>();
    else
        return *ge.ReadClass<T>();  // a buffer with bytes left: never empty
}

[[noreturn]] void ThrowMissing(GameEventType kind, std::string_view name);

template <GameEventType K, std::size_t I>
TypeOf<K, I> ReadAt(GameEvent& ge) {
    using D = DeclOf<K, I>;
    if (ge.Unread() == 0) [[unlikely]] {
        if constexpr (D::optional)
            return typename D::type{};
        else
            ThrowMissing(K, std::get<I>(EventLayout<K>::args).name);
    }
    return ReadOne<typename D::type>(ge);
}

}  // namespace event_layout

// A raise of kind K with these values matches its declaration: every
// required argument, in order, each of its declared type.
template <GameEventType K, class... A>
concept EventArgsFor = event_layout::WellFormed<K>() &&
                           sizeof...(A) >= event_layout::Required<K>() &&
                       sizeof...(A) <= event_layout::kArity<K>&& event_layout::FitsAll<
                                           K, std::index_sequence_for<A...>, A...>::value;

namespace event_layout {
template <GameEventType K, class Seq>
struct ValuesOf;
template <GameEventType K, std::size_t... I>
struct ValuesOf<K, std::index_sequence<I...>> {
    using type = std::tuple<TypeOf<K, I>...>;
};
}  // namespace event_layout

// The declared values of kind K, in order.
template <GameEventType K>
using EventValues =
    typename event_layout::ValuesOf<K, std::make_index_sequence<event_layout::kArity<K>>>::type;

// Whether raises of kind K carry a buffer at all.
template <GameEventType K>
inline constexpr bool kEventHasArgs = event_layout::kArity<K> > 0;

// Writes the values of a raise of kind K into its buffer, in order.
template <GameEventType K, class... A>
requires EventArgsFor<K, A...>
void WriteEventArgs(GameEvent& ge, const A&... values) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (event_layout::WriteOne<event_layout::TypeOf<K, I>>(ge, values), ...);
    }
    (std::index_sequence_for<A...>{});
}

// Reads the declared values of kind K from the start of the arguments. A
// missing optional argument reads as its default; a missing required one
// throws GameEventError naming the kind and the argument.
template <GameEventType K>
EventValues<K> ReadEventArgs(GameEvent& ge) {
    ge.Reset();
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        // Braced: the reads happen in order.
        return EventValues<K>{event_layout::ReadAt<K, I>(ge)...};
    }
    (std::make_index_sequence<event_layout::kArity<K>>{});
}

}  // namespace glumhop
