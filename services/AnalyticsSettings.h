#pragma once

#include <string>

namespace glumhop {

// How analytics behave; the settings file and the command line fill it.
struct AnalyticsSettings {
    // Off: nothing is written or sent.
    bool enabled = true;
    // An http:// or https:// address the events are posted to; empty (the
    // default): they are only written to the data folder.
    std::string collectorUrl;
};

}  // namespace glumhop
