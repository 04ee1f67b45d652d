#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/PlayGamesBackend.h"

namespace glumhop {

// How the desktop's own play-games service behaves; the command line sets it
// (--play-games-fail, --cloud-folder) and tests set it to reach every branch.
struct PlayGamesSettings {
    // Ask for the player's name when no one is signed in. Off (no one to ask,
    // as in headless runs), a sign-in without a remembered profile fails.
    bool askName = false;
    // Signs in as this name without asking, when no one is signed in
    // (scripted runs and demonstrations); empty: not used.
    std::string signInAs;
    bool failSignIn = false;
    bool failOpen = false;
    bool failWrite = false;
    bool failRead = false;
    // Reads of a saved game succeed with no bytes.
    bool emptyData = false;
    // Where saved games live; empty: "cloud" in the data folder.
    std::filesystem::path cloudFolder;

    // Turns on one failure by its name (signin, open, write, read, empty);
    // false for any other name.
    bool Fail(std::string_view what);
};

// What the service's own windows show and answer. The screens install the
// presenters; without one a request fails (sign-in, selection) or shows
// nothing (leaderboard, toast).
struct PlayGamesSignInRequest {
    std::string suggestedName;
    // The chosen name, or nullopt for "not now".
    std::function<void(std::optional<std::string>)> done;
};

struct PlayGamesScore {
    std::string name;
    std::int64_t score = 0;
    std::int64_t unixTime = 0;
};

struct PlayGamesAchievement {
    std::string id;
    // 0 while locked.
    std::int64_t unlockedUnix = 0;
};

struct PlayGamesBoardRequest {
    std::string playerName;
    // Best first.
    std::vector<PlayGamesScore> scores;
    // Every achievement of the catalogue, in its order.
    std::vector<PlayGamesAchievement> achievements;
};

struct SavedGameSelectionRequest {
    std::string title;
    // Where the saved games are kept, shown to the player.
    std::string folder;
    // At most the requested number, newest first.
    std::vector<SavedGameMetadata> games;
    bool allowCreate = false;
    bool allowDelete = false;
    // Deletes a listed game; false when it could not be deleted.
    std::function<bool(const std::string& filename)> remove;
    // Called once: selected (a listed game, or an empty name for a new one)
    // or closed.
    std::function<void(SelectUIStatus, const SavedGameMetadata&)> done;
};

struct PlayGamesPresenters {
    std::function<bool(PlayGamesSignInRequest)> signIn;
    std::function<bool(PlayGamesBoardRequest)> board;
    std::function<bool(SavedGameSelectionRequest)> savedGames;
    // An achievement was unlocked for the first time.
    std::function<void(const std::string& achievementId)> unlocked;
};

// Glumhop's play-games service on the desktop: one local profile, signed in
// by name; achievements and best scores in "playgames.json" of the data
// folder; saved games as files of a folder that may be a synced one. Every
// write replaces its file atomically. Answers are queued and delivered at
// the next Step.
class LocalPlayGames : public PlayGamesBackend {
public:
    static constexpr const char* kStateFile = "playgames.json";
    static constexpr const char* kSaveExtension = ".glumsave";
    static constexpr std::size_t kMaxScores = 50;
    // A saved game larger than this is not read.
    static constexpr std::size_t kMaxSaveBytes = 8u << 20;

    LocalPlayGames(std::filesystem::path dataFolder, PlayGamesSettings settings);
    LocalPlayGames(const LocalPlayGames&) = delete;
    LocalPlayGames& operator=(const LocalPlayGames&) = delete;

    void Initialize(const PlayGamesClientConfiguration& config) override;
    void Activate() override;
    void Step() override;

    void SignIn(std::function<void(bool)> done) override;
    void SignOut() override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string DisplayName() const override { return signedIn_ ? name_ : std::string(); }

    void ReportProgress(const std::string& id, double progress,
                        std::function<void(bool)> done) override;
    void ReportScore(std::int64_t score, const std::string& boardId) override;
    void ShowLeaderboardUI() override;

    bool HasSavedGameClient() const override { return savedGames_; }
    void ShowSelectSavedGameUI(
        const std::string& title, unsigned maxDisplayed, bool allowCreate, bool allowDelete,
        std::function<void(SelectUIStatus, const SavedGameMetadata&)> done) override;
    void OpenWithAutomaticConflictResolution(
        const std::string& filename, SavedGameDataSource source,
        ConflictResolutionStrategy strategy,
        std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> done) override;
    void ReadBinaryData(
        const SavedGameMetadata& game,
        std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)> done)
        override;
    void CommitUpdate(
        const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
        std::vector<std::uint8_t> data,
        std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> done) override;

    PlayGamesSettings& Settings() { return settings_; }
    const std::filesystem::path& CloudFolder() const { return cloudFolder_; }
    std::filesystem::path SavePath(const std::string& filename) const;
    // The profile's best scores, best first, and its unlocked achievements.
    const std::vector<PlayGamesScore>& Scores() const { return scores_; }
    bool IsUnlocked(std::string_view id) const;
    // Signs in as `name` without asking, as a remembered profile does.
    void SignInAs(const std::string& name);
    // The saved games of the folder, newest first.
    std::vector<SavedGameMetadata> ListSavedGames() const;

    // Who is asked first for a name: the system's user name.
    static std::string SystemUserName();
    // A name as the dialog takes it: trimmed, control characters dropped, at
    // most kMaxNameLength characters; empty when nothing is left.
    static constexpr std::size_t kMaxNameLength = 16;
    static std::string CleanName(std::string_view typed);

    static void SetPresenters(PlayGamesPresenters presenters);
    static const PlayGamesPresenters& Presenters();
    // The settings a new service starts with (set once from the command line).
    static void SetDefaultSettings(const PlayGamesSettings& settings);
    static PlayGamesSettings DefaultSettings();

    // A saved game's file: its bytes and description as JSON.
    static std::string EncodeSave(const SavedGameMetadata& meta,
                                  const std::vector<std::uint8_t>& data);
    static std::optional<std::vector<std::uint8_t>> DecodeSave(std::string_view text,
                                                               SavedGameMetadata* meta = nullptr);

private:
    void Later(std::function<void()> answer);
    void Load();
    bool Store();
    std::int64_t Now() const;

    std::filesystem::path dataFolder_;
    std::filesystem::path cloudFolder_;
    PlayGamesSettings settings_;
    bool savedGames_ = false;
    bool signedIn_ = false;
    bool signingIn_ = false;
    std::string name_;
    std::vector<PlayGamesScore> scores_;
    std::vector<PlayGamesAchievement> unlocked_;
    std::vector<std::function<void()>> queue_;
    // The service's windows hold this weakly: an answer after the service is
    // gone goes nowhere.
    std::shared_ptr<LocalPlayGames*> self_ = std::make_shared<LocalPlayGames*>(this);
};

}  // namespace glumhop
