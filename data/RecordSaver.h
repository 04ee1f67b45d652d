#pragma once

#include "data/DataManager.h"
#include "engine/Component.h"

namespace glumhop {

// Writes the user record to the preferences when the application goes to
// the background or quits; the host flushes the preferences after its
// components have heard the news.
class RecordSaver : public engine::Component {
public:
    void OnApplicationPause(bool paused) override {
        // Nothing loaded yet means nothing to lose, and loading here would
        // only write a fresh record over the stored one.
        if (paused && !DataManager::IsNull()) DataManager::SetUserData();
    }
    void OnApplicationQuit() override { DataManager::SetUserData(); }
};

}  // namespace glumhop
