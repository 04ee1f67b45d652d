#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/AdNetwork.h"

namespace glumhop {

// How the desktop's own advert network behaves; the command line sets it
// (--ad-length, --ad-fill, --ad-offline).
struct LocalAdSettings {
    // Seconds of the break before its reward is earned.
    double lengthSeconds = 5.0;
    // Loads that fail before the first one succeeds; -1: every load fails.
    int failFirstLoads = 0;
    // No network connection at all.
    bool offline = false;

    // "always", "never" or a number N (the first N loads fail); nullopt for
    // anything else.
    static std::optional<int> ParseFill(std::string_view text);
};

// What the network asks the screens to show: a break of `lengthSeconds`
// real seconds. The card calls onReward when watched to its end and
// onClosed once when it goes away.
struct AdBreakRequest {
    double lengthSeconds = 5.0;
    std::function<void()> onReward;
    std::function<void()> onClosed;
};

// Glumhop's rewarded-break network on the desktop: a "video" is a break card
// of our own. Loads answer on the next Step; a unit id that is empty fails.
class LocalAdNetwork : public AdNetwork {
public:
    using BreakPresenter = std::function<bool(const AdBreakRequest&)>;

    explicit LocalAdNetwork(LocalAdSettings settings = DefaultSettings());

    void Initialize(std::function<void(AdNetworkInitializationStatus)> onDone) override;
    void LoadRewardedAd(const std::string& adUnitId, LoadCallback onLoaded) override;
    bool HasConnection() const override { return !settings_.offline; }
    void Step(double unscaledTime) override;

    const LocalAdSettings& Settings() const { return settings_; }
    int LoadCount() const { return loads_; }

    // The settings a new network starts with (set once from the command line).
    static void SetDefaultSettings(const LocalAdSettings& settings);
    static LocalAdSettings DefaultSettings();
    // Who builds the break card; set once when the screens register. It
    // returns false when it cannot show a break now. Without one, a loaded
    // break cannot be shown.
    static void SetBreakPresenter(BreakPresenter presenter);
    static const BreakPresenter& Presenter();

private:
    struct Pending {
        std::string adUnitId;
        LoadCallback onLoaded;
    };
    LocalAdSettings settings_;
    int loads_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace glumhop
