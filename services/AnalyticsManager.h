#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "data/DateTime.h"
#include "services/AnalyticsBackend.h"

namespace engine {
class Host;
}

namespace glumhop {

// Turns the game's moments into analytics events: the end of start-up, the
// start and end of a run, and each rewarded video watched, by placement.
// Every event carries the install date and the date of sending. Events
// raised before the backend is ready are held, in order, and sent once it
// is. The backend is set per game by the program. It lives across
// play-field loads.
class AnalyticsManager : public EventSingleton<AnalyticsManager> {
public:
    static constexpr const char* kInstallDateKey = "install_date";
    // Events held for a backend that never gets ready stop growing here.
    static constexpr std::size_t kHeldLimit = 1000;

    // The backend of the game on `host`; the manager takes it from there.
    static void SetBackend(engine::Host& host, std::unique_ptr<AnalyticsBackend> backend);
    static AnalyticsBackend* Backend(engine::Host& host);

    void Awake() override;
    void Update() override;
    void HandleGameEvent(GameEvent& ge) override;

    // The start-up hook, once the tables are in: AppStart.
    void Init() { AppStart(); }
    void InitAnalytics();

    void AppStart();
    void GameStart();
    void GameOver();
    void ViewAd_InGame();
    void ViewAD_Result();
    void ViewAD_Character();
    void ViewAD_Quest();
    void ViewAD_Shop();

    void SendEventLog(const std::string& eventName, const std::string& option1 = "",
                      const std::string& option2 = "", const std::string& option3 = "",
                      const std::string& option4 = "");

    // "240307" for 7 March 2024 with `acronyms`, "20240307" without.
    static std::string ToString_YYMMDD(bool acronyms, const DateTime& date);

    std::size_t HeldEvents() const { return held_.size(); }

private:
    struct HeldEvent {
        std::string name;
        AnalyticsBackend::Parameters parameters;
    };

    AnalyticsBackend* CurrentBackend();
    // Sends what is held, in order, once the backend is ready.
    void FlushHeld();
    DateTime InstallDate();

    std::deque<HeldEvent> held_;
    AnalyticsBackend* initStartedFor_ = nullptr;
    bool heldWarned_ = false;
};

}  // namespace glumhop
