#pragma once

#include <functional>
#include <memory>
#include <string>

namespace glumhop {

// What an advert network reports once it has started.
struct AdNetworkInitializationStatus {
    bool ready = true;
};

// A loaded rewarded advert of an advert network.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    // Whether the advert can be shown now.
    virtual bool CanShowAd() const = 0;
    // Shows the full-screen advert; `onReward` is called when the player has
    // earned the reward.
    virtual void Show(std::function<void()> onReward) = 0;
    // Called once when the advert's full-screen content closes.
    virtual void SetOnAdFullScreenContentClosed(std::function<void()> onClosed) = 0;
    // Releases the advert; no callback of it is called afterwards.
    virtual void Destroy() = 0;
};

// The advert network the game's advert layer drives. Every callback arrives
// on the main thread, from Step() or from a call the game makes.
class AdNetwork {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;

    virtual ~AdNetwork() = default;
    virtual void Initialize(std::function<void(AdNetworkInitializationStatus)> onDone) = 0;
    // Loads a rewarded advert for the unit; `onLoaded` gets the advert, or
    // null and the error.
    virtual void LoadRewardedAd(const std::string& adUnitId, LoadCallback onLoaded) = 0;
    // Whether the device has any network connection.
    virtual bool HasConnection() const = 0;
    // Once a frame on the main thread: delivers the results that are due.
    virtual void Step(double /*unscaledTime*/) {}
};

}  // namespace glumhop
