#include "core/EventTrace.h"

#include <charconv>
#include <string_view>

#include "core/GameState.h"
#include "core/SharedEnums.h"

namespace glumhop {
namespace {

enum class Arg { Int, Float, Bool, String, State, Touch, Dead, Template, Jump, Respawn };

// The jump kinds and pickups as they travel in Auto_Jump and GetItem_Foothold.
constexpr std::string_view kJumpTypes[] = {"Normal", "Jetpack", "Spring", "Trampoline"};
constexpr std::string_view kRespawnTypes[] = {"NONE", "COIN", "JETPACK", "MAGNET"};

std::vector<Arg> Schema(GameEventType t) {
    using G = GameEventType;
    switch (t) {
        case G::PlaySound:
        case G::StopSound:
        case G::ShowAlertMessage:
            return {Arg::String};
        case G::Touched:
            return {Arg::Touch, Arg::Float};
        case G::IntoDeadZone_Foothold:
            return {Arg::Bool, Arg::Bool, Arg::Int};
        case G::ChangeState:
            return {Arg::State};
        case G::OnGroundedCharacter:
        case G::Next_Stage:
        case G::Centered_CharacterList:
        case G::Update_Coin:
        case G::Update_InGame_Score:
        case G::Update_CharacterIndex:
        case G::Purchased_Character:
        case G::HittheHomingCoin:
            return {Arg::Int};
        case G::JumpStart:
            return {Arg::Float};
        case G::Dead_Character:
            return {Arg::Dead};
        case G::View_UI:
        case G::Close_UI:
        case G::UI_View_Complete:
        case G::UI_Hide:
            return {Arg::Template};
        case G::Auto_Jump:
            return {Arg::Bool, Arg::Int, Arg::Jump};
        case G::Start_HomingCoin:
            return {Arg::Float, Arg::Float, Arg::Float};
        case G::InGame_Pause:
        case G::Choose_Revive:
        case G::LoadingUIControl:
            return {Arg::Bool};
        case G::GetItem_Foothold:
            return {Arg::Respawn};
        default:
            return {};
    }
}

// Floats print as their shortest decimal form (0.4, not 0.4000000059604645).
nlohmann::ordered_json FloatJson(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc{}) return static_cast<double>(f);
    double d = 0.0;
    std::from_chars(buf, end, d);
    return d;
}

template <class E>
nlohmann::ordered_json EnumJson(std::int32_t v) {
    std::string_view name = EnumName(static_cast<E>(v));
    return name.empty() ? nlohmann::ordered_json(v) : nlohmann::ordered_json(std::string(name));
}

template <std::size_t N>
nlohmann::ordered_json NamedJson(const std::string_view (&names)[N], std::int32_t v) {
    return v >= 0 && static_cast<std::size_t>(v) < N ? nlohmann::ordered_json(std::string(names[v]))
                                                     : nlohmann::ordered_json(v);
}

}  // namespace

nlohmann::ordered_json DecodeEventArgs(const GameEvent& ge) {
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
    ByteReader r(ge.Bytes());
    for (Arg a : Schema(ge.event_type)) {
        switch (a) {
            case Arg::Int:
                args.push_back(r.GetI32());
                break;
            case Arg::Float:
                args.push_back(FloatJson(r.GetF32()));
                break;
            case Arg::Bool:
                args.push_back(r.GetBool());
                break;
            case Arg::String:
                args.push_back(r.GetString());
                break;
            case Arg::State: {
                r.GetI32();  // the record's length
                const GameStateInfo info = GameStateInfo::Deserialize(r);
                args.push_back(EnumJson<GameState>(static_cast<std::int32_t>(info.beforeState)));
                args.push_back(EnumJson<GameState>(static_cast<std::int32_t>(info.currentState)));
                break;
            }
            case Arg::Touch:
                args.push_back(EnumJson<TouchPosition>(r.GetI32()));
                break;
            case Arg::Dead:
                args.push_back(EnumJson<DeadType>(r.GetI32()));
                break;
            case Arg::Template:
                args.push_back(EnumJson<TemplateName>(r.GetI32()));
                break;
            case Arg::Jump:
                args.push_back(NamedJson(kJumpTypes, r.GetI32()));
                break;
            case Arg::Respawn:
                args.push_back(NamedJson(kRespawnTypes, r.GetI32()));
                break;
        }
    }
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
