#include "core/GameManager.h"

#include "engine/Host.h"
#include "engine/Node.h"

namespace glumhop {

ResolutionType GameManager::ResolutionOfAspect(float a) {
    if (a < 0.47f) return ResolutionType::resolution_9v19_5;
    if (a < 0.49f) return ResolutionType::resolution_9v18_5;
    if (a <= 0.5f) return ResolutionType::resolution_9v18;
    if (a < 0.57f) return ResolutionType::resolution_9v16;
    if (a < 0.63f) return ResolutionType::resolution_10v16;
    if (a <= kWidestPortraitAspect) return ResolutionType::resolution_3v4;
    return ResolutionType::resolution_9v16;
}

void GameManager::CheckResolution() {
    const engine::Host* host = GetHost();
    if (!host || host->ScreenHeight() <= 0) return;
    currentResolution = ResolutionOfAspect(static_cast<float>(host->ScreenWidth()) /
                                           static_cast<float>(host->ScreenHeight()));
}

void GameManager::Awake() {
    _instance = this;
    GetHost()->DontDestroyOnLoad(GetNode());
    GetHost()->targetFrameRate = 60;
    GetHost()->vSyncCount = 0;
    CheckResolution();
}

}  // namespace glumhop
