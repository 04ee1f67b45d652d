/*
 * Checks how raised events travel from a raise to the registered listeners. Most tests mount
 * probes on nodes of the fixture's host, register them for a kind, raise it through QXUtil or with
 * raw values, and then compare what the probes recorded. Together they pin down dispatch order,
 * registration changes and nested raises during a dispatch, argument reading and its errors,
 * callback lifetime, and listeners that die. Reads move through an event's arguments in the order
 * they were written, so the handlers must read in that order too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>

#include "support/BusTestSupport.h"
#include "core/GameEventSubject.h"
#include "core/GameState.h"
#include "core/QXUtil.h"
#include "core/SharedEnums.h"

namespace glumhop {
namespace {

using test::AddProbe;
using test::ProbeListener;
using test::RaiseRaw;

class BusTest : public ::testing::Test {
protected:
    // Built anew for each test and destroyed after the test body has returned. The handlers
    // capture locals of that body by reference, so no raise may reach them once the body ends.
    engine::Host host;
};

TEST_F(BusTest, EveryListenerReadsTheSameArgumentsInOrder) {
    auto* a = AddProbe(host, "A");
    auto* b = AddProbe(host, "B");
    std::vector<std::string> seen;
    // Makes one handler per probe. The inner lambda copies the who pointer, because that parameter
    // is gone once read returns, while seen is shared by reference so that both handlers append to
    // one list in call order.
    auto read = [&](const char* who) {
        return [&seen, who](GameEvent& ge) {
            const auto lane = ge.ReadEnum<TouchPosition>();
            const float x = ge.ReadFloat();
            const bool flag = ge.ReadBool();
            const std::string s = ge.ReadString();
            const std::int64_t big = ge.ReadLong();
            const double d = ge.ReadDouble();
            seen.push_back(std::string(who) + ":" + std::string(EnumName(lane)) + "," +
                           std::to_string(x) + "," + (flag ? "T" : "F") + "," + s + "," +
                           std::to_string(big) + "," + std::to_string(d));
        };
    };
    a->onEvent = read("a");
    b->onEvent = read("b");
    // The order of registration decides the order of the calls, which is why a's entry is expected
    // before b's.
    a->RegisterGameEvent(GameEventType::Touched);
    b->RegisterGameEvent(GameEventType::Touched);

    // 2 to the power 40 is 1099511627776, which does not fit in 32 bits, so a long cut short on
    // its way through the event would show in the text.
    const std::int64_t big = std::int64_t{1} << 40;
    EXPECT_TRUE(
        RaiseRaw(GameEventType::Touched, {TouchPosition::Right, 240.0f, true, "SFX_8", big, 0.25}));
    const std::string tail = ",240.000000,T,SFX_8,1099511627776,0.250000";
    EXPECT_EQ(seen, (std::vector<std::string>{"a:Right" + tail, "b:Right" + tail}));
}

TEST_F(BusTest, CentreLaneTouchCarriesZero) {
    auto* a = AddProbe(host, "A");
    // Starts at a value that is not raised, so the final check also fails if the handler never
    // runs.
    float x = -1.0f;
    a->onEvent = [&](GameEvent& ge) {
        // The lane is read only to move past it; x is the second argument.
        ge.ReadEnum<TouchPosition>();
        x = ge.ReadFloat();
    };
    a->RegisterGameEvent(GameEventType::Touched);
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Center, 0.0f);
    EXPECT_EQ(x, 0.0f);
}

// The result of Send tells whether a listener was registered. Registering the same listener twice
// for a kind adds it to the dispatch once, so a single unregister is enough to make Send return
// false again, even though the listener's own list had two entries.
TEST_F(BusTest, RegisteringTwiceCallsOnceAndNoListenerMeansFalse) {
    EXPECT_FALSE(QXUtil::Send<GameEventType::Update_Coin>(5));
    auto* a = AddProbe(host, "A");
    a->RegisterGameEvent(GameEventType::Update_Coin);
    a->RegisterGameEvent(GameEventType::Update_Coin);
    EXPECT_TRUE(QXUtil::Send<GameEventType::Update_Coin>(5));
    EXPECT_EQ(a->calls, 1);
    // Its own bookkeeping keeps both registrations.
    EXPECT_EQ(a->HandlingEventTypes()->size(), 2u);
    a->UnregisterGameEvent(GameEventType::Update_Coin);
    EXPECT_FALSE(QXUtil::Send<GameEventType::Update_Coin>(5));
}

// A dispatch works through the listeners that were registered when it began. First is registered
// ahead of Second, so its changes are made before Second's turn comes, and Second is still called
// in that raise.
TEST_F(BusTest, RegistrationChangesDuringDispatchTakeEffectNextRaise) {
    auto* first = AddProbe(host, "First");
    auto* second = AddProbe(host, "Second");
    auto* late = AddProbe(host, "Late");
    first->onEvent = [&](GameEvent&) {
        late->RegisterGameEvent(GameEventType::JumpStart);
        second->UnregisterGameEvent(GameEventType::JumpStart);
    };
    first->RegisterGameEvent(GameEventType::JumpStart);
    second->RegisterGameEvent(GameEventType::JumpStart);

    QXUtil::Send<GameEventType::JumpStart>(1.0f);
    EXPECT_EQ(second->calls, 1);  // unregistered mid-dispatch, still called
    EXPECT_EQ(late->calls, 0);    // registered mid-dispatch, not called

    // Without this the second raise would run the same changes again; now it only shows their
    // result: Second stays at 1 call and Late goes from 0 to 1.
    first->onEvent = nullptr;
    QXUtil::Send<GameEventType::JumpStart>(1.0f);
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(late->calls, 1);
}

// Raises are synchronous and not queued. While a handles the start event it raises Fever_End,
// which visits a and then b before Send returns; only then does the outer dispatch reach b.
TEST_F(BusTest, NestedRaiseRunsToTheEndBeforeTheOuterGoesOn) {
    auto* a = AddProbe(host, "A");
    auto* b = AddProbe(host, "B");
    std::vector<std::string> order;
    a->onEvent = [&](GameEvent& ge) {
        order.push_back("a:" + std::string(EnumName(ge.event_type)));
        // The check on the kind ends the recursion, since a also listens to Fever_End and would
        // otherwise raise it again from its own handler.
        if (ge.event_type == GameEventType::OnClickButton_GameStart)
            QXUtil::Send<GameEventType::Fever_End>();
    };
    b->onEvent = [&](GameEvent& ge) {
        order.push_back("b:" + std::string(EnumName(ge.event_type)));
    };
    a->RegisterGameEvent(GameEventType::OnClickButton_GameStart);
    a->RegisterGameEvent(GameEventType::Fever_End);
    b->RegisterGameEvent(GameEventType::OnClickButton_GameStart);
    b->RegisterGameEvent(GameEventType::Fever_End);
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    EXPECT_EQ(order, (std::vector<std::string>{"a:OnClickButton_GameStart", "a:Fever_End",
                                               "b:Fever_End", "b:OnClickButton_GameStart"}));
}

// An event raised with no arguments answers direct reads with zero, false, an empty string, the
// enumeration's default or an empty optional, and does not throw. This differs from an event that
// has arguments but too few of them, where the read is an error.
TEST_F(BusTest, EventWithoutBufferReadsDefaults) {
    auto* a = AddProbe(host, "A");
    // Shows that the handler ran; its expectations would otherwise pass unseen if the event never
    // arrived.
    bool checked = false;
    a->onEvent = [&](GameEvent& ge) {
        EXPECT_EQ(ge.ReadInt(), 0);
        EXPECT_EQ(ge.ReadLong(), 0);
        EXPECT_EQ(ge.ReadFloat(), 0.0f);
        EXPECT_FALSE(ge.ReadBool());
        EXPECT_EQ(ge.ReadString(), "");
        EXPECT_EQ(ge.ReadEnum<DeadType>(), DeadType::DeadZone);
        EXPECT_FALSE(ge.ReadClass<GameStateInfo>().has_value());
        checked = true;
    };
    a->RegisterGameEvent(GameEventType::Complete_Tutorial);
    QXUtil::Send<GameEventType::Complete_Tutorial>();
    EXPECT_TRUE(checked);
}

// The raise writes one int, 7. The first ReadInt takes it and the second throws, and the error
// passes through the dispatch to the code that called Send, so b, which comes after a, is not
// called.
TEST_F(BusTest, ReadingPastTheArgumentsFailsNamingTheKindAndStopsTheDispatch) {
    auto* a = AddProbe(host, "A");
    auto* b = AddProbe(host, "B");
    a->onEvent = [](GameEvent& ge) {
        ge.ReadInt();
        ge.ReadInt();
    };
    a->RegisterGameEvent(GameEventType::OnGroundedCharacter);
    b->RegisterGameEvent(GameEventType::OnGroundedCharacter);
    try {
        QXUtil::Send<GameEventType::OnGroundedCharacter>(7);
        FAIL() << "expected a read error";
    } catch (const GameEventError& e) {
        // Only the kind's name is looked for, which leaves the rest of the message free to change.
        EXPECT_NE(std::string(e.what()).find("OnGroundedCharacter"), std::string::npos) << e.what();
    }
    EXPECT_EQ(b->calls, 0);
}

// Raw values are checked against the kind's declared argument when the event is raised, so one
// that does not fit throws before a listener sees anything. A value that fits is converted
// whatever its integer type: the 16-bit 42 is read back as an int.
TEST_F(BusTest, UnconvertibleValueFailsBeforeDispatch) {
    auto* a = AddProbe(host, "A");
    a->RegisterGameEvent(GameEventType::Update_Coin);
    const std::uint64_t tooBig = std::uint64_t{1} << 40;
    EXPECT_THROW(RaiseRaw(GameEventType::Update_Coin, {tooBig}), GameEventError);
    // The largest unsigned value would turn into -1 if it were simply cast to a signed type, and
    // would then seem to fit an int.
    EXPECT_THROW(RaiseRaw(GameEventType::Update_Coin, {std::numeric_limits<std::uint64_t>::max()}),
                 GameEventError);
    EXPECT_EQ(a->calls, 0);
    // Small values of other integer types convert.
    int got = 0;
    a->onEvent = [&](GameEvent& ge) { got = ge.ReadInt(); };
    RaiseRaw(GameEventType::Update_Coin, {std::uint16_t{42}});
    EXPECT_EQ(got, 42);
}

TEST_F(BusTest, RecordArgumentIsACopyAndFollowingArgumentsStillRead) {
    auto* a = AddProbe(host, "A");
    std::optional<GameStateInfo> got;
    int after = 0;
    a->onEvent = [&](GameEvent& ge) {
        got = ge.ReadClass<GameStateInfo>();
        after = ge.ReadInt();
    };
    a->RegisterGameEvent(GameEventType::ChangeState);
    GameStateInfo info{GameState::Init, GameState::Ready};
    {
        // Built by hand, because ChangeState is declared with the record alone and the extra 99
        // could not go through Send. The 99 shows that reading the record leaves the position
        // exactly at the next argument.
        GameEvent ge(GameEventType::ChangeState, true);
        ge.WriteClass(info);
        ge.Write(99);
        GameEventSubject::Subject(&ge, false);
    }
    info.currentState = GameState::GameOver;  // the listener's copy is unaffected
    // The event is already destroyed here, so these checks also show that the record handed to the
    // listener does not depend on the event's storage.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->beforeState, GameState::Init);
    EXPECT_EQ(got->currentState, GameState::Ready);
    EXPECT_EQ(after, 99);
}

// Raises reuse their events: a nested raise must not disturb the outer
// one's arguments, and what a raise was handed must not outlive it or leak
// into the next raise.
TEST_F(BusTest, ReusedEventsKeepNestedArgumentsApartAndForgetTheirCallbacks) {
    auto* a = AddProbe(host, "A");
    std::vector<int> coins;
    bool nextHadCallback = true;
    a->onEvent = [&](GameEvent& ge) {
        if (ge.event_type == GameEventType::Update_Coin) {
            // ReadEventArgs can be called twice on one event and gives the same values both times,
            // unlike the single reads, which move on.
            const int c = std::get<0>(ReadEventArgs<GameEventType::Update_Coin>(ge));
            // Raise 1 comes in and raises 2 from here. The inner call stores 2 and returns, then
            // the outer one reads its own 1 again, giving 2, 1. Only the value 1 raises again, so
            // the nesting stops at one level.
            if (c == 1) QXUtil::Send<GameEventType::Update_Coin>(2);
            // Read again after the nested raise: still the outer's value.
            coins.push_back(std::get<0>(ReadEventArgs<GameEventType::Update_Coin>(ge)));
        } else {
            nextHadCallback = static_cast<bool>(ge.Callback);
        }
    };
    a->RegisterGameEvent(GameEventType::Update_Coin);
    a->RegisterGameEvent(GameEventType::ViewAlarm_CloudSave);
    QXUtil::Send<GameEventType::Update_Coin>(1);
    EXPECT_EQ(coins, (std::vector<int>{2, 1}));

    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    QXUtil::SendWithCallback<GameEventType::ViewAlarm_CloudSave>([held] {});
    // Drops the test's own reference. The copy captured by the callback was the only other one, so
    // watch expires only if nothing still holds that callback.
    held.reset();
    EXPECT_TRUE(watch.expired()) << "the raise's callback is dropped when the raise ends";
    // The same kind is raised again without a callback, so one left behind in a reused event would
    // be seen by the handler.
    QXUtil::Send<GameEventType::ViewAlarm_CloudSave>();
    EXPECT_FALSE(nextHadCallback);
}

// Each callback is fired twice by the handler but must run once. The first raise carries a single
// callback and no list, so the list calls do nothing there; the second carries a list and no
// single callback.
TEST_F(BusTest, CallbacksFireAtMostOnceAndTheListIsEmptiedAfterDispatch) {
    auto* a = AddProbe(host, "A");
    int single = 0, first = 0, second = 0;
    a->onEvent = [&](GameEvent& ge) {
        ge.OnCallBack();
        ge.OnCallBack();
        ge.OnCallBackList(1);
        ge.OnCallBackList(1);
        ge.OnCallBackList(5);  // out of range: nothing
    };
    a->RegisterGameEvent(GameEventType::ViewAlarm_CloudSave);
    QXUtil::SendWithCallback<GameEventType::ViewAlarm_CloudSave>([&] { ++single; });
    EXPECT_EQ(single, 1);

    // Indexes count from zero, so OnCallBackList(1) runs the second entry. The first is never
    // asked for and is dropped unrun, as the caller's own list is emptied after the dispatch.
    CallbackList list{[&] { ++first; }, [&] { ++second; }};
    QXUtil::SendWithCallbacks<GameEventType::ViewAlarm_CloudSave>(&list);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(list.empty());
}

// A load raise sets the maximum to the number of listeners, here 2, and each listener reports its
// completion through the event. Only a does so, which leaves the count at 1 of 2.
TEST_F(BusTest, LoadModeCountsCompletions) {
    auto* a = AddProbe(host, "A");
    auto* b = AddProbe(host, "B");
    a->onEvent = [](GameEvent& ge) { ge.Callback_GameEventSubject(); };
    b->onEvent = [](GameEvent&) {};  // finishes later, or never
    a->RegisterGameEvent(GameEventType::Cloud_DONE);
    b->RegisterGameEvent(GameEventType::Cloud_DONE);
    EXPECT_TRUE(QXUtil::SendLoad<GameEventType::Cloud_DONE>());
    EXPECT_EQ(GameEventSubject::nMaxLoad, 2);
    EXPECT_EQ(GameEventSubject::nCountLoad, 1);
}

TEST_F(BusTest, DestroyedListenerReceivesNothing) {
    auto* a = AddProbe(host, "A");
    auto* keeper = AddProbe(host, "Keeper");
    a->RegisterGameEvent(GameEventType::Next_Stage);
    keeper->RegisterGameEvent(GameEventType::Next_Stage);
    // Registered under the keeper's bookkeeping, as another listener.
    auto* borrowed = AddProbe(host, "Borrowed");
    // The registration sits in the keeper's records but the events go to borrowed, so it is
    // borrowed's death, not the keeper's, that has to end it.
    keeper->RegisterGameEvent(GameEventType::Update_Coin, borrowed);

    a->GetNode()->Destroy();
    borrowed->GetNode()->Destroy();
    // The destroyed nodes are cleared by stepping a frame, so this has to come before the raises.
    host.StepFrame();
    QXUtil::Send<GameEventType::Next_Stage>(2);
    QXUtil::Send<GameEventType::Update_Coin>(2);
    // The one call is Next_Stage; Update_Coin was registered for borrowed and must not fall back
    // to the keeper.
    EXPECT_EQ(keeper->calls, 1);
    EXPECT_TRUE(GameEventSubject::Handlers(GameEventType::Next_Stage).size() == 1);
    EXPECT_TRUE(GameEventSubject::Handlers(GameEventType::Update_Coin).empty());
}

// The killer runs first and frees the next listener in line while the dispatch is under way. The
// bus has to notice this before calling it, then go on to the last listener and keep just the two
// living ones registered.
TEST_F(BusTest, ListenerFreedDuringADispatchIsSkipped) {
    auto* killer = AddProbe(host, "Killer");
    auto* after = AddProbe(host, "After");
    // Not on a node: nothing but the bus knows it.
    auto loose = std::make_unique<ProbeListener>();
    // Needed for registering only; it dangles once the killer has run and must not be used after
    // the raise.
    ProbeListener* raw = loose.get();
    killer->onEvent = [&](GameEvent&) { loose.reset(); };
    killer->RegisterGameEvent(GameEventType::Sticky_Jumped);
    raw->RegisterGameEvent(GameEventType::Sticky_Jumped);
    after->RegisterGameEvent(GameEventType::Sticky_Jumped);
    QXUtil::Send<GameEventType::Sticky_Jumped>();
    EXPECT_EQ(after->calls, 1);
    EXPECT_EQ(GameEventSubject::Handlers(GameEventType::Sticky_Jumped).size(), 2u);
}

}  // namespace
}  // namespace glumhop
