/*
 * Slides a card down to announce an unlocked achievement, then back up and away. Show fills in the
 * texts and restarts the clock; Update moves the card from elapsed_ alone.
 */
#include "ui/UI_PlayGamesToast.h"

#include <algorithm>

#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "services/GPGSIds.h"
#include "ui/ScreenText.h"

namespace glumhop {

namespace {
using screen::Caption;
}  // namespace

void UI_PlayGamesToast::Show(const std::string& achievementId) {
    // The rest height is taken just once: a later Show may find the card mid-slide, and reading it
    // then would shift its place for good.
    if (card && !placed_) {
        restY_ = card->LocalPosition().y;
        placed_ = true;
    }
    const auto* entry = GPGSIds::Find(achievementId);
    if (headLabel) QXUtil::SetText(headLabel, Caption("pgs_0020"));
    if (nameLabel) QXUtil::SetText(nameLabel, entry ? Caption(entry->captionKey) : achievementId);
    elapsed_ = 0.0;
    showing_ = true;
    GetNode()->SetActive(true);
    Update();
}

void UI_PlayGamesToast::Update() {
    if (!showing_) return;
    elapsed_ += GetHost()->GetTime().unscaledDeltaTime;
    const double total = kShowSeconds + 2.0 * kSlideSeconds;
    if (elapsed_ >= total) {
        showing_ = false;
        GetNode()->SetActive(false);
        return;
    }
    // 0 hidden above the top, 1 in place.
    const double in = std::min(1.0, elapsed_ / kSlideSeconds);
    // With 3.5 s in total, at 3.375 s this is 0.5, so the card sits 110 above its rest.
    const double out = std::min(1.0, (total - elapsed_) / kSlideSeconds);
    const float k = static_cast<float>(std::min(in, out));
    if (card) {
        auto p = card->LocalPosition();
        p.y = restY_ + (1.0f - k) * kSlideDistance;
        card->SetLocalPosition(p);
    }
}

}  // namespace glumhop
