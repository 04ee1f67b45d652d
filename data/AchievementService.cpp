/*
 * Keeps the installed achievement service as a plain pointer it does not own, and while none is
 * set falls back to a built-in one that refuses each unlock within the call.
 */
#include "data/AchievementService.h"

namespace glumhop {
namespace {

class SignedOutService final : public AchievementService {
public:
    void UnlockAchievement(const std::string&, std::function<void(bool)> done) override {
        if (done) done(false);
    }
    bool MayUnlock() const override { return false; }
};

SignedOutService gSignedOut;
AchievementService* gCurrent = nullptr;

}  // namespace

AchievementService& AchievementService::Current() {
    return gCurrent ? *gCurrent : gSignedOut;
}

void AchievementService::SetCurrent(AchievementService* service) {
    gCurrent = service;
}

}  // namespace glumhop
