// One failure policy for frame code: an exception leaving a callback is one
// error line naming the call, the component and its node; that call ends,
// the frame and the game go on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Probe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "support/LogWatch.h"

namespace engine {
namespace {

using glumhop::test::ExpectErrorLog;

// One table row: arrange sets up a single failure on a fresh host, and line is the text that the
// resulting error must contain. A new kind of guarded call needs only another row, as the loop
// below is the same for each of them.
struct Case {
    const char* what;
    // Makes the thrower's node "Thrower" throw once from one kind of call.
    std::function<void(Host&, Probe&)> arrange;
    const char* line;
};

// Its message is the "boom" that closes each expected line.
[[noreturn]] void Boom() {
    throw std::runtime_error("boom");
}

// Throws from the named probe callback, the first time only.
void ThrowOnce(Probe& p, std::string callback) {
    // The flag lives inside the closure, hence mutable, and is set before Boom() because nothing
    // after the throw runs. The name is captured by value since the parameter is gone by the time
    // a frame calls the hook.
    p.hook = [callback, done = false](std::string_view what, Collider*) mutable {
        if (done || what != callback) return;
        done = true;
        Boom();
    };
}

TEST(EngineFrameErrorsTest, AThrowingCallEndsAloneAndIsLoggedOnce) {
    const Case cases[] = {
        {"Start", [](Host&, Probe& p) { ThrowOnce(p, "Start"); },
         "Start of engine::Probe on 'Thrower' failed: boom"},
        {"Update", [](Host&, Probe& p) { ThrowOnce(p, "Update"); },
         "Update of engine::Probe on 'Thrower' failed: boom"},
        {"LateUpdate", [](Host&, Probe& p) { ThrowOnce(p, "LateUpdate"); },
         "LateUpdate of engine::Probe on 'Thrower' failed: boom"},
        {"trigger",
         [](Host& host, Probe& p) {
             // Both nodes stay at their default position, so the two colliders overlap and the
             // first physics phase reports the contact to the probe.
             p.GetNode()->AddComponent<Body>();
             p.GetNode()->AddComponent<Collider>();
             host.CreateNode("Wall")->AddComponent<Collider>();
             ThrowOnce(p, "Enter");
         },
         "OnTriggerEnter of engine::Probe on 'Thrower' failed: boom"},
        {"invoke", [](Host&, Probe& p) { p.Invoke("later", 0.0, [] { Boom(); }); },
         "Invoke 'later' of engine::Probe on 'Thrower' failed: boom"},
        {"animation event",
         [](Host&, Probe& p) {
             auto* anim = p.GetNode()->AddComponent<Animation>();
             AnimationClip clip("Blink", 0.5f, AnimationClip::WrapMode::Once);
             // This callback would throw on every call. It fires once because the event sits at 0
             // and two frames of 1/60 s end long before the 0.5 s clip does.
             clip.AddEvent(0.0f, "start", [] { Boom(); });
             anim->AddClip(std::move(clip));
             anim->Play("Blink");
         },
         "animation of engine::Animation on 'Thrower' failed: boom"},
        {"click",
         [](Host& host, Probe& p) {
             // The button sits on a child node, so the error names the path 'Thrower/Button' and
             // not just 'Thrower'.
             Node* n = p.GetNode()->AddChild("Button");
             n->AddComponent<Widget>();
             n->AddComponent<Button>()->AddOnClick([] { Boom(); });
             host.GetInput().QueueClick("Thrower/Button");
         },
         "click of engine::Button on 'Thrower/Button' failed: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        Host host;
        auto* thrower = host.CreateNode("Thrower")->AddComponent<Probe>(&log, "Thrower");
        // Created after the thrower, so its callbacks come later in the same pass and show that
        // the pass continued.
        host.CreateNode("Bystander")->AddComponent<Probe>(&log, "Bystander");
        c.arrange(host, *thrower);
        {
            // The expectation is checked when it goes out of scope, so the inner block must close
            // right after the two frames.
            ExpectErrorLog expected(c.line, 1);
            host.StepFrames(2);
        }
        // The frame went on past the failed call, and so did the next one.
        EXPECT_EQ(Count(log, "Bystander.Update"), 2);
        EXPECT_EQ(Count(log, "Bystander.LateUpdate"), 2);
        EXPECT_EQ(Count(log, "Thrower.LateUpdate"), 2);
        // In the "Update" case this count includes the call that threw: the probe logs its entry
        // before the hook runs.
        EXPECT_EQ(Count(log, "Thrower.Update"), 2);
    }
}

TEST(EngineFrameErrorsTest, AnErrorLineNoTestDeclaredFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(spdlog::error("surprise"), "unexpected error logged: surprise");
    EXPECT_NONFATAL_FAILURE({ ExpectErrorLog never("never logged"); },
                            "no error line containing \"never logged\"");
    // Fewer matching lines than declared is a failure too: one is logged where two were announced.
    EXPECT_NONFATAL_FAILURE(
        {
            ExpectErrorLog twice("twice", 2);
            spdlog::error("twice");
        },
        "error lines containing \"twice\"");
}

}  // namespace
}  // namespace engine
