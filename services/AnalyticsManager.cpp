/*
 * Builds analytics events from game events and direct calls, and passes them to the host's backend
 * through a queue. SendEventLog stamps and queues an event, then FlushHeld empties the queue if
 * the backend is initialised; otherwise Update tries again each frame. Update also steps the
 * backend, which is what lets a pending initialisation finish. Since new events join the same
 * queue as held ones, they cannot overtake them.
 */
#include "services/AnalyticsManager.h"

#include <charconv>

#include "core/Debug.h"
#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace glumhop {

namespace {
// Kept in the game session and not in the manager, so a backend can be set before a manager
// exists.
struct AnalyticsShared {
    std::unique_ptr<AnalyticsBackend> backend;
};

AnalyticsShared& AnalyticsSharedOf(engine::Host& host) {
    return GameSession::Of(host).Get<AnalyticsShared>();
}

// The types Awake registers for. Each also needs a case in HandleGameEvent: a type listed only
// here falls to the default there and sends nothing.
constexpr GameEventType kAnalyticsEvents[] = {
    GameEventType::OnClickButton_GameStart,
    GameEventType::Request_GameOver,
    GameEventType::ViewAD_Ingame,
    GameEventType::ViewAD_Result,
    GameEventType::ViewAD_Character,
    GameEventType::ViewAD_Quest,
    GameEventType::ViewAD_Shop,
};
}  // namespace

void AnalyticsManager::SetBackend(engine::Host& host, std::unique_ptr<AnalyticsBackend> backend) {
    AnalyticsSharedOf(host).backend = std::move(backend);
}

AnalyticsBackend* AnalyticsManager::Backend(engine::Host& host) {
    return AnalyticsSharedOf(host).backend.get();
}

AnalyticsBackend* AnalyticsManager::CurrentBackend() {
    engine::Host* host = GetHost();
    return host ? Backend(*host) : nullptr;
}

void AnalyticsManager::Awake() {
    engine::Node* node = GetNode();
    // Only a node whose parent is the top of the tree is kept across loads; a node without a
    // parent, or one deeper down, is left as it is.
    if (node && node->Parent() && !node->Parent()->Parent()) GetHost()->DontDestroyOnLoad(node);
    for (GameEventType type : kAnalyticsEvents) RegisterGameEvent(type);
    InitAnalytics();
}

void AnalyticsManager::Update() {
    AnalyticsBackend* backend = CurrentBackend();
    if (!backend) return;
    // A backend set after the manager woke is initialised now.
    if (initStartedFor_ != backend) InitAnalytics();
    backend->Step();
    FlushHeld();
}

// Runs twice for a backend that is not ready yet: the first pass starts it, and the completion
// callback calls in again to activate the app. A backend that is already initialised is activated
// on the first pass.
void AnalyticsManager::InitAnalytics() {
    AnalyticsBackend* backend = CurrentBackend();
    if (!backend) return;
    // Noted before the start, so Update does not start the same backend again on every frame while
    // it is still initialising.
    initStartedFor_ = backend;
    if (backend->IsInitialized()) {
        backend->ActivateApp();
        return;
    }
    // The manager may be gone by the time the backend answers, so the callback holds a Ref and
    // checks it instead of capturing this.
    engine::Ref<AnalyticsManager> self(this);
    backend->Initialize([self] {
        if (AnalyticsManager* manager = self.Get()) manager->InitAnalytics();
    });
}

void AnalyticsManager::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::OnClickButton_GameStart:
            GameStart();
            break;
        case GameEventType::Request_GameOver:
            GameOver();
            break;
        case GameEventType::ViewAD_Ingame:
            ViewAd_InGame();
            break;
        case GameEventType::ViewAD_Result:
            ViewAD_Result();
            break;
        case GameEventType::ViewAD_Character:
            ViewAD_Character();
            break;
        case GameEventType::ViewAD_Quest:
            ViewAD_Quest();
            break;
        case GameEventType::ViewAD_Shop:
            ViewAD_Shop();
            break;
        default:
            break;
    }
}

void AnalyticsManager::AppStart() {
    SendEventLog("AppStart");
}
void AnalyticsManager::GameStart() {
    SendEventLog("GameStart");
}
void AnalyticsManager::GameOver() {
    SendEventLog("GameOver");
}
// The revive video's event is "ViewAd"; the other placements' are "ViewAD".
void AnalyticsManager::ViewAd_InGame() {
    SendEventLog("ViewAd", "InGame");
}
void AnalyticsManager::ViewAD_Result() {
    SendEventLog("ViewAD", "Result");
}
void AnalyticsManager::ViewAD_Character() {
    SendEventLog("ViewAD", "Character");
}
void AnalyticsManager::ViewAD_Quest() {
    SendEventLog("ViewAD", "Quest");
}
void AnalyticsManager::ViewAD_Shop() {
    SendEventLog("ViewAD", "Shop");
}

// The date is stored as a decimal tick count. The first call without a readable one stores the
// current time, so the first event sent fixes the install date for later runs.
DateTime AnalyticsManager::InstallDate() {
    const std::string stored = QXUtil::Prefs_Get(std::string(kInstallDateKey), std::string());
    if (!stored.empty()) {
        std::int64_t ticks = 0;
        const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
        // The whole text must be one number in range: "123abc" stops at the "a" and is refused, as
        // are "0", negative values and numbers too large for 64 bits.
        if (ec == std::errc() && end == stored.data() + stored.size() && ticks > 0 &&
            ticks <= DateTime::kMaxTicks)
            return DateTime(ticks, DateTime::Kind::Utc);
        Debug::LogWarningFormat(
            "analytics: the stored install date '{}' does not read; it "
            "starts again from today",
            stored);
    }
    const DateTime now = DateTime::FromTimePoint(QXUtil::GetTime());
    QXUtil::Prefs_Set(std::string(kInstallDateKey), std::to_string(now.Ticks()));
    return now;
}

void AnalyticsManager::SendEventLog(const std::string& eventName, const std::string& option1,
                                    const std::string& option2, const std::string& option3,
                                    const std::string& option4) {
    HeldEvent event{eventName, {}};
    event.parameters["install_date"] = ToString_YYMMDD(true, InstallDate());
    // Stamped when the event is raised, so an event held overnight keeps the day it happened.
    event.parameters["log_date"] =
        ToString_YYMMDD(true, DateTime::FromTimePoint(QXUtil::GetTime()));
    const std::string* options[] = {&option1, &option2, &option3, &option4};
    // Options are numbered by position and empty ones are left out: with only the first and third
    // given, the event carries option1 and option3.
    for (int i = 0; i < 4; ++i)
        if (!options[i]->empty()) event.parameters["option" + std::to_string(i + 1)] = *options[i];
    // Makes room before adding, so the queue never exceeds the limit: with 1000 held, the next
    // event pushes out the oldest. The warning is logged once per manager, not for each loss.
    if (held_.size() >= kHeldLimit) {
        if (!heldWarned_)
            Debug::LogWarningFormat(
                "analytics: the backend is not ready; events beyond {} held "
                "ones are dropped, oldest first",
                kHeldLimit);
        heldWarned_ = true;
        held_.pop_front();
    }
    held_.push_back(std::move(event));
    FlushHeld();
}

void AnalyticsManager::FlushHeld() {
    AnalyticsBackend* backend = CurrentBackend();
    if (!backend || !backend->IsInitialized()) return;
    while (!held_.empty()) {
        HeldEvent event = std::move(held_.front());
        // Taken off the queue before it is logged, so an event raised from inside LogAppEvent
        // cannot send this one a second time.
        held_.pop_front();
        backend->LogAppEvent(event.name, event.parameters);
    }
}

std::string AnalyticsManager::ToString_YYMMDD(bool acronyms, const DateTime& date) {
    // "yyyy-MM-ddT...": the parts are read from the date's own text.
    const std::string text = date.ToString();
    // For text beginning "2024-03-07", the year is at 0, the month at 5 and the day at 8; the
    // short form keeps "24" of the year, which gives "240307".
    std::string year = text.substr(0, 4);
    if (acronyms) year = year.substr(2, 2);
    return year + text.substr(5, 2) + text.substr(8, 2);
}

}  // namespace glumhop
