/*
 * Answers advert loads from local settings and shows a loaded break through the presenter the
 * screens registered. A load is only queued; Step later answers it with an ad object or an error
 * text. Showing the ad sends the presenter a request whose callbacks lead back to the ad.
 */
#include "services/LocalAdNetwork.h"

#include <charconv>

namespace glumhop {

namespace {

LocalAdSettings& DefaultSettingsSlot() {
    static LocalAdSettings settings;
    return settings;
}

LocalAdNetwork::BreakPresenter& PresenterSlot() {
    static LocalAdNetwork::BreakPresenter presenter;
    return presenter;
}

// One break: shown at most once; its callbacks go quiet once destroyed.
class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
public:
    explicit LocalRewardedAd(double length) : length_(length) {}

    bool CanShowAd() const override {
        // Without a presenter the ad is loaded but not showable, and Show does nothing.
        return !destroyed_ && !shown_ && static_cast<bool>(LocalAdNetwork::Presenter());
    }

    void Show(std::function<void()> onReward) override {
        if (!CanShowAd()) return;
        shown_ = true;
        // The request holds the ad only weakly, so a card that outlives its ad neither keeps it
        // alive nor touches freed memory.
        std::weak_ptr<LocalRewardedAd> self = weak_from_this();
        AdBreakRequest request;
        request.lengthSeconds = length_;
        request.onReward = [self, onReward = std::move(onReward)] {
            if (auto ad = self.lock(); ad && !ad->destroyed_ && onReward) onReward();
        };
        request.onClosed = [self] {
            auto ad = self.lock();
            // closed_ makes a second close harmless, so the owner hears of it once.
            if (!ad || ad->destroyed_ || ad->closed_) return;
            ad->closed_ = true;
            if (ad->onClosed_) ad->onClosed_();
        };
        // A presenter that cannot show the break closes it at once, so the owner is not left
        // waiting. No reward is given, and the ad stays used up because shown_ is already set.
        if (!LocalAdNetwork::Presenter()(request)) request.onClosed();
    }

    void SetOnAdFullScreenContentClosed(std::function<void()> onClosed) override {
        onClosed_ = std::move(onClosed);
    }

    void Destroy() override {
        // Both request callbacks test this flag, so a card still on screen can no longer reward or
        // report a close.
        destroyed_ = true;
        onClosed_ = nullptr;
    }

private:
    double length_;
    bool shown_ = false;
    bool closed_ = false;
    bool destroyed_ = false;
    std::function<void()> onClosed_;
};

}  // namespace

std::optional<int> LocalAdSettings::ParseFill(std::string_view text) {
    if (text == "always") return 0;
    if (text == "never") return -1;
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number: "3" gives 3, while "3x", "-2", an empty text and a value
    // too large for int give nullopt.
    if (ec != std::errc{} || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings) : settings_(settings) {}

void LocalAdNetwork::Initialize(std::function<void(AdNetworkInitializationStatus)> onDone) {
    // Answers within the call, unlike loads, which wait for Step.
    if (onDone) onDone(AdNetworkInitializationStatus{});
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId, LoadCallback onLoaded) {
    pending_.push_back({adUnitId, std::move(onLoaded)});
}

void LocalAdNetwork::Step(double) {
    // A callback may load again: that load answers on the next step.
    std::vector<Pending> due;
    due.swap(pending_);
    for (Pending& p : due) {
        // Counted before the check and for failed loads too. With failFirstLoads at 2, loads 1 and
        // 2 get "no fill" and load 3 gets an ad. Being offline or having no unit id is reported
        // first.
        ++loads_;
        std::string error;
        if (settings_.offline)
            error = "no connection";
        else if (p.adUnitId.empty())
            error = "no advert unit";
        else if (settings_.failFirstLoads < 0 || loads_ <= settings_.failFirstLoads)
            error = "no fill";
        std::shared_ptr<RewardedAd> ad;
        if (error.empty()) ad = std::make_shared<LocalRewardedAd>(settings_.lengthSeconds);
        if (p.onLoaded) p.onLoaded(ad, error);
    }
}

void LocalAdNetwork::SetDefaultSettings(const LocalAdSettings& settings) {
    // Reaches only networks built later without settings of their own; existing ones keep their
    // copy.
    DefaultSettingsSlot() = settings;
}
LocalAdSettings LocalAdNetwork::DefaultSettings() { return DefaultSettingsSlot(); }
void LocalAdNetwork::SetBreakPresenter(BreakPresenter presenter) {
    PresenterSlot() = std::move(presenter);
}
const LocalAdNetwork::BreakPresenter& LocalAdNetwork::Presenter() { return PresenterSlot(); }

}  // namespace glumhop
