// The advert layer: one report per request, the loading overlay around it,
// the network's load failures, the give-up and the offline answer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/GameEventLayout.h"
#include "engine/Host.h"
#include "services/ADManager.h"
#include "services/AdNetworkManager.h"
#include "services/LocalAdNetwork.h"
#include "support/BusTestSupport.h"

namespace glumhop {
namespace {

// Plays the part of the screens. Advert breaks, overlay switches and reported results are appended
// to lists in the order they happen, so a test can check how often something occurred and in what
// order, not only the last state.
class Advert : public ::testing::Test {
protected:
    void SetUp() override {
        // The presenter is static and outlives the fixture. It is saved here and put back in
        // TearDown, or later tests would call a lambda whose `this` is gone.
        previous_ = LocalAdNetwork::Presenter();
        // The break card is the screens' business; here the test plays it.
        LocalAdNetwork::SetBreakPresenter([this](const AdBreakRequest& r) {
            breaks.push_back(r);
            // Tells the network that the break is being shown. The test then ends it through the
            // request's onReward and onClosed.
            return true;
        });
        auto* probe = test::AddProbe(host, "Overlay");
        probe->RegisterGameEvent(GameEventType::LoadingUIControl);
        probe->onEvent = [this](GameEvent& ge) {
            overlay.push_back(std::get<0>(ReadEventArgs<GameEventType::LoadingUIControl>(ge)));
        };
        UseNetwork({});
    }
    void TearDown() override { LocalAdNetwork::SetBreakPresenter(previous_); }

    void UseNetwork(LocalAdSettings settings) {
        auto n = std::make_unique<LocalAdNetwork>(settings);
        // Taken before the move, which leaves `n` empty. The manager owns the network, and a
        // further call replaces it, so the member must be read afresh afterwards.
        network = n.get();
        AdNetworkManager::Instance().SetNetwork(std::move(n));
    }
    void Request(ADType type = ADType::InGame) {
        ADManager::Instance()->ViewVideo(type, [this](bool r) { results.push_back(r); });
    }
    // Counts 60 frames to the second. The product is rounded because it may fall just below a
    // whole number, and a bare cast would then lose a frame; 0.3 gives 18 frames.
    void Seconds(double s) { host.StepFrames(static_cast<int>(std::lround(s * 60.0))); }

    engine::Host host{7};
    LocalAdNetwork* network = nullptr;
    std::vector<AdBreakRequest> breaks;
    std::vector<bool> overlay;
    std::vector<bool> results;

private:
    LocalAdNetwork::BreakPresenter previous_;
};

TEST_F(Advert, ARewardThenACloseReportsTrueOnceHalfASecondAfterTheReward) {
    Request();
    EXPECT_EQ(overlay, std::vector<bool>{true});
    Seconds(0.1);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].lengthSeconds, 5.0);
    breaks[0].onReward();
    // Checks at 0.4 and 0.6 seconds after the reward bracket the half second without depending on
    // the exact frame.
    Seconds(0.4);
    EXPECT_TRUE(results.empty());
    Seconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    // The close comes after the result is out and must not produce a second one.
    breaks[0].onClosed();
    Seconds(1.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(overlay.size(), 2u);
    EXPECT_FALSE(ADManager::Instance()->IsShowingVideo());
}

TEST_F(Advert, ClosingEarlyReportsFalseOnceAndHidesTheOverlay) {
    Request();
    Seconds(0.1);
    ASSERT_EQ(breaks.size(), 1u);
    breaks[0].onClosed();
    // A reward after the close is not counted: the video is gone.
    breaks[0].onReward();
    // An early close waits the same half second as a reward before it reports.
    Seconds(0.4);
    EXPECT_TRUE(results.empty());
    Seconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    EXPECT_EQ(AdNetworkManager::Instance().rewardBasedVideo, nullptr);
}

TEST_F(Advert, OfflineAnswersFalseAtOnceWithoutTheOverlay) {
    UseNetwork({.offline = true});
    Request();
    // No frame has been stepped yet, so the answer came from within the request itself.
    EXPECT_EQ(results, std::vector<bool>{false});
    Seconds(1.0);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(overlay.empty());
    EXPECT_TRUE(breaks.empty());
    EXPECT_EQ(network->LoadCount(), 0);
}

TEST_F(Advert, AFailedLoadIsAskedAgainEvery30Seconds) {
    UseNetwork({.failFirstLoads = -1});
    // Raised well above the default of 15 seconds, which would end the request before the first
    // retry.
    AdNetworkManager::Instance().loadGiveUpSeconds = 100.0;
    Request();
    Seconds(29.9);
    // The loads fall at about 0, 30 and 60 seconds; the checks sit at 29.9, 30.2 and 60.2.
    EXPECT_EQ(network->LoadCount(), 1);
    Seconds(0.3);
    EXPECT_EQ(network->LoadCount(), 2);
    Seconds(30.0);
    EXPECT_EQ(network->LoadCount(), 3);
    EXPECT_TRUE(breaks.empty());
    EXPECT_TRUE(results.empty());
}

TEST_F(Advert, AVideoThatLoadsOnTheRetryIsShown) {
    UseNetwork({.failFirstLoads = 1});
    // The limit must lie beyond the retry at 30 seconds, or the request would end before the
    // second load succeeds.
    AdNetworkManager::Instance().loadGiveUpSeconds = 40.0;
    Request();
    Seconds(29.9);
    EXPECT_TRUE(breaks.empty());
    Seconds(0.3);
    ASSERT_EQ(breaks.size(), 1u);
    breaks[0].onReward();
    Seconds(0.6);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(Advert, ALoadThatNeverComesGivesUpAt15SecondsWithFalse) {
    UseNetwork({.failFirstLoads = -1});
    Request();
    Seconds(14.9);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(overlay, std::vector<bool>{true});
    Seconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    // Nothing of the abandoned request goes on.
    Seconds(40.0);
    // By now 55 seconds have passed, well beyond the retry due at 30. A count still at one shows
    // that giving up also cancelled the retry.
    EXPECT_EQ(network->LoadCount(), 1);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(Advert, AVideoThatCannotBeShownReportsFalseAfterHalfASecond) {
    // The video still loads, but nobody is there to show it. The request must end by itself
    // instead of leaving the overlay up.
    LocalAdNetwork::SetBreakPresenter(nullptr);
    Request();
    Seconds(0.3);
    EXPECT_TRUE(results.empty());
    Seconds(0.4);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
}

TEST_F(Advert, ARequestWhileOneRunsAnswersFalseAndLeavesTheFirstAlone) {
    Request();
    Seconds(0.1);
    Request();
    // The refusal arrives during the call, ahead of the first request's result, so the list ends
    // as false, then true.
    EXPECT_EQ(results, std::vector<bool>{false});
    ASSERT_EQ(breaks.size(), 1u);
    breaks[0].onReward();
    Seconds(0.6);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(Advert, EachRequestLoadsAFreshVideo) {
    for (int i = 0; i < 2; ++i) {
        Request();
        Seconds(0.1);
        breaks.back().onClosed();
        // Longer than the half-second report delay, so the first request is finished before the
        // next begins and is not refused.
        Seconds(0.6);
    }
    EXPECT_EQ(network->LoadCount(), 2);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(Advert, EveryPlacementHasItsOwnUnitAndOthersNone) {
    std::set<std::string> units;
    for (int t = 0; t <= 4; ++t) {
        const std::string id = AdNetworkManager::GetAdUnitID(static_cast<ADType>(t));
        EXPECT_FALSE(id.empty()) << t;
        units.insert(id);
    }
    // The set drops duplicates, so five entries for the five placements 0 to 4 mean that no two
    // share a unit. The values 5 and -1 lie just outside that range.
    EXPECT_EQ(units.size(), 5u);
    EXPECT_EQ(AdNetworkManager::GetAdUnitID(static_cast<ADType>(5)), "");
    EXPECT_EQ(AdNetworkManager::GetAdUnitID(static_cast<ADType>(-1)), "");
}

// The empty unit of an unknown placement fails to load and is retried.
TEST_F(Advert, AnUnknownPlacementNeverLoads) {
    // Leaves room for one retry: two loads by 31 seconds, then the give-up at 40, which the last
    // check sees at 41.
    AdNetworkManager::Instance().loadGiveUpSeconds = 40.0;
    Request(static_cast<ADType>(9));
    Seconds(31.0);
    EXPECT_EQ(network->LoadCount(), 2);
    EXPECT_TRUE(breaks.empty());
    Seconds(10.0);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(Advert, TheFacadeStartsTheNetworkOnceAndShowsNoOtherAdverts) {
    ADManager* ads = ADManager::Instance();
    EXPECT_FALSE(ads->isInit_AdNetwork);
    ads->Init_AdNetwork();
    EXPECT_TRUE(ads->isInit_AdNetwork);
    ads->ViewBanner();
    ads->CloseBanner();
    ads->ViewInterstitail();
    Seconds(0.5);
    EXPECT_TRUE(overlay.empty());
    EXPECT_TRUE(breaks.empty());
    EXPECT_EQ(network->LoadCount(), 0);
    // It lives across scene loads.
    EXPECT_EQ(ads->GetNode()->Parent(), host.PersistentScene()->Root());
}

// A word or a whole non-negative number is accepted. "2x" must give nothing rather than 2, so
// trailing text is not ignored, and "-2" is refused even though "never" itself maps to -1.
TEST(LocalAdSettings, FillReadsAlwaysNeverOrACount) {
    const struct {
        const char* text;
        std::optional<int> fill;
    } cases[] = {{"always", 0}, {"never", -1}, {"3", 3}, {"0", 0},
                 {"-2", std::nullopt}, {"often", std::nullopt}, {"2x", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(LocalAdSettings::ParseFill(c.text), c.fill) << c.text;
}

}  // namespace
}  // namespace glumhop
