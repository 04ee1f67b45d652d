#pragma once

#include <functional>

#include "core/Singleton.h"
#include "services/ADType.h"

namespace glumhop {

// The advert façade the screens call: a rewarded video for a placement,
// reported once through the caller's callback. It lives across play-field
// loads and steps the network each frame, so its callbacks arrive on the
// main thread.
class ADManager : public MonoSingleton<ADManager> {
public:
    ADManager();

    void Awake() override;
    void Update() override;

    void Init_AdNetwork();
    // Calls `callback` once: true when the reward was earned, else false.
    // No connection at all answers false at once; a request made while one
    // runs answers false at once too.
    void ViewVideo(ADType inType, std::function<void(bool)> callback);
    bool IsShowingVideo() const;

    // The game shows no banner or interstitial adverts.
    void ViewBanner() {}
    void CloseBanner() {}
    void ViewInterstitail() {}

    bool isInit_AdNetwork = false;
    std::function<void(bool)> OnVideoFinished;
};

}  // namespace glumhop
