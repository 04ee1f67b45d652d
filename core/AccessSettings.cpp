#include "core/AccessSettings.h"

#include <algorithm>

#include "core/QXUtil.h"

namespace glumhop {

// Keeps three player choices in the preference store through QXUtil and holds no copy, so each
// getter reads the store afresh. A missing key reads as off, or as 100 for the text size. Text
// sizes are checked against kTextSizes on writing and again on reading, so callers only see a
// listed size.
bool AccessSettings::ReducedMotion() {
    return QXUtil::Prefs_HasKey(PrefsKey::ReducedMotion) &&
           QXUtil::Prefs_Get(PrefsKey::ReducedMotion, false);
}

void AccessSettings::SetReducedMotion(bool on) { QXUtil::Prefs_Set(PrefsKey::ReducedMotion, on); }

bool AccessSettings::ColourBlindLook() {
    return QXUtil::Prefs_HasKey(PrefsKey::ColourBlindLook) &&
           QXUtil::Prefs_Get(PrefsKey::ColourBlindLook, false);
}

void AccessSettings::SetColourBlindLook(bool on) {
    QXUtil::Prefs_Set(PrefsKey::ColourBlindLook, on);
}

int AccessSettings::TextSizePercent() {
    if (!QXUtil::Prefs_HasKey(PrefsKey::TextSize)) return kTextSizes[0];
    const int stored = QXUtil::Prefs_Get(PrefsKey::TextSize, kTextSizes[0]);
    return std::find(kTextSizes.begin(), kTextSizes.end(), stored) != kTextSizes.end()
               ? stored
               : kTextSizes[0];
}

void AccessSettings::SetTextSizePercent(int percent) {
    if (std::find(kTextSizes.begin(), kTextSizes.end(), percent) == kTextSizes.end())
        percent = kTextSizes[0];
    QXUtil::Prefs_Set(PrefsKey::TextSize, percent);
}

// 100 gives 125 and 150 wraps to 100; an unlisted 110 also gives 100.
int AccessSettings::NextTextSize(int percent) {
    const auto it = std::find(kTextSizes.begin(), kTextSizes.end(), percent);
    if (it == kTextSizes.end() || it + 1 == kTextSizes.end()) return kTextSizes[0];
    return *(it + 1);
}

}  // namespace glumhop
