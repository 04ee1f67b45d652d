/*
 * Fixes the order in which components are woken, started, updated, switched off and destroyed.
 * Probes write each callback into the shared log; a test changes something, steps the host and
 * compares what Take returns, which also empties the log for the next check. Probe hooks make
 * changes from inside a callback, where the order matters most. Awake and OnEnable come as soon as
 * a component is active, while Start waits for the next step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Probe.h"

namespace engine {
namespace {

// A probe with a routine that counts its frames, to see which switches end it.
class Ticker : public Probe {
public:
    using Probe::Probe;
    // Goes up by one for each step the routine lives through, so a count that stands still means
    // it has ended.
    int ticks = 0;
    Routine Tick() {
        // The loop never finishes by itself, so the routine stops only when the host ends it.
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

class EngineLifecycleTest : public ::testing::Test {
protected:
    Log log;  // outlives the host, whose teardown still writes to it
    Host host;
};

TEST_F(EngineLifecycleTest, AwakeAndEnableAtOnceStartOnTheNextStepThenUpdates) {
    Node* n = host.CreateNode("N");
    n->AddComponent<Probe>(&log, "A");
    EXPECT_EQ(Take(log), (Log{"A.Awake", "A.OnEnable"}));

    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"A.Start", "A.Update", "A.LateUpdate"}));
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"A.Update", "A.LateUpdate"}));

    // Added between frames or during Update, a component starts in the next step.
    auto* p = n->AddComponent<Probe>(&log, "B");
    // Adds C in the middle of the Update pass. C wakes at once but gets neither Update nor
    // LateUpdate in this frame, as its Start has not run yet.
    p->hook = [&](std::string_view what, Collider*) {
        if (what == "Update") n->AddComponent<Probe>(&log, "C");
    };
    Take(log);
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"B.Start", "A.Update", "B.Update", "C.Awake", "C.OnEnable",
                              "A.LateUpdate", "B.LateUpdate"}));
    // Without this, each further Update of B would add another C.
    p->hook = nullptr;
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate",
                              "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(EngineLifecycleTest, SwitchingAParentOffDisablesTheActiveSubtreeAndEndsItsRoutines) {
    Node* top = host.CreateNode("Top");
    Node* mid = top->AddChild("Mid");
    Node* off = top->AddChild("Off");
    off->SetActive(false);
    auto* a = top->AddComponent<Ticker>(&log, "A");
    auto* b = mid->AddComponent<Ticker>(&log, "B");
    auto* idle = mid->AddComponent<Ticker>(&log, "Idle");
    off->AddComponent<Probe>(&log, "Asleep");
    host.StepFrame();
    ASSERT_TRUE(a->StartRoutine("tick", a->Tick()));
    ASSERT_TRUE(b->StartRoutine("tick", b->Tick()));
    ASSERT_TRUE(idle->StartRoutine("tick", idle->Tick()));
    idle->SetEnabled(false);  // its routine goes on while only the component is off
    host.StepFrame();
    EXPECT_EQ(idle->ticks, 1);
    Take(log);

    top->SetActive(false);
    // Idle is missing because it was already disabled, and Asleep because its node was never
    // active, so neither has anything to switch off.
    EXPECT_EQ(Take(log), (Log{"A.OnDisable", "B.OnDisable"}));
    // Idle's routine ends here too: switching off the node ends routines even on a component whose
    // own disabling had left them running.
    for (Ticker* t : {a, b, idle})
        EXPECT_FALSE(t->IsRoutineRunning("tick")) << t->GetNode()->Name();
    host.StepFrames(3);
    EXPECT_EQ(Take(log), Log{});
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(idle->ticks, 1);

    // Back on: OnEnable only, and the node that was off by itself stays off.
    top->SetActive(true);
    // The routines do not come back with the nodes; they would have to be started again.
    EXPECT_EQ(Take(log), (Log{"A.OnEnable", "B.OnEnable"}));
    EXPECT_FALSE(off->ActiveInHierarchy());
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(EngineLifecycleTest, ComponentOfAnInactiveNodeWakesWhenTheNodeFirstBecomesActive) {
    Node* parent = host.CreateNode("Parent");
    parent->SetActive(false);
    Node* child = parent->AddChild("Child");
    child->AddComponent<Probe>(&log, "A");
    host.StepFrames(2);
    // Stepping does not wake it either: no callback at all comes before the node is active in the
    // hierarchy.
    EXPECT_EQ(Take(log), Log{});

    parent->SetActive(true);
    EXPECT_EQ(Take(log), (Log{"A.Awake", "A.OnEnable"}));
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"A.Start", "A.Update", "A.LateUpdate"}));

    // Moving under an inactive parent and back is a switch off and on.
    Node* shelf = host.CreateNode("Shelf");
    shelf->SetActive(false);
    // Whether a node is active depends on its ancestors, so the move alone brings OnDisable, and
    // the move back OnEnable. Awake and Start are not repeated.
    child->SetParent(shelf);
    child->SetParent(parent);
    EXPECT_EQ(Take(log), (Log{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(EngineLifecycleTest, DisablingAComponentKeepsItsRoutinesAndStopsItsUpdates) {
    auto* t = host.CreateNode("N")->AddComponent<Ticker>(&log, "T");
    host.StepFrame();
    ASSERT_TRUE(t->StartRoutine("tick", t->Tick()));
    Take(log);

    t->SetEnabled(false);
    EXPECT_EQ(Take(log), Log{"T.OnDisable"});
    host.StepFrames(2);
    EXPECT_EQ(Take(log), Log{});
    // One tick for each of the two steps, although the component got no Update in them.
    EXPECT_EQ(t->ticks, 2);
    EXPECT_TRUE(t->IsRoutineRunning("tick"));

    t->SetEnabled(true);
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"T.OnEnable", "T.Update", "T.LateUpdate"}));
}

TEST_F(EngineLifecycleTest, StartWaitsUntilTheComponentIsFirstOnInAFrame) {
    auto* p = host.CreateNode("N")->AddComponent<Probe>(&log, "A");
    p->SetEnabled(false);
    // The component woke when it was added, but these two frames pass without a Start because it
    // is off in both.
    host.StepFrames(2);
    Take(log);
    p->SetEnabled(true);
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    // Switching off and on again after the first Start must not bring a second one.
    p->SetEnabled(false);
    p->SetEnabled(true);
    host.StepFrame();
    EXPECT_EQ(Count(log, "A.Start"), 0);
}

TEST_F(EngineLifecycleTest, SwitchesDuringUpdateTakeEffectFromTheNextPass) {
    Node* n = host.CreateNode("N");
    auto* a = n->AddComponent<Probe>(&log, "A");
    auto* later = n->AddComponent<Probe>(&log, "Later");
    auto* dropped = n->AddComponent<Probe>(&log, "Dropped");
    host.StepFrame();
    later->SetEnabled(false);
    // Both targets come after A in the update order, so each is switched before its own turn in
    // the same pass.
    a->hook = [&](std::string_view what, Collider*) {
        if (what != "Update") return;
        later->SetEnabled(true);
        dropped->SetEnabled(false);
    };
    Take(log);

    host.StepFrame();
    // Later gets no Update, although its turn was still to come, and joins with LateUpdate.
    // Dropped loses its Update at once: being switched off does not wait for the next pass.
    EXPECT_EQ(Take(log), (Log{"A.Update", "Later.OnEnable", "Dropped.OnDisable", "A.LateUpdate",
                              "Later.LateUpdate"}));
    a->hook = nullptr;
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"A.Update", "Later.Update", "A.LateUpdate", "Later.LateUpdate"}));
}

TEST_F(EngineLifecycleTest, DestroyWaitsForTheEndOfTheFrameAndExpiresRefs) {
    Node* top = host.CreateNode("Top");
    auto* doomed = top->AddComponent<Probe>(&log, "Doomed");
    auto* off = top->AddComponent<Probe>(&log, "Off");
    Node* sleeper = top->AddChild("Sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Probe>(&log, "Asleep");
    auto* killer = host.CreateNode("Killer")->AddComponent<Probe>(&log, "Killer");
    host.StepFrame();
    off->SetEnabled(false);
    // Destroying the node empties a Ref, whereas the raw pointer beside it would be left dangling.
    const Ref<Probe> ref = doomed;
    // Destroys another node's tree during Update. Doomed was created earlier and has had its
    // Update by then, but its LateUpdate still follows.
    killer->hook = [&](std::string_view what, Collider*) {
        if (what == "Update") top->Destroy();
    };
    Take(log);

    host.StepFrame();
    // The rest of the frame still runs; OnDisable only for what was enabled,
    // OnDestroy only for what woke.
    EXPECT_EQ(Take(log),
              (Log{"Doomed.Update", "Killer.Update", "Doomed.LateUpdate", "Killer.LateUpdate",
                   "Doomed.OnDisable", "Doomed.OnDestroy", "Off.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(host.FindNode("Top"), nullptr);
    // The hook holds the pointer to the node that is now gone, so another Update with it would
    // call Destroy on freed memory.
    killer->hook = nullptr;
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"Killer.Update", "Killer.LateUpdate"}));
}

TEST_F(EngineLifecycleTest, CallbacksOfADyingNodeCannotWakeAnythingOnIt) {
    Node* n = host.CreateNode("N");
    auto* p = n->AddComponent<Probe>(&log, "A");
    // Tries both late moments: a component added to the dying node itself, and one on a new child
    // of it. Neither may log so much as an Awake.
    p->hook = [&](std::string_view what, Collider*) {
        if (what == "OnDisable") n->AddComponent<Probe>(&log, "FromDisable");
        if (what == "OnDestroy") n->AddChild("Spark")->AddComponent<Probe>(&log, "FromDestroy");
    };
    host.StepFrame();
    Take(log);
    // Called between frames, this still leaves the node the whole next frame, so Update and
    // LateUpdate come before the teardown.
    n->Destroy();
    host.StepFrame();
    EXPECT_EQ(Take(log), (Log{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    // Two more frames show that the late additions were not merely put off.
    host.StepFrames(2);
    EXPECT_EQ(Take(log), Log{});
}

TEST_F(EngineLifecycleTest, ActivationBatchHoldsAwakeUntilTheOutermostBatchCloses) {
    host.BeginActivationBatch();
    // The second call nests: the first close takes the depth from 2 to 1 and must release nothing.
    host.BeginActivationBatch();
    Node* a = host.CreateNode("A");
    a->AddComponent<Probe>(&log, "A");
    Node* b = host.CreateNode("B");
    b->AddComponent<Probe>(&log, "B");
    Node* c = host.CreateNode("C");
    c->AddComponent<Probe>(&log, "C");
    // What counts is the state when the outermost batch closes, so C, switched off by then, is not
    // woken with A and B.
    c->SetActive(false);
    host.EndActivationBatch();
    EXPECT_EQ(Take(log), Log{});
    host.EndActivationBatch();
    EXPECT_EQ(Take(log), (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    // With no batch open, activation wakes the component immediately again.
    c->SetActive(true);
    EXPECT_EQ(Take(log), (Log{"C.Awake", "C.OnEnable"}));
    host.EndActivationBatch();  // an unmatched close is harmless
    host.StepFrame();
    // One Start for each component also shows that the extra close did not upset later frames.
    EXPECT_EQ(Count(log, "A.Start") + Count(log, "B.Start") + Count(log, "C.Start"), 3);
}

}  // namespace
}  // namespace engine
