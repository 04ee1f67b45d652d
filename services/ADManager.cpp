/*
 * Forwards rewarded-video requests to AdNetworkManager and runs the routine it returns under one
 * fixed name, which also tells whether a video is in progress.
 */
#include "services/ADManager.h"

#include "engine/Host.h"
#include "engine/Node.h"
#include "services/AdNetworkManager.h"

namespace glumhop {

namespace {
constexpr const char* kRoutine = "ShowRewardAd";
}

ADManager::ADManager() : OnVideoFinished([](bool) {}) {}

void ADManager::Awake() {
    // True only for a node exactly one level below a parentless one.
    engine::Node* node = GetNode();
    if (node && node->Parent() && !node->Parent()->Parent()) GetHost()->DontDestroyOnLoad(node);
}

void ADManager::Update() {
    AdNetworkManager::Instance().Network().Step(GetHost()->GetTime().unscaledTime);
}

void ADManager::Init_AdNetwork() {
    if (isInit_AdNetwork) return;
    AdNetworkManager::Instance().Init();
    isInit_AdNetwork = true;
}

bool ADManager::IsShowingVideo() const { return IsRoutineRunning(kRoutine); }

void ADManager::ViewVideo(ADType inType, std::function<void(bool)> callback) {
    AdNetworkManager& adapter = AdNetworkManager::Instance();
    // Checked before Init_AdNetwork(), so a refused request does not trigger initialisation.
    if (!adapter.Network().HasConnection() || IsShowingVideo() || !IsActiveAndEnabled()) {
        if (callback) callback(false);
        return;
    }
    Init_AdNetwork();
    StartRoutine(kRoutine, adapter.ShowRewardAd(inType, std::move(callback)));
}

}  // namespace glumhop
