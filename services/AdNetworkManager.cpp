/*
 * Runs a rewarded-video request as a coroutine stepped frame by frame: load, show, short settle,
 * report. ShowRewardAd raises the request number before calling RequestRewardVideo, whose
 * callbacks keep the number they started with and compare it with the current one. An answer to an
 * earlier request therefore cannot touch the flags or the advert of a later one. The flags start
 * each request afresh, and only the reward callback turns the result true.
 */
#include "services/AdNetworkManager.h"

#include <spdlog/spdlog.h>

#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "engine/Host.h"
#include "services/LocalAdNetwork.h"

namespace glumhop {

namespace {
double RealNow() {
    engine::Host* host = engine::Host::Current();
    return host ? host->GetTime().unscaledTime : 0.0;
}
}  // namespace

AdNetworkManager& AdNetworkManager::Instance() {
    return GameSession::Current().Get<AdNetworkManager>();
}

std::string AdNetworkManager::GetAdUnitID(ADType type) {
    switch (type) {
        case ADType::InGame: return "glumhop-rewarded-revive";
        case ADType::Currency: return "glumhop-rewarded-coins";
        case ADType::GameOver: return "glumhop-rewarded-chest";
        case ADType::Quest: return "glumhop-rewarded-quest";
        case ADType::Shop: return "glumhop-rewarded-shop";
    }
    // Reached only by a value outside the enumeration, such as 5 cast to ADType.
    return {};
}

AdNetwork& AdNetworkManager::Network() {
    if (!network_) network_ = std::make_unique<LocalAdNetwork>();
    return *network_;
}

void AdNetworkManager::SetNetwork(std::unique_ptr<AdNetwork> network) {
    // The held advert came from the network being replaced, so it is destroyed while that network
    // still exists.
    DropVideo();
    network_ = std::move(network);
}

void AdNetworkManager::Init() {
    // The network's start needs no answer from the game.
    Network().Initialize([](AdNetworkInitializationStatus) {});
}

void AdNetworkManager::DropVideo() {
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    rewardBasedVideo.reset();
}

void AdNetworkManager::RequestRewardVideo(const std::string& adUnitId) {
    const std::uint64_t request = requestId_;
    Network().LoadRewardedAd(
        adUnitId, [this, request](std::shared_ptr<RewardedAd> ad, const std::string& error) {
            if (request != requestId_) {
                // Nobody will show this late advert, so it is released at once instead of
                // replacing the current one.
                if (ad) ad->Destroy();
                return;
            }
            if (!ad || !error.empty()) {
                spdlog::info("rewarded video did not load: {}", error);
                loadFailed_ = true;
                return;
            }
            rewardBasedVideo = std::move(ad);
            rewardBasedVideo->SetOnAdFullScreenContentClosed(
                [this, request] {
                    if (request == requestId_) HandleRewardBasedVideoClosed();
                });
        });
}

void AdNetworkManager::HandleRewardBasedVideoClosed() {
    DropVideo();
    waitUntilRewardShow = false;
}

engine::Routine AdNetworkManager::ShowRewardAd(ADType type, std::function<void(bool)> callback) {
    // Every request loads a fresh video.
    DropVideo();
    ++requestId_;
    // Cleared before the load is asked for: a network may answer inside that call, and clearing
    // afterwards would lose the failure.
    loadFailed_ = false;
    const std::string adUnitId = GetAdUnitID(type);
    RequestRewardVideo(adUnitId);
    QXUtil::Send<GameEventType::LoadingUIControl>(true);
    waitUntilRewardShow = true;
    onRewardComplete = false;

    const double start = RealNow();
    double retryAt = -1.0;
    bool gaveUp = false;
    // The advert is looked for before the deadline, so one that arrives by the frame the time runs
    // out is still shown.
    while (!loadedResult()) {
        const double now = RealNow();
        if (loadFailed_) {
            loadFailed_ = false;
            retryAt = now + kLoadRetrySeconds;
        }
        if (retryAt >= 0.0 && now >= retryAt) {
            retryAt = -1.0;
            RequestRewardVideo(adUnitId);
        }
        if (now - start >= loadGiveUpSeconds) {
            gaveUp = true;
            break;
        }
        co_await engine::NextFrame();
    }

    if (gaveUp) {
        // A load still under way belongs to no request any more.
        ++requestId_;
        onRewardComplete = false;
    } else {
        if (rewardBasedVideo->CanShowAd()) {
            // Either the reward or the close ends the wait below. A close leaves onRewardComplete
            // alone, so closing early reports false and closing after the reward still reports
            // true.
            rewardBasedVideo->Show([this] {
                waitUntilRewardShow = false;
                onRewardComplete = true;
            });
            while (waitUntilRewardShow) co_await engine::NextFrame();
        }
        co_await engine::Seconds(kSettleSeconds);
    }
    waitUntilRewardShow = false;
    if (callback) callback(onRewardComplete);
    QXUtil::Send<GameEventType::LoadingUIControl>(false);
}

}  // namespace glumhop
