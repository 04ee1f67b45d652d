#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace glumhop {

// The rewarded break of the desktop's advert network: a full-screen card
// with a count-down in real seconds (a paused game still plays it) and a
// close button. Watching to the end earns the reward; the card then closes
// itself a moment later. Closing early earns nothing.
class AdvertBreakCard : public engine::Component {
public:
    // How long the card stays after the reward before closing itself.
    static constexpr double kLingerSeconds = 1.0;

    void Update() override;
    void OnDestroy() override;

    // Starts the break; the callbacks come from the network.
    void Begin(double lengthSeconds, std::function<void()> onReward,
               std::function<void()> onClosed);
    // The close button: ends the break now, earned or not.
    void Close();

    double Remaining() const;
    bool Rewarded() const { return rewarded_; }

    engine::Label* titleLabel = nullptr;
    engine::Label* tipLabel = nullptr;
    engine::Label* countLabel = nullptr;

private:
    void ShowCount();

    double length_ = 0.0;
    double elapsed_ = 0.0;
    bool rewarded_ = false;
    bool closed_ = false;
    std::function<void()> onReward_;
    std::function<void()> onClosed_;
};

}  // namespace glumhop
