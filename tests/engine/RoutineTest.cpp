/*
 * Checks when coroutines and delayed calls owned by a component run, and what ends them. A test
 * starts a routine or an Invoke on a Runner, steps the host frame by frame, and compares log lines
 * that carry the frame number. StartRoutine runs the first step on the spot and returns whether
 * the routine is still waiting; later steps run in the host's routine phase, after Update, or in
 * its end-of-frame phase. Stopping, switching off, destroying the node and throwing all end work
 * early, and the tests check that other routines and calls go on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Probe.h"
#include "support/LogWatch.h"

namespace engine {
namespace {

// NodeOff names no routine at all: making the node inactive has to end its routines as a side
// effect.
enum class StopHow { ByName, All, NodeOff };

// Routines that write "what@frame" (with "/end" in the end-of-frame phase).
class Runner : public Component {
public:
    explicit Runner(Log* log) : log_(log) {}

    bool flag = false;
    // Lets a test act during Update, ahead of the same frame's routine phase.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }

    // The frame number is read when the line is written, so a routine resumed a frame early or
    // late shows up as a different line.
    void Note(const std::string& what) {
        Host* h = GetHost();
        log_->push_back(what + "@" + std::to_string(h->GetTime().frameCount) +
                        (h->Routines().InEndOfFrame() ? "/end" : ""));
    }

    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            Note("frame");
        }
    }
    Routine AfterSeconds(double s) {
        co_await Seconds{s};
        Note("resumed");
    }
    Routine AfterRealSeconds(double s) {
        co_await RealSeconds{s};
        Note("resumed");
    }
    Routine FramesAndEnds() {
        co_await EndOfFrame{};
        Note("end");
        co_await NextFrame{};
        Note("next");
        co_await EndOfFrame{};
        Note("end");
        co_await EndOfFrame{};
        Note("end");
        co_await NextFrame{};
        Note("next");
    }
    Routine WhenFlag() {
        // The lambda reads the member through this on each check, so a test can change flag while
        // the routine waits.
        co_await Until{[this] { return flag; }};
        Note("until");
    }
    Routine Parent(bool childWaits) {
        Note("parent");
        // Awaiting a child runs it within the same routine: it has no name of its own, and
        // stopping the outer name ends both.
        co_await Child(childWaits);
        Note("parent-after");
    }
    Routine Child(bool waits) {
        Note("child");
        if (waits) {
            co_await NextFrame{};
            Note("child-after");
        }
    }
    Routine Throws(bool later) {
        // Still a coroutine when later is false: the throw then happens in the first step, inside
        // StartRoutine.
        if (later) co_await NextFrame{};
        Note("throwing");
        throw std::runtime_error("boom");
    }
    Routine ThrowsInChild() {
        co_await Throws(true);
        Note("parent-after");
    }
    // The three flags place the stop: in the first step or a resumed one, and followed by a return
    // or by another wait that must never resume.
    Routine StopsItself(StopHow how, bool later, bool endsAtOnce) {
        if (later) co_await NextFrame{};
        switch (how) {
            case StopHow::ByName:
                StopRoutine("self");
                break;
            case StopHow::All:
                StopAllRoutines();
                break;
            case StopHow::NodeOff:
                GetNode()->SetActive(false);
                break;
        }
        Note("rest-of-step");  // the step that stopped still runs to its end
        if (endsAtOnce) co_return;
        // The routine is already stopped when it reaches this wait, so the line after it must not
        // run.
        co_await NextFrame{};
        Note("resumed");
    }
    Routine StopsItselfInChild(StopHow how) {
        co_await StopsItself(how, true, false);
        Note("parent-after");
    }

private:
    Log* log_;
};

// One frame has run (frame 1), so waits are measured from frame 1 on.
class EngineRoutineTest : public ::testing::Test {
protected:
    EngineRoutineTest() {
        node = host.CreateNode("N");
        r = node->AddComponent<Runner>(&log);
        host.StepFrame();
    }

    // Declared before the host so that it outlives the runners, which hold a pointer to it.
    Log log;
    Host host;
    Node* node = nullptr;
    Runner* r = nullptr;
};

TEST_F(EngineRoutineTest, FirstStepRunsInsideStartAndNextFrameResumesInTheRoutinePhase) {
    // Calling Parent only creates the coroutine; StartRoutine runs it up to the child's first
    // wait, which explains both lines at frame 1.
    EXPECT_TRUE(r->StartRoutine("p", r->Parent(true)));
    EXPECT_EQ(Take(log), (Log{"parent@1", "child@1"}));
    EXPECT_TRUE(r->IsRoutineRunning("p"));
    ASSERT_TRUE(r->StartRoutine("f", r->Frames(2)));
    EXPECT_EQ(Take(log), Log{});

    // The child's end resumes its parent in the same step.
    host.StepFrame();
    // Routines resume in the order they were started, so all of "p" comes before "f".
    EXPECT_EQ(Take(log), (Log{"child-after@2", "parent-after@2", "frame@2"}));
    EXPECT_FALSE(r->IsRoutineRunning("p"));
    host.StepFrames(2);
    // Two frames ran but there is only one line, as Frames(2) was done at frame 3.
    EXPECT_EQ(Take(log), Log{"frame@3"});

    // A child that never waits is one step with its parent.
    EXPECT_FALSE(r->StartRoutine("q", r->Parent(false)));
    EXPECT_EQ(Take(log), (Log{"parent@4", "child@4", "parent-after@4"}));
    EXPECT_EQ(host.Routines().Count(), 0u);
}

TEST_F(EngineRoutineTest, EndOfFrameIsThisFramesEndUnlessAwaitedThere) {
    bool started = false;
    r->onUpdate = [&] {
        // The routine waits at once, so the start returns true and later updates don't start it
        // again.
        if (!started) started = r->StartRoutine("e", r->FramesAndEnds());
    };
    host.StepFrames(5);
    // An EndOfFrame awaited in the routine phase of frame 3 still ends in frame 3. Awaited inside
    // that end phase it moves on to the end of frame 4, since otherwise the routine would resume
    // in the same phase again.
    EXPECT_EQ(log, (Log{"end@2/end", "next@3", "end@3/end", "end@4/end", "next@5"}));
}

TEST_F(EngineRoutineTest, WaitsMadeBeforeTheRoutinePhaseLastIntoTheNextFrame) {
    // Started in Update, ahead of this frame's routine phase, with every
    // condition already met.
    r->flag = true;
    bool started = false;
    r->onUpdate = [&] {
        if (started) return;
        started = true;
        r->StartRoutine("until", r->WhenFlag());
        r->StartRoutine("frame", r->Frames(1));
        r->StartRoutine("zero", r->AfterSeconds(0.0));
        r->Invoke("invoke", 0.0, [this] { r->Note("invoke"); });
    };
    host.StepFrame();
    EXPECT_EQ(Take(log), Log{});
    host.StepFrame();
    // The delayed call was made last but runs first: due Invoke calls come ahead of the routines,
    // which keep their start order.
    EXPECT_EQ(Take(log), (Log{"invoke@3", "until@3", "frame@3", "resumed@3"}));

    // A condition is checked again on every frame until it holds.
    r->flag = false;
    ASSERT_TRUE(r->StartRoutine("until", r->WhenFlag()));
    // Frames 4 to 6 find the flag unset; it is set before frame 7, and the routine resumes there.
    host.StepFrames(3);
    EXPECT_EQ(Take(log), Log{});
    r->flag = true;
    host.StepFrame();
    EXPECT_EQ(Take(log), Log{"until@7"});
}

TEST_F(EngineRoutineTest, StopRoutineEndsOnlyThatNameOfThatComponent) {
    auto* other = host.CreateNode("Other")->AddComponent<Runner>(&log);
    ASSERT_TRUE(r->StartRoutine("a", r->Frames(100)));
    ASSERT_TRUE(r->StartRoutine("b", r->Frames(100)));
    ASSERT_TRUE(other->StartRoutine("a", other->Frames(100)));

    r->StopRoutine("a");
    EXPECT_FALSE(r->IsRoutineRunning("a"));
    EXPECT_TRUE(r->IsRoutineRunning("b"));
    EXPECT_TRUE(other->IsRoutineRunning("a"));
    host.StepFrame();
    // One line is from "b" and one from the other runner's "a": names are kept apart by component.
    EXPECT_EQ(Take(log), (Log{"frame@2", "frame@2"}));

    r->StopAllRoutines();
    EXPECT_FALSE(r->IsRoutineRunning("b"));
    EXPECT_TRUE(other->IsRoutineRunning("a"));
    EXPECT_EQ(host.Routines().Count(), 1u);
}

struct StopCase {
    const char* name;
    StopHow how;
    bool later;       // in a resumed step rather than the first one
    bool endsAtOnce;  // returns right after stopping
    bool inChild;
};

class EngineRoutineStopTest : public EngineRoutineTest,
                              public ::testing::WithParamInterface<StopCase> {};

TEST_P(EngineRoutineStopTest, RoutineThatStopsItselfEndsSafely) {
    const StopCase& c = GetParam();
    auto* bystander = host.CreateNode("Bystander")->AddComponent<Runner>(&log);
    // Frames(100) outlasts the test, so this must be the one routine left at the end.
    ASSERT_TRUE(bystander->StartRoutine("b", bystander->Frames(100)));
    // In the child cases StopsItselfInChild passes its own later and endsAtOnce values, so those
    // of the case go unused.
    const bool alive =
        r->StartRoutine("self", c.inChild ? r->StopsItselfInChild(c.how)
                                          : r->StopsItself(c.how, c.later, c.endsAtOnce));
    // A stop within the first step has ended the routine before StartRoutine returns, so the
    // result is false.
    EXPECT_EQ(alive, c.later || c.inChild);
    host.StepFrames(3);
    EXPECT_FALSE(r->IsRoutineRunning("self"));
    // The host is at frame 1 when the routine starts, so a stop after one wait falls in frame 2.
    EXPECT_EQ(Count(log, (c.later || c.inChild ? "rest-of-step@2" : "rest-of-step@1")), 1);
    // A stop in the first step would wrongly resume at frame 2, a later one at frame 3; both are
    // ruled out.
    EXPECT_EQ(Count(log, "resumed@2") + Count(log, "resumed@3"), 0);
    EXPECT_EQ(Count(log, "parent-after@2"), 0);
    // Three steps from frame 1 lead to frame 4, where only the bystander writes.
    EXPECT_EQ(Count(log, "frame@4"), 1);  // others go on
    EXPECT_EQ(host.Routines().Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, EngineRoutineStopTest,
    ::testing::Values(StopCase{"ByNameInFirstStep", StopHow::ByName, false, false, false},
                      StopCase{"ByNameLater", StopHow::ByName, true, false, false},
                      StopCase{"ByNameThenReturns", StopHow::ByName, true, true, false},
                      StopCase{"AllLater", StopHow::All, true, false, false},
                      StopCase{"NodeOffInFirstStep", StopHow::NodeOff, false, false, false},
                      StopCase{"NodeOffLater", StopHow::NodeOff, true, false, false},
                      StopCase{"NodeOffThenReturns", StopHow::NodeOff, true, true, false},
                      StopCase{"ByNameInChild", StopHow::ByName, true, false, true},
                      StopCase{"NodeOffInChild", StopHow::NodeOff, true, false, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EngineRoutineTest, ThrowingRoutineIsEndedAndTheOthersGoOn) {
    // One line each, naming the routine, the component and its node.
    glumhop::test::ExpectErrorLog now(
        "routine 'now' of engine::(anonymous namespace)::Runner on 'N' failed: boom", 1);
    glumhop::test::ExpectErrorLog later("routine 'later' of", 1);
    glumhop::test::ExpectErrorLog child("routine 'child' of", 1);
    ASSERT_TRUE(r->StartRoutine("before", r->Frames(3)));
    // The exception doesn't leave StartRoutine; it is logged, and the result is false as for a
    // finished routine.
    EXPECT_FALSE(r->StartRoutine("now", r->Throws(false)));
    ASSERT_TRUE(r->StartRoutine("later", r->Throws(true)));
    // The child throws while its parent awaits it, which ends the whole routine: "parent-after" is
    // never written.
    ASSERT_TRUE(r->StartRoutine("child", r->ThrowsInChild()));
    ASSERT_TRUE(r->StartRoutine("after", r->Frames(3)));
    host.StepFrames(3);
    // In frame 2 the two failures lie between "before" and "after", so the routine started last
    // shows that the pass goes on beyond a throw.
    EXPECT_EQ(log, (Log{"throwing@1", "frame@2", "throwing@2", "throwing@2", "frame@2", "frame@3",
                        "frame@3", "frame@4", "frame@4"}));
    EXPECT_FALSE(r->IsRoutineRunning("later"));
    EXPECT_FALSE(r->IsRoutineRunning("child"));
}

TEST_F(EngineRoutineTest, StartOnAnInactiveComponentRunsNothing) {
    Node* parent = host.CreateNode("Parent");
    auto* underOff = parent->AddChild("Child")->AddComponent<Runner>(&log);
    auto* disabled = host.CreateNode("D")->AddComponent<Runner>(&log);
    auto* nodeOff = host.CreateNode("Off")->AddComponent<Runner>(&log);
    // Covers the three ways to be inactive: through a parent node, through the component's own
    // switch, and through its own node.
    parent->SetActive(false);
    disabled->SetEnabled(false);
    nodeOff->GetNode()->SetActive(false);
    for (Runner* x : {underOff, disabled, nodeOff}) {
        EXPECT_FALSE(x->StartRoutine("p", x->Parent(true))) << x->GetNode()->Name();
        EXPECT_FALSE(x->IsRoutineRunning("p"));
    }
    host.StepFrame();
    // Parent writes a line in its first step, so an empty log shows that not even that step ran.
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(host.Routines().Count(), 0u);
}

// Waits in time: Seconds, RealSeconds and Invoke, started after frame 3 at a
// time scale; frames counts the steps to the resumption (0: never).
enum class Wait { Scaled, Real, Invoke };
struct TimedCase {
    const char* name;
    Wait wait;
    double seconds;
    float timeScale;
    int frames;
};

class EngineTimedWaitTest : public ::testing::TestWithParam<TimedCase> {
protected:
    Log log;
    Host host;
};

TEST_P(EngineTimedWaitTest, ResumesOnTheExpectedFrame) {
    const TimedCase& c = GetParam();
    // The local pointer r may be copied into the call below because the node lives as long as the
    // host.
    auto* r = host.CreateNode("N")->AddComponent<Runner>(&log);
    host.StepFrames(3);
    // Set after the three frames, so the scale affects only the time being measured.
    host.SetTimeScale(c.timeScale);
    switch (c.wait) {
        case Wait::Scaled:
            ASSERT_TRUE(r->StartRoutine("w", r->AfterSeconds(c.seconds)));
            break;
        case Wait::Real:
            ASSERT_TRUE(r->StartRoutine("w", r->AfterRealSeconds(c.seconds)));
            break;
        case Wait::Invoke:
            r->Invoke("w", c.seconds, [r] { r->Note("resumed"); });
            EXPECT_TRUE(r->IsInvoking("w"));
            break;
    }
    // Far beyond the longest expected wait of 60 frames, so a missing or repeated resumption would
    // show.
    host.StepFrames(600);
    if (c.frames == 0) {
        EXPECT_EQ(log, Log{});
        // A wait that never ends must still be pending, not dropped.
        EXPECT_TRUE(r->IsRoutineRunning("w") || r->IsInvoking("w"));
    } else {
        // Comparing the whole log also shows that the wait ended only once.
        EXPECT_EQ(log, Log{"resumed@" + std::to_string(3 + c.frames)});
        EXPECT_FALSE(r->IsRoutineRunning("w") || r->IsInvoking("w"));
    }
}

// One step is 1/60 s, so 0.5 s takes 30 frames, 15 at double speed and 60 at half speed. 0.4 s
// takes exactly 24: rounding in the summed frame times must not push it to 25. A time scale of 0
// stops scaled waits and Invoke, while real waits keep counting.
INSTANTIATE_TEST_SUITE_P(
    Engine, EngineTimedWaitTest,
    ::testing::Values(TimedCase{"HalfSecond", Wait::Scaled, 0.5, 1.0f, 30},
                      TimedCase{"PointFourEndsOnItsFrame", Wait::Scaled, 0.4, 1.0f, 24},
                      TimedCase{"OneFrame", Wait::Scaled, 1.0 / 60.0, 1.0f, 1},
                      TimedCase{"ZeroWaitsForTheNextFrame", Wait::Scaled, 0.0, 1.0f, 1},
                      TimedCase{"DoubleSpeed", Wait::Scaled, 0.5, 2.0f, 15},
                      TimedCase{"HalfSpeed", Wait::Scaled, 0.5, 0.5f, 60},
                      TimedCase{"PausedNever", Wait::Scaled, 0.5, 0.0f, 0},
                      TimedCase{"RealWhilePaused", Wait::Real, 0.5, 0.0f, 30},
                      TimedCase{"RealAtDoubleSpeed", Wait::Real, 0.4, 2.0f, 24},
                      TimedCase{"InvokeHalfSecond", Wait::Invoke, 0.5, 1.0f, 30},
                      TimedCase{"InvokeDoubleSpeed", Wait::Invoke, 0.5, 2.0f, 15},
                      TimedCase{"InvokeZero", Wait::Invoke, 0.0, 1.0f, 1},
                      TimedCase{"InvokePausedNever", Wait::Invoke, 0.5, 0.0f, 0}),
    [](const auto& p) { return std::string(p.param.name); });

class EngineInvokeTest : public ::testing::Test {
protected:
    EngineInvokeTest() {
        a = host.CreateNode("A")->AddComponent<Runner>(&log);
        b = host.CreateNode("B")->AddComponent<Runner>(&log);
        host.StepFrame();
    }
    Log log;
    Host host;
    Runner* a = nullptr;
    Runner* b = nullptr;
};

TEST_F(EngineInvokeTest, CancelByNameOrAllOfOneComponent) {
    // 0.1 s is 6 frames, so calls made at frame 1 are due at frame 7, and those made at frame 11
    // below at frame 17.
    a->Invoke("x", 0.1, [this] { a->Note("a.x"); });
    a->Invoke("y", 0.1, [this] { a->Note("a.y"); });
    a->Invoke("z", 0.1, [this] { a->Note("a.z"); });
    b->Invoke("x", 0.1, [this] { b->Note("b.x"); });

    a->CancelInvoke("x");
    EXPECT_FALSE(a->IsInvoking("x"));
    EXPECT_TRUE(a->IsInvoking("y"));
    EXPECT_TRUE(b->IsInvoking("x"));
    host.StepFrames(10);
    // Calls due in the same frame run in the order they were made.
    EXPECT_EQ(Take(log), (Log{"a.y@7", "a.z@7", "b.x@7"}));
    EXPECT_FALSE(a->IsInvoking("y"));  // once only

    a->Invoke("y", 0.1, [this] { a->Note("a.y"); });
    a->Invoke("z", 0.1, [this] { a->Note("a.z"); });
    b->Invoke("x", 0.1, [this] { b->Note("b.x"); });
    // Without a name it cancels every pending call of this component; the one on b stays.
    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking("y") || a->IsInvoking("z"));
    host.StepFrames(10);
    EXPECT_EQ(Take(log), Log{"b.x@17"});
}

TEST_F(EngineInvokeTest, CallMayInvokeAgainAndDestroyCancels) {
    int left = 3;
    // The function captures itself and left by reference, so both must stay alive while a call is
    // pending.
    std::function<void()> again = [&] {
        a->Note("tick");
        // When this runs, the current "tick" is being delivered; making a new call under the same
        // name must neither be lost nor run in the same frame. Each is due 6 frames after the
        // last: 7, 13, 19.
        if (--left > 0) a->Invoke("tick", 0.1, again);
    };
    a->Invoke("tick", 0.1, again);
    b->Invoke("never", 0.2, [this] { b->Note("never"); });
    host.StepFrame();
    // Destroyed at frame 2, well before the call would be due at frame 13.
    b->GetNode()->Destroy();
    host.StepFrames(30);
    EXPECT_EQ(log, (Log{"tick@7", "tick@13", "tick@19"}));
    EXPECT_FALSE(a->IsInvoking("tick"));
}

}  // namespace
}  // namespace engine
