/*
 * Counts a break down in unscaled time, then hands out the reward and reports the end. Begin sets
 * the timer and callbacks, and Update advances them until it calls Close after the linger. Close
 * and OnDestroy share closed_, so whichever runs first makes the closing call.
 */
#include "ui/AdvertBreakCard.h"

#include <cmath>
#include <string>

#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"

namespace glumhop {

void AdvertBreakCard::Begin(double lengthSeconds, std::function<void()> onReward,
                            std::function<void()> onClosed) {
    length_ = lengthSeconds < 0.0 ? 0.0 : lengthSeconds;
    elapsed_ = 0.0;
    rewarded_ = false;
    closed_ = false;
    onReward_ = std::move(onReward);
    onClosed_ = std::move(onClosed);
    ShowCount();
}

double AdvertBreakCard::Remaining() const {
    const double left = length_ - elapsed_;
    return left > 0.0 ? left : 0.0;
}

void AdvertBreakCard::ShowCount() {
    // Rounds up, so 4.2 seconds left shows 5 and 0 appears only when time is up.
    if (countLabel)
        QXUtil::SetText(countLabel, std::to_string(static_cast<int>(std::ceil(Remaining()))));
}

void AdvertBreakCard::Update() {
    if (closed_) return;
    elapsed_ += GetHost()->GetTime().unscaledDeltaTime;
    ShowCount();
    if (!rewarded_ && elapsed_ >= length_) {
        rewarded_ = true;
        if (titleLabel)
            QXUtil::SetText(titleLabel, TableManager::Instance()->GetCaption("advert_0006"));
        if (onReward_) onReward_();
    }
    if (rewarded_ && elapsed_ >= length_ + kLingerSeconds) Close();
}

void AdvertBreakCard::Close() {
    if (closed_) return;
    closed_ = true;
    // The callback is held locally and closed_ is already set, so an OnDestroy raised by Destroy()
    // returns early and the last call touches no member.
    auto closed = std::move(onClosed_);
    onClosed_ = nullptr;
    onReward_ = nullptr;
    GetNode()->Destroy();
    if (closed) closed();
}

// A card taken away with its scene still ends the break.
void AdvertBreakCard::OnDestroy() {
    if (closed_) return;
    closed_ = true;
    onReward_ = nullptr;
    if (auto closed = std::move(onClosed_)) closed();
}

}  // namespace glumhop
