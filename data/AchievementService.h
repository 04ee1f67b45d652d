#pragma once

#include <functional>
#include <string>

namespace glumhop {

// The play-games service's achievement unlock, as the achievement rules use
// it. The service answers once through `done`: true when it accepted the
// unlock, false when it refused or the player is not signed in.
class AchievementService {
public:
    virtual ~AchievementService() = default;
    virtual void UnlockAchievement(const std::string& code,
                                   std::function<void(bool confirmed)> done) = 0;
    // False when every request would be refused at once (not signed in): the
    // rules then build no request, which every landing would otherwise do.
    virtual bool MayUnlock() const { return true; }

    // The service in use; until one is installed, a stand-in that reports
    // "not signed in" for every request.
    static AchievementService& Current();
    // Null restores the stand-in. The service must outlive its installation.
    static void SetCurrent(AchievementService* service);
};

}  // namespace glumhop
