/*
 * Checks who hears an application event and in what order. Probes on several nodes and one hook
 * write to a shared log; after one frame has settled the nodes, NotifyApplication is called and
 * the log must show the active components first, then the hook.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Probe.h"

namespace engine {
namespace {

struct AppCase {
    ApplicationEvent event;
    const char* callback;
    const char* hook;
};

class EngineApplicationTest : public ::testing::TestWithParam<AppCase> {
protected:
    // Declared before host so that it is destroyed after it: the probes hold a pointer to this log
    // for as long as the host keeps them.
    Log log;
    Host host;
};

TEST_P(EngineApplicationTest, ActiveComponentsHearItBeforeTheHooks) {
    const AppCase& c = GetParam();
    host.CreateNode("A")->AddComponent<Probe>(&log, "A");
    host.CreateNode("Off")->AddComponent<Probe>(&log, "Off")->GetNode()->SetActive(false);
    host.CreateNode("Disabled")->AddComponent<Probe>(&log, "Disabled")->SetEnabled(false);
    Node* kept = host.CreateNode("Kept");
    kept->AddComponent<Probe>(&log, "Kept");
    // A node kept across scene loads must hear the event too, after the ordinary nodes.
    host.DontDestroyOnLoad(kept);
    host.AddApplicationHook([this](ApplicationEvent e) {
        log.push_back(e == ApplicationEvent::Background   ? "hook Background"
                      : e == ApplicationEvent::Foreground ? "hook Foreground"
                                                          : "hook Quit");
    });
    host.StepFrame();
    // Drops whatever the probes logged while waking and starting, so only the notification
    // remains.
    log.clear();

    host.NotifyApplication(c.event);
    EXPECT_EQ(log,
              (Log{std::string("A.") + c.callback, std::string("Kept.") + c.callback, c.hook}));
    // Only Quit may set the request; going to the background or returning must leave it unset.
    EXPECT_EQ(host.QuitRequested(), c.event == ApplicationEvent::Quit);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, EngineApplicationTest,
    ::testing::Values(AppCase{ApplicationEvent::Background, "Pause", "hook Background"},
                      AppCase{ApplicationEvent::Foreground, "Resume", "hook Foreground"},
                      AppCase{ApplicationEvent::Quit, "Quit", "hook Quit"}),
    [](const auto& p) { return std::string(p.param.callback); });

}  // namespace
}  // namespace engine
