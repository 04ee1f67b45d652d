#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "services/ADType.h"
#include "services/AdNetwork.h"

namespace glumhop {

// Drives the advert network for the advert façade: one fresh rewarded video
// per request, shown, waited for, and reported. The network's callbacks only
// store the advert and set the flags; the request routine polls them.
// One per running game (its session), made on first use.
class AdNetworkManager {
public:
    static AdNetworkManager& Instance();

    // A load that waits this long (real seconds) gives the request up.
    static constexpr double kLoadGiveUpSeconds = 15.0;
    // A failed load is asked again after this long (real seconds).
    static constexpr double kLoadRetrySeconds = 30.0;
    // Between the end of a video and its report (scaled seconds).
    static constexpr double kSettleSeconds = 0.5;

    // The placement's advert unit, or empty outside the five placements.
    static std::string GetAdUnitID(ADType type);

    void Init();
    // The request; the façade steps it once a frame.
    engine::Routine ShowRewardAd(ADType type, std::function<void(bool)> callback);
    void RequestRewardVideo(const std::string& adUnitId);
    bool loadedResult() const { return rewardBasedVideo != nullptr; }
    void HandleRewardBasedVideoClosed();

    // The network in use: the desktop's own unless another was set.
    AdNetwork& Network();
    void SetNetwork(std::unique_ptr<AdNetwork> network);

    std::shared_ptr<RewardedAd> rewardBasedVideo;
    bool waitUntilRewardShow = false;
    bool onRewardComplete = false;
    // How long a request waits for a load; tests may lengthen it.
    double loadGiveUpSeconds = kLoadGiveUpSeconds;

private:
    void DropVideo();

    std::unique_ptr<AdNetwork> network_;
    bool loadFailed_ = false;
    // Load answers of an earlier request are ignored.
    std::uint64_t requestId_ = 0;
};

}  // namespace glumhop
