#pragma once

#include "core/SharedEnums.h"
#include "core/Singleton.h"

namespace glumhop {

// Drives the application from launch to the play field. For now it holds
// what the screens need from the start: the screen's shape, classified from
// its aspect once when the manager is created. It survives scene loads.
class GameManager : public EventSingleton<GameManager> {
public:
    ResolutionType currentResolution = ResolutionType::resolution_9v16;
    bool isAssetBundleInit = false;

    // The shape of a portrait screen of aspect width / height, first match:
    // < 0.47 9:19.5, < 0.49 9:18.5, <= 0.5 9:18, < 0.57 9:16, < 0.63 10:16,
    // <= 0.75 3:4, anything wider 9:16.
    static ResolutionType ResolutionOfAspect(float aspect);
    // The widest aspect classified by its own shape (3:4).
    static constexpr float kWidestPortraitAspect = 0.75f;
    // Sets currentResolution from the screen the host reports.
    void CheckResolution();

    void Awake() override;
    void HandleGameEvent(GameEvent&) override {}
};

}  // namespace glumhop
