#pragma once

#include <functional>
#include <map>
#include <string>

namespace glumhop {

// What the analytics manager reports to: app events (a name and text
// parameters) and app activations, once it has been initialised.
// Main thread only; its callbacks arrive in Step.
class AnalyticsBackend {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~AnalyticsBackend() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; `onDone` is called from a later Step once
    // it is done.
    virtual void Initialize(std::function<void()> onDone) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, const Parameters& parameters) = 0;
    // Once a frame, on the main thread.
    virtual void Step() {}
};

// How analytics behave; the settings file and the command line fill it.
struct AnalyticsSettings {
    // Off: nothing is written or sent.
    bool enabled = true;
    // An http:// or https:// address the events are posted to; empty (the
    // default): they are only written to the data folder.
    std::string collectorUrl;
};

}  // namespace glumhop
