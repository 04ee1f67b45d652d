#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glumhop {

// What a saved-game request reports.
enum class SavedGameRequestStatus { Success, InternalError, AuthenticationError, TimeoutError };
// What the saved-game selection screen reports: a chosen entry or anything else.
enum class SelectUIStatus { SavedGameSelected, UserClosedUI, InternalError, AuthenticationError };
enum class SavedGameDataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved };

// One saved game as the service describes it.
struct SavedGameMetadata {
    std::string filename;
    bool isOpen = false;
    double totalTimePlayedSeconds = 0.0;
    // Seconds since the Unix epoch, UTC; 0 when never written.
    std::int64_t lastModifiedUnix = 0;
};

// A change to a saved game's description; empty: nothing changed.
struct SavedGameMetadataUpdate {
    bool empty = true;
};

struct PlayGamesClientConfiguration {
    bool enableSavedGames = false;
    bool debugLog = false;
};

// The play-games service as the game uses it: sign-in, achievements, the
// leaderboard and saved games. Every callback is called once, on the main
// thread. Apart from a sign-in that needs no question, none is called before
// the call that asked for it has returned, so a caller's own bookkeeping
// after the request always comes first.
class PlayGamesBackend {
public:
    virtual ~PlayGamesBackend() = default;

    virtual void Initialize(const PlayGamesClientConfiguration& config) = 0;
    // From now on the game's social calls go to this service.
    virtual void Activate() = 0;
    // Called once a frame, so queued answers arrive on the main thread.
    virtual void Step() {}

    // Interactive sign-in.
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    virtual void SignOut() = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::string DisplayName() const = 0;

    virtual void ReportProgress(const std::string& id, double progress,
                                std::function<void(bool accepted)> done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& boardId) = 0;
    virtual void ShowLeaderboardUI() = 0;

    // False when the service has no saved games; the selection screens are
    // then not shown.
    virtual bool HasSavedGameClient() const = 0;
    virtual void ShowSelectSavedGameUI(
        const std::string& title, unsigned maxDisplayed, bool allowCreate, bool allowDelete,
        std::function<void(SelectUIStatus, const SavedGameMetadata&)> done) = 0;
    virtual void OpenWithAutomaticConflictResolution(
        const std::string& filename, SavedGameDataSource source,
        ConflictResolutionStrategy strategy,
        std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> done) = 0;
    virtual void ReadBinaryData(
        const SavedGameMetadata& game,
        std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)> done) = 0;
    virtual void CommitUpdate(
        const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
        std::vector<std::uint8_t> data,
        std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> done) = 0;
};

}  // namespace glumhop
