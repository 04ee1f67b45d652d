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

}  // namespace glumhop
