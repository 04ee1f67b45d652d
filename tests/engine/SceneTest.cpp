/*
 * Drives a Host through scene changes and compares the lifecycle calls that probes append to one
 * shared log with the exact order expected. Scenes are registered as builder lambdas that write
 * through the fixture's members. LoadScene merely queues a switch: the old scene stays active
 * until StepFrame carries it out, so each test steps a frame before it looks at the result. Tests
 * about a switch clear the log after the first scene has settled, which leaves just the calls the
 * switch caused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Probe.h"
#include "support/LogWatch.h"

namespace engine {
namespace {

// A type nothing else in these scenes uses, so FindObjectOfType can find no more than the two
// instances that one test adds.
class Marker : public Component {};

// "Menu" holds Menu/Title (a probe that looks for Menu/Later while it wakes)
// and Menu/Later; "Game" holds Board.
class EngineSceneTest : public ::testing::Test {
protected:
    EngineSceneTest() {
        host.RegisterScene("Menu", [this](Scene& s, Host&) {
            Node* menu = s.CreateNode("Menu");
            auto* title = menu->AddChild("Title")->AddComponent<Probe>(&log, "Title");
            // Runs inside Title's own Awake, before Later has woken, and records whether Later
            // already exists. The flag starts false, so the test also fails if the hook is never
            // called.
            title->hook = [this](std::string_view what, Collider*) {
                if (what == "Awake") sawLaterWhileWaking = host.FindNode("Menu/Later") != nullptr;
            };
            menu->AddChild("Later")->AddComponent<Probe>(&log, "Later");
        });
        host.RegisterScene("Game", [this](Scene& s, Host&) {
            s.CreateNode("Board")->AddComponent<Probe>(&log, "Board");
        });
    }

    std::string Active() const { return host.ActiveScene()->Name(); }

    // Members are destroyed in reverse order, so the log outlives the host, whose probes hold its
    // address.
    Log log;
    Host host;
    bool sawLaterWhileWaking = false;
};

TEST_F(EngineSceneTest, LoadActivatesAtTheNextFrameWithTheSceneWholeBeforeItWakes) {
    host.LoadScene("Menu");
    EXPECT_EQ(host.FindNode("Menu"), nullptr);
    host.StepFrame();
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(sawLaterWhileWaking);
    // Awake and OnEnable run as a pair for one component before the next one wakes. Start, Update
    // and LateUpdate are separate sweeps: each phase reaches both probes before the next phase
    // begins.
    EXPECT_EQ(log, (Log{"Title.Awake", "Title.OnEnable", "Later.Awake", "Later.OnEnable",
                        "Title.Start", "Later.Start", "Title.Update", "Later.Update",
                        "Title.LateUpdate", "Later.LateUpdate"}));
}

// A path is read from a scene's top first; else it may start at a node's
// own name anywhere, the shallowest one that holds the rest.
TEST_F(EngineSceneTest, APathMayStartAtANodesOwnName) {
    host.LoadScene("Menu");
    host.StepFrame();
    // Two nodes are called Dialog. The deeper one holds Button, so "Dialog/Button" has to pass
    // over the shallower one, while plain "Dialog" stops at the shallower one.
    Node* deep = host.FindNode("Menu")->AddChild("Screens")->AddChild("Dialog");
    Node* button = deep->AddChild("Button");
    Node* empty = host.FindNode("Menu")->AddChild("Dialog");  // shallower, no Button
    EXPECT_EQ(host.FindNode("Dialog/Button"), button);
    EXPECT_EQ(host.FindNode("Dialog"), empty);
    EXPECT_EQ(host.FindNode("Menu/Screens/Dialog"), deep);
    EXPECT_EQ(host.FindNode("Dialog/Missing"), nullptr);
    EXPECT_EQ(host.FindNode("Nowhere/Button"), nullptr);
}

TEST_F(EngineSceneTest, LoadingDestroysTheOldSceneButNotWhatIsKept) {
    host.LoadScene("Menu");
    host.StepFrame();
    host.CreateNode("Keeper")->AddChild("Inner")->AddComponent<Probe>(&log, "Kept");
    host.DontDestroyOnLoad(host.FindNode("Keeper/Inner"));  // moves its top-level node
    // A Ref turns false once its target is destroyed, so it can be tested after the switch, when a
    // raw pointer would dangle.
    const Ref<Probe> title = host.FindNode("Menu/Title")->GetComponent<Probe>();
    // Kept woke as soon as it was added, so its Awake is wiped here. Its Start waits for the next
    // frame, which is why the log below has Kept.Start but no Kept.Awake.
    log.clear();

    host.LoadScene("Game");
    EXPECT_EQ(Active(), "Menu");  // until the next frame
    host.StepFrame();
    EXPECT_EQ(Active(), "Game");
    EXPECT_FALSE(title);
    EXPECT_EQ(host.FindNode("Menu"), nullptr);
    ASSERT_NE(host.FindNode("Keeper/Inner"), nullptr);
    EXPECT_EQ(host.FindNode("Keeper")->GetScene(), host.PersistentScene());
    EXPECT_NE(host.FindNode("Board"), nullptr);
    // The old scene is first disabled as a whole, then destroyed, and Board wakes after that. In
    // the shared phases the kept probe runs ahead of the new scene's.
    EXPECT_EQ(log, (Log{"Title.OnDisable", "Later.OnDisable", "Title.OnDestroy", "Later.OnDestroy",
                        "Board.Awake", "Board.OnEnable", "Kept.Start", "Board.Start", "Kept.Update",
                        "Board.Update", "Kept.LateUpdate", "Board.LateUpdate"}));
}

TEST_F(EngineSceneTest, AsyncLoadWaitsAtNineTenthsUntilActivationIsAllowed) {
    host.LoadScene("Menu");
    host.StepFrame();
    std::shared_ptr<SceneLoad> load = host.LoadSceneAsync("Game");
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress, 0.0f);
    // One frame takes progress from 0 to 0.9; the other nine show that waiting longer neither
    // raises it nor activates the scene.
    for (int i = 0; i < 10; ++i) {
        host.StepFrame();
        EXPECT_FLOAT_EQ(load->progress, 0.9f);
        EXPECT_FALSE(load->isDone);
        EXPECT_EQ(Active(), "Menu");
    }
    load->allowSceneActivation = true;
    host.StepFrame();
    EXPECT_EQ(Active(), "Game");
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1.0f);
}

TEST_F(EngineSceneTest, UnknownSceneKeepsTheCurrentOne) {
    host.LoadScene("Menu");
    host.StepFrame();
    log.clear();
    host.LoadScene("Nowhere");
    // Set up after LoadScene but before the step, because the name is looked up when the frame
    // tries the switch and the error is logged then.
    glumhop::test::ExpectErrorLog expected("scene 'Nowhere' is not registered; staying in 'Menu'",
                                           1);
    host.StepFrame();
    EXPECT_EQ(Active(), "Menu");
    EXPECT_NE(host.FindNode("Menu/Title"), nullptr);
    EXPECT_EQ(Count(log, "Title.OnDestroy"), 0);
    // The frame with the failed load still updates the scene that stays.
    EXPECT_EQ(Count(log, "Title.Update"), 1);
}

TEST_F(EngineSceneTest, TeardownCreatesNothingThatOutlivesTheScene) {
    host.RegisterScene("Spawner", [this](Scene& s, Host&) {
        auto* p = s.CreateNode("Spawner")->AddComponent<Probe>(&log, "Spawner");
        // Both teardown callbacks try to add a node while their scene is going away. Neither may
        // leave a node behind, and the log must not hold even an Awake from the new probes.
        p->hook = [this](std::string_view what, Collider*) {
            if (what == "OnDisable") host.CreateNode("Smoke")->AddComponent<Probe>(&log, "Smoke");
            if (what == "OnDestroy") host.CreateNode("Debris")->AddComponent<Probe>(&log, "Debris");
        };
    });
    host.LoadScene("Spawner");
    host.StepFrame();
    log.clear();
    host.LoadScene("Game");
    // The second frame would show a late Start or Update from a leftover probe.
    host.StepFrames(2);
    EXPECT_EQ(host.FindNode("Smoke"), nullptr);
    EXPECT_EQ(host.FindNode("Debris"), nullptr);
    EXPECT_EQ(log, (Log{"Spawner.OnDisable", "Spawner.OnDestroy", "Board.Awake", "Board.OnEnable",
                        "Board.Start", "Board.Update", "Board.LateUpdate", "Board.Update",
                        "Board.LateUpdate"}));
}

TEST_F(EngineSceneTest, FindAcrossLoadedScenesSeesOnlyActiveObjects) {
    host.LoadScene("Menu");
    host.StepFrame();
    Node* kept = host.CreateNode("Kept");
    kept->AddChild("Deep");
    host.DontDestroyOnLoad(kept);
    EXPECT_EQ(host.FindNode("Kept/Deep"), kept->Child(0));
    EXPECT_EQ(host.FindNode("Menu/Later"), host.ActiveScene()->Find("Menu/Later"));
    EXPECT_EQ(host.FindNode("Menu/Nope"), nullptr);

    Node* first = host.CreateNode("First");
    auto* firstMarker = first->AddComponent<Marker>();
    auto* keptMarker = kept->Child(0)->AddComponent<Marker>();
    // The search skips the inactive First and finds the marker under Kept. Switching Kept off
    // hides that one too, although its own node, Deep, was never switched off itself.
    first->SetActive(false);
    EXPECT_EQ(host.FindObjectOfType<Marker>(), keptMarker);
    kept->SetActive(false);
    EXPECT_EQ(host.FindObjectOfType<Marker>(), nullptr);
    first->SetActive(true);
    EXPECT_EQ(host.FindObjectOfType<Marker>(), firstMarker);
}

}  // namespace
}  // namespace engine
