// The per-kind declarations: what a raise may pass, what a reader gets back
// (also when arguments are missing) and what the trace prints.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "support/BusTestSupport.h"
#include "core/EventTrace.h"
#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "engine/Component.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "support/LogWatch.h"

namespace glumhop {
namespace {

using G = GameEventType;
using test::AddProbe;
using test::RaiseBare;
using test::RaiseRaw;

// Whether `QXUtil::Send<K>(values...)` compiles. A wrong raise must not: if
// the declarations stopped being checked, these assertions fail the build.
template <G K, class... A>
concept Raisable = requires(const A&... a) {
    // This is false only when Send's own declaration turns the arguments down. An error raised
    // inside its body would break the build instead of giving false, so the checks on argument
    // types have to stay in the constraints.
    QXUtil::Send<K>(a...);
};

// The accepted cases matter as much as the refused ones: if Send accepted nothing at all, every
// negated assertion here would still hold.
static_assert(Raisable<G::Touched, TouchPosition, float>);
static_assert(!Raisable<G::Touched, TouchPosition>, "a required argument left out");
static_assert(!Raisable<G::Touched, TouchPosition, float, float>, "one argument too many");
// Arguments are judged by type and not by value, so even an int holding 0 is refused where a float
// is declared.
static_assert(!Raisable<G::Touched, TouchPosition, int>, "an int is no float");
static_assert(!Raisable<G::Touched, TouchPosition, double>, "a double narrows");
static_assert(!Raisable<G::Touched, int, float>, "a number is no lane");
static_assert(!Raisable<G::Dead_Character, TouchPosition>, "the wrong enumeration");
static_assert(!Raisable<G::Update_Coin, std::int64_t>, "a 64-bit count narrows");
static_assert(!Raisable<G::Update_Coin, bool>, "a flag is no count");
// Every 16-bit unsigned value, up to 65535, fits in the declared 32-bit count, so nothing can be
// lost.
static_assert(Raisable<G::Update_Coin, std::uint16_t>, "a narrower integer widens");
static_assert(Raisable<G::PlaySound, const char*>);
static_assert(Raisable<G::PlaySound, std::string>);
static_assert(!Raisable<G::PlaySound, int>);
// A null pointer constant converts to const char*, so accepting string literals must not let this
// type in as well.
static_assert(!Raisable<G::PlaySound, std::nullptr_t>);
static_assert(!Raisable<G::ChangeState, GameState>, "the record, not one of its fields");
static_assert(!Raisable<G::Fever_End, int>, "a kind that carries nothing");
static_assert(Raisable<G::LoadingUIControl>, "an optional argument may be left out");
static_assert(Raisable<G::LoadingUIControl, bool>);
// Pins the types a reader receives: enumerations keep their own type, and a kind without arguments
// gives an empty tuple.
static_assert(std::is_same_v<EventValues<G::Auto_Jump>, std::tuple<bool, std::int32_t, JumpType>>);
static_assert(std::is_same_v<EventValues<G::Fever_End>, std::tuple<>>);

// Raises a Touched without its x from its Update, as a faulty raiser would.
class FaultyRaiser : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the raise, because the listener's error leaves Update from the next
        // statement.
        ++updates;
        RaiseRaw(G::Touched, {TouchPosition::Left});
    }
};

class LayoutTest : public ::testing::Test {
protected:
    engine::Host host;
};

// Sends a mixed tuple, a record and a string through Send and reads each back with ReadEventArgs
// for the same kind. One probe serves all three, so the handler has to pick the reader by
// event_type; reading with another kind's declaration would misread the values.
TEST_F(LayoutTest, ReaderGetsBackWhatTheRaiseWrote) {
    auto* probe = AddProbe(host, "Probe");
    std::tuple<bool, int, JumpType> jump{};
    GameStateInfo state;
    std::string key;
    probe->onEvent = [&](GameEvent& ge) {
        if (ge.event_type == G::Auto_Jump) jump = ReadEventArgs<G::Auto_Jump>(ge);
        if (ge.event_type == G::ChangeState) state = std::get<0>(ReadEventArgs<G::ChangeState>(ge));
        if (ge.event_type == G::PlaySound) key = std::get<0>(ReadEventArgs<G::PlaySound>(ge));
    };
    for (G k : {G::Auto_Jump, G::ChangeState, G::PlaySound}) probe->RegisterGameEvent(k);
    QXUtil::Send<G::Auto_Jump>(true, 5, JumpType::Spring);
    QXUtil::Send<G::ChangeState>(GameStateInfo{GameState::Ready, GameState::InPlay_Idle});
    // Sent as a view but received as a std::string, which stays valid after the raise.
    QXUtil::Send<G::PlaySound>(std::string_view("SFX_8"));
    EXPECT_EQ(jump, std::make_tuple(true, 5, JumpType::Spring));
    EXPECT_EQ(state.beforeState, GameState::Ready);
    EXPECT_EQ(state.currentState, GameState::InPlay_Idle);
    EXPECT_EQ(key, "SFX_8");
}

// One rule for every reader: a left-out optional argument reads as its
// default; any other missing argument is an error naming the kind and the
// argument, whether the raise wrote too few values or no buffer at all.
TEST_F(LayoutTest, MissingArgumentsReadAsDefaultsOnlyWhereDeclaredOptional) {
    auto* probe = AddProbe(host, "Probe");
    std::vector<bool> shown;
    probe->onEvent = [&](GameEvent& ge) {
        switch (ge.event_type) {
            case G::LoadingUIControl:
                shown.push_back(std::get<0>(ReadEventArgs<G::LoadingUIControl>(ge)));
                break;
            case G::Touched:
                // The values are thrown away; only whether the read throws matters for this kind
                // and the next.
                ReadEventArgs<G::Touched>(ge);
                break;
            case G::ChangeState:
                ReadEventArgs<G::ChangeState>(ge);
                break;
            default:
                break;
        }
    };
    for (G k : {G::LoadingUIControl, G::Touched, G::ChangeState}) probe->RegisterGameEvent(k);

    QXUtil::Send<G::LoadingUIControl>(true);
    QXUtil::Send<G::LoadingUIControl>();
    // Raised without a buffer, where the Send above just leaves the argument out. Both must read
    // as the default, false, which gives true, false, false for the three raises.
    RaiseBare(G::LoadingUIControl);
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));

    // Each case is raised in turn and has to end in an error that begins with message.
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* message;
    };
    // What is reported depends on how far the reader gets. With only the lane written, x is
    // missing; with no buffer, the very first argument, lane, already is. In the last case
    // something does follow the lane, but a bool is shorter than the four bytes of a float, so the
    // read itself runs past the end.
    const Case cases[] = {
        {"second value left out", [] { RaiseRaw(G::Touched, {TouchPosition::Left}); },
         "GameEvent Touched: argument 'x' is missing"},
        {"no buffer", [] { RaiseBare(G::Touched); },
         "GameEvent Touched: argument 'lane' is missing"},
        {"record left out", [] { RaiseRaw(G::ChangeState, {}); },
         "GameEvent ChangeState: argument 'state' is missing"},
        {"value cut short",
         [] {
             RaiseRaw(G::Touched, {TouchPosition::Left, true});
         },
         "GameEvent Touched: read of float past the end"},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            // Reached only if the raise did not throw. It records a failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const GameEventError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; details after the message, such as byte offsets, are not compared.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
        }
    }
}

// The reader's error ends the raiser's Update for this frame, is logged with
// the node path and the kind, and the game goes on.
TEST_F(LayoutTest, AMissingArgumentInAFrameIsOneErrorLineAndTheGameGoesOn) {
    auto* probe = AddProbe(host, "Listener");
    int read = 0;
    probe->onEvent = [&](GameEvent& ge) {
        ReadEventArgs<G::Touched>(ge);
        // Comes after the read, so it counts only the events whose arguments were complete.
        ++read;
    };
    probe->RegisterGameEvent(G::Touched);
    auto* raiser = host.CreateNode("Field")->AddChild("Raiser")->AddComponent<FaultyRaiser>();
    {
        // One error is expected for each of the three frames stepped inside this block.
        test::ExpectErrorLog expected(
            "Update of glumhop::(anonymous namespace)::FaultyRaiser on 'Field/Raiser' failed: "
            "GameEvent Touched: argument 'x' is missing",
            3);
        host.StepFrames(3);
    }
    // Three updates show that a component whose Update failed is still updated in the next frame.
    EXPECT_EQ(raiser->updates, 3);
    EXPECT_EQ(read, 0);
}

TEST_F(LayoutTest, TraceDecodesEachKindByItsDeclaration) {
    std::vector<std::string> lines;
    // The observer sees every raise here although no listener is registered. The 3 passed to
    // TraceRecord is the frame number that appears in each line.
    GameEventSubject::SetRaiseObserver(
        [&](const GameEvent& ge) { lines.push_back(TraceRecord(3, ge).dump()); });
    QXUtil::Send<G::Auto_Jump>(false, 0, JumpType::Trampoline);
    QXUtil::Send<G::Auto_Jump>(true, 2, static_cast<JumpType>(9));  // no name: its number
    QXUtil::Send<G::GetItem_Foothold>(RespawnItemType::MAGNET);
    // The record is written out field by field, so one argument becomes two entries, the state
    // before and the current one.
    QXUtil::Send<G::ChangeState>(GameStateInfo{GameState::Init, GameState::Ready});
    QXUtil::Send<G::Touched>(TouchPosition::Right, 240.0f);
    // Floats must print in their short form: 0.4f widened to a double would otherwise appear as
    // 0.4000000059604645.
    QXUtil::Send<G::Start_HomingCoin>(0.4f, -1.5f, 0.0f);
    QXUtil::Send<G::IntoDeadZone_Foothold>(true, false, 12);
    QXUtil::Send<G::PlaySound>("SFX_29");
    QXUtil::Send<G::View_UI>(TemplateName::UI_Main);
    // The trace shows what was passed, not what a reader would get, so the omitted optional gives
    // an empty list rather than false.
    QXUtil::Send<G::LoadingUIControl>();
    QXUtil::Send<G::Fever_End>();
    // The lane takes 4 bytes and nothing follows, so decoding x fails at offset 4 of 4. The trace
    // must not throw: it drops the lane already decoded and adds the error text instead.
    RaiseRaw(G::Touched, {TouchPosition::Left});
    // The observer refers to lines, which ends with this test, so it has to be removed before
    // then.
    GameEventSubject::SetRaiseObserver(nullptr);
    // The last entry needs the x delimiter because its text contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    const std::vector<std::string> want = {
        R"({"frame":3,"event":"Auto_Jump","args":[false,0,"Trampoline"]})",
        R"({"frame":3,"event":"Auto_Jump","args":[true,2,9]})",
        R"({"frame":3,"event":"GetItem_Foothold","args":["MAGNET"]})",
        R"({"frame":3,"event":"ChangeState","args":["Init","Ready"]})",
        R"({"frame":3,"event":"Touched","args":["Right",240.0]})",
        R"({"frame":3,"event":"Start_HomingCoin","args":[0.4,-1.5,0.0]})",
        R"({"frame":3,"event":"IntoDeadZone_Foothold","args":[true,false,12]})",
        R"({"frame":3,"event":"PlaySound","args":["SFX_29"]})",
        R"({"frame":3,"event":"View_UI","args":["UI_Main"]})",
        R"({"frame":3,"event":"LoadingUIControl","args":[]})",
        R"({"frame":3,"event":"Fever_End","args":[]})",
        R"x({"frame":3,"event":"Touched","args":[],"error":"read of float past the end of the arguments (4 bytes wanted at offset 4 of 4)"})x",
    };
    EXPECT_EQ(lines, want);
}

}  // namespace
}  // namespace glumhop
