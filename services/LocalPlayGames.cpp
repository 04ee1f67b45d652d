/*
 * Keeps a local player profile and its saved games on disk, and answers the game's play-games
 * requests from them. Initialize loads the profile into memory; sign-ins, unlocks and scores
 * change it there, and Store then writes the whole profile back. Questions to the player go
 * through a process-wide set of presenter callbacks, whose replies come back through closures that
 * hold the service weakly. Most results are put in a queue and handed out by Step, so the owner
 * must keep calling Step for callbacks to arrive. A saved game is first opened, which checks its
 * name and marks its metadata open; reading and committing both refuse metadata without that mark.
 */
#include "services/LocalPlayGames.h"

#include <pwd.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "core/Debug.h"
#include "core/QXUtil.h"
#include "platform/AtomicFile.h"
#include "services/GPGSIds.h"

namespace glumhop {

namespace {

// A function-local static is built on first use, so a setter that runs during start-up never meets
// an unconstructed object. The setter and the getter share this one instance.
PlayGamesSettings& PlayGamesSettingsSlot() {
    static PlayGamesSettings settings;
    return settings;
}

PlayGamesPresenters& PlayGamesPresentersSlot() {
    static PlayGamesPresenters presenters;
    return presenters;
}

constexpr std::size_t kMaxStateBytes = 1u << 20;
constexpr const char* kPlayGamesB64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits them as four 6-bit digits; missing bytes count as zero
// and their digits become '='. The single byte 1 gives v = 65536, digits 0 and 16, hence "AQ==";
// the bytes 1, 2 give "AQI=".
std::string ToBase64(const std::vector<std::uint8_t>& in) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 = 2 groups, so 8 characters.
    out.reserve((in.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < in.size(); i += 3) {
        const std::uint32_t a = in[i];
        const std::uint32_t b = i + 1 < in.size() ? in[i + 1] : 0;
        const std::uint32_t c = i + 2 < in.size() ? in[i + 2] : 0;
        const std::uint32_t v = (a << 16) | (b << 8) | c;
        out += kPlayGamesB64[(v >> 18) & 63];
        out += kPlayGamesB64[(v >> 12) & 63];
        out += i + 1 < in.size() ? kPlayGamesB64[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kPlayGamesB64[v & 63] : '=';
    }
    return out;
}

// Strict reverse of ToBase64: line breaks, spaces or foreign characters make the whole text fail
// instead of being skipped. Empty text is valid and gives an empty vector, which callers must keep
// apart from nullopt.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view in) {
    if (in.size() % 4 != 0) return std::nullopt;
    auto value = [](char ch) -> int {
        if (ch >= 'A' && ch <= 'Z') return ch - 'A';
        if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
        if (ch >= '0' && ch <= '9') return ch - '0' + 52;
        if (ch == '+') return 62;
        if (ch == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(in.size() / 4 * 3);
    for (std::size_t i = 0; i < in.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char ch = in[i + k];
            // Padding counts only in the last group and only in its third or fourth place. Once
            // one '=' was seen, the branch below refuses any further digit, so "AQ=I" fails.
            if (ch == '=' && i + 4 == in.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad > 0 || (v[k] = value(ch)) < 0) {
                return std::nullopt;
            }
        }
        // Rebuilds the 24 bits and drops one byte for each '='. For "AQ==" the digits 0, 16, 0, 0
        // give n = 65536, and with pad at 2 only n >> 16 = 1 is kept.
        const std::uint32_t n =
            (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
            (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

// Saved-game names become file names: only a plain name of letters, digits,
// '_' and '-' is taken, so no name can reach outside the folder.
bool SafeFilename(std::string_view name) {
    // An empty name would leave a file called by the extension alone, which std::filesystem treats
    // as a name without an extension, so ListSavedGames would not find it.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace

// Each branch returns the value of its assignment, which is true. Flags add up over several calls,
// and nothing here turns one off again.
bool PlayGamesSettings::Fail(std::string_view what) {
    if (what == "signin") return failSignIn = true;
    if (what == "open") return failOpen = true;
    if (what == "write") return failWrite = true;
    if (what == "read") return failRead = true;
    if (what == "empty") return emptyData = true;
    return false;
}

LocalPlayGames::LocalPlayGames(std::filesystem::path dataFolder, PlayGamesSettings settings)
    : dataFolder_(std::move(dataFolder)), settings_(std::move(settings)) {
    // Set in the body because cloudFolder_ is declared before settings_: in the initialiser list
    // it would be built first and read settings_ before that exists. The folder is settled here,
    // so a later change of cloudFolder through Settings() does not move it.
    cloudFolder_ = settings_.cloudFolder.empty() ? dataFolder_ / "cloud" : settings_.cloudFolder;
}

// Replaces the whole set: a callback left empty in the new one is no longer installed, even if the
// old set had it.
void LocalPlayGames::SetPresenters(PlayGamesPresenters presenters) {
    PlayGamesPresentersSlot() = std::move(presenters);
}
const PlayGamesPresenters& LocalPlayGames::Presenters() {
    return PlayGamesPresentersSlot();
}
void LocalPlayGames::SetDefaultSettings(const PlayGamesSettings& settings) {
    PlayGamesSettingsSlot() = settings;
}
PlayGamesSettings LocalPlayGames::DefaultSettings() {
    return PlayGamesSettingsSlot();
}

// Call this once for each service, since Load appends to the achievement and score lists and does
// not clear them first.
void LocalPlayGames::Initialize(const PlayGamesClientConfiguration& config) {
    savedGames_ = config.enableSavedGames;
    if (config.debugLog)
        Debug::LogFormat("play games: local profile in {}, saved games in {}",
                         (dataFolder_ / kStateFile).string(), cloudFolder_.string());
    Load();
}

void LocalPlayGames::Activate() {}

// Whole seconds only, so two saves can carry the same time; ListSavedGames settles such ties by
// name.
std::int64_t LocalPlayGames::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(QXUtil::GetTime().time_since_epoch())
        .count();
}

// The queue has no lock, so this and Step belong on the same thread.
void LocalPlayGames::Later(std::function<void()> answer) {
    queue_.push_back(std::move(answer));
}

void LocalPlayGames::Step() {
    // Answers may queue further answers; those wait for the next step.
    std::vector<std::function<void()>> now;
    // Emptying the queue before the loop also keeps the loop valid: an answer that calls Later
    // would otherwise grow the vector being walked.
    now.swap(queue_);
    for (auto& answer : now) answer();
}

// Fills the members from the JSON as it goes. A missing "profile" or name, or a value of the wrong
// type, throws and ends in the handler below, while missing achievements or scores just count as
// empty.
void LocalPlayGames::Load() {
    if (dataFolder_.empty()) return;
    const auto path = dataFolder_ / kStateFile;
    std::string error;
    const auto text = platform::ReadWholeFile(path, kMaxStateBytes, &error);
    if (!text) return;  // no profile yet
    try {
        const auto j = nlohmann::json::parse(*text);
        const auto& p = j.at("profile");
        name_ = p.at("name").get<std::string>();
        // A name that cleans to nothing cannot stay signed in, whatever the file says. This keeps
        // the rule of SignInAs that a signed-in profile has a usable name.
        signedIn_ = p.value("signedIn", false) && !CleanName(name_).empty();
        // The copy needs a name of its own: items() only refers to its object, and a temporary
        // would be gone before the loop ran. Ids that the catalogue does not know are left out, so
        // the next Store drops them from the file as well.
        const nlohmann::json achievements = j.value("achievements", nlohmann::json::object());
        for (const auto& [id, when] : achievements.items())
            if (GPGSIds::Find(id)) unlocked_.push_back({id, when.get<std::int64_t>()});
        const nlohmann::json scores = j.value("scores", nlohmann::json::array());
        for (const auto& s : scores)
            scores_.push_back({s.at("name").get<std::string>(), s.at("score").get<std::int64_t>(),
                               s.at("time").get<std::int64_t>()});
    } catch (const std::exception& e) {
        // Kept for a look, never overwritten: the profile starts afresh.
        Debug::LogWarningFormat("play games: {} unreadable ({}), starting a new profile",
                                path.string(), e.what());
        platform::KeepAside(path, QXUtil::GetTime());
        // The exception may come halfway, with the name and some entries already taken over, so
        // everything read so far is reset together.
        name_.clear();
        signedIn_ = false;
        unlocked_.clear();
        scores_.clear();
    }
}

// Writes the complete profile every time, so a change must be in the members before the call.
// Without a data folder it returns false, and ReportProgress then refuses the unlock.
bool LocalPlayGames::Store() {
    if (dataFolder_.empty()) return false;
    nlohmann::json j;
    j["profile"] = {{"name", name_}, {"signedIn", signedIn_}};
    nlohmann::json a = nlohmann::json::object();
    for (const auto& u : unlocked_) a[u.id] = u.unlockedUnix;
    j["achievements"] = a;
    nlohmann::json s = nlohmann::json::array();
    for (const auto& e : scores_)
        s.push_back({{"name", e.name}, {"score", e.score}, {"time", e.unixTime}});
    j["scores"] = s;
    std::string error;
    // By default dump throws on text that is not valid UTF-8. CleanName looks at lead bytes and
    // lengths but not at continuation bytes, so a bad sequence can get this far; it is then
    // written with replacement characters.
    const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (platform::WriteFileAtomically(dataFolder_ / kStateFile, text, &error)) return true;
    Debug::LogWarningFormat("play games: could not store the profile: {}", error);
    return false;
}

// Tries the account database first and the USER variable second; the result is empty when neither
// gives a usable name. getpwuid returns storage that later calls may overwrite, so the name is
// copied at once through CleanName.
std::string LocalPlayGames::SystemUserName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) {
        std::string name = CleanName(pw->pw_name);
        if (!name.empty()) return name;
    }
    const char* user = std::getenv("USER");
    return user ? CleanName(user) : std::string();
}

std::string LocalPlayGames::CleanName(std::string_view typed) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < typed.size();) {
        const auto c = static_cast<unsigned char>(typed[i]);
        // The lead byte tells the length of the UTF-8 sequence: 0xC3 >> 5 is 6, so it starts two
        // bytes. A continuation byte (0x80 to 0xBF) matches no case and gives 0.
        const std::size_t len = c < 0x80         ? 1
                                : (c >> 5) == 6  ? 2
                                : (c >> 4) == 14 ? 3
                                : (c >> 3) == 30 ? 4
                                                 : 0;
        if (len == 0 || i + len > typed.size()) {
            ++i;  // not UTF-8: dropped
            continue;
        }
        const bool control = len == 1 && (c < 0x20 || c == 0x7f);
        // The limit counts characters, not bytes, so a name can take up to 64 bytes, and a
        // character is never cut in the middle.
        if (!control && chars < kMaxNameLength) {
            out.append(typed.substr(i, len));
            ++chars;
        }
        i += len;
    }
    // Only spaces need trimming, as tabs and line breaks went with the control characters.
    // Trimming comes after the limit, so leading spaces use it up: two spaces and 16 letters leave
    // 14 letters. For " Ann " first is 1 and the last is 3, so 3 characters are kept.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// A name that cleans to nothing signs the profile out and clears the stored name.
void LocalPlayGames::SignInAs(const std::string& name) {
    name_ = CleanName(name);
    signedIn_ = !name_.empty();
    Store();
}

// Tries in order: the forced failure, the name from the settings, a remembered sign-in, and last
// the question to the player. The first three answer inside this call, so the caller must be ready
// for `done` to run before SignIn returns; answers after the question go through Later.
void LocalPlayGames::SignIn(std::function<void(bool)> done) {
    auto answer = [done = std::move(done)](bool ok) {
        if (done) done(ok);
    };
    // Without a question to ask the answer is known at once, so the title
    // stays up for no frame at all.
    if (settings_.failSignIn) {
        answer(false);
        return;
    }
    if (!signedIn_ && !CleanName(settings_.signInAs).empty()) SignInAs(settings_.signInAs);
    if (signedIn_) {
        answer(true);
        return;
    }
    const auto& present = Presenters().signIn;
    // While a sign-in window is open, a second request fails at once and does not open another
    // window.
    if (!settings_.askName || !present || signingIn_) {
        answer(false);
        return;
    }
    // Set before the presenter runs, because it may call request.done straight away. Setting it
    // afterwards would leave it on for good and block every later question.
    signingIn_ = true;
    PlayGamesSignInRequest request;
    request.suggestedName = name_.empty() ? SystemUserName() : name_;
    request.done = [alive = std::weak_ptr<LocalPlayGames*>(self_),
                    answer](std::optional<std::string> chosen) {
        // The window may outlive the service (a game shutting down).
        const auto self = alive.lock();
        if (!self) return;
        LocalPlayGames* const me = *self;
        me->signingIn_ = false;
        const std::string name = chosen ? CleanName(*chosen) : std::string();
        if (name.empty()) {
            // Queued so that the game's callback does not run in the middle of the window's own
            // code.
            me->Later([answer] { answer(false); });
            return;
        }
        me->SignInAs(name);
        Debug::LogFormat("play games: signed in as {}", me->name_);
        me->Later([answer] { answer(true); });
    };
    // False means that no window was opened. A presenter that returns false must not call
    // request.done too, or the caller gets two answers.
    if (!present(request)) {
        signingIn_ = false;
        Later([answer] { answer(false); });
    }
}

// The name, achievements and scores stay, so the next sign-in window can suggest the same name.
// DisplayName is empty until then.
void LocalPlayGames::SignOut() {
    signedIn_ = false;
    Store();
}

bool LocalPlayGames::IsUnlocked(std::string_view id) const {
    return std::any_of(unlocked_.begin(), unlocked_.end(),
                       [id](const PlayGamesAchievement& a) { return a.id == id; });
}

// Progress below 100 is accepted but not recorded, and so is a repeated report of an unlocked
// achievement. Only the first report of 100 or more writes the profile and calls the `unlocked`
// presenter.
void LocalPlayGames::ReportProgress(const std::string& id, double progress,
                                    std::function<void(bool)> done) {
    // Only achievements of the catalogue are taken; the leaderboard's id or
    // an unknown one is refused.
    const bool known = GPGSIds::Find(id) != nullptr;
    bool accepted = signedIn_ && known;
    if (accepted && progress >= 100.0 && !IsUnlocked(id)) {
        unlocked_.push_back({id, Now()});
        accepted = Store();
        // Takes the entry back when it could not be stored, so memory matches the file and a later
        // report can try again.
        if (!accepted) unlocked_.pop_back();
        if (accepted && Presenters().unlocked) Presenters().unlocked(id);
    }
    Later([done = std::move(done), accepted] {
        if (done) done(accepted);
    });
}

void LocalPlayGames::ReportScore(std::int64_t score, const std::string& boardId) {
    if (!signedIn_ || boardId != GPGSIds::leaderboard_high_scores) return;
    scores_.push_back({name_, score, Now()});
    // The new score was added last and the sort is stable, so among equal scores the older one
    // stays ahead. With 300 and 200 in the list, a new 200 becomes third.
    std::stable_sort(
        scores_.begin(), scores_.end(),
        [](const PlayGamesScore& a, const PlayGamesScore& b) { return a.score > b.score; });
    // Must follow the sort, so that the lowest score is the one dropped; in a full list that can
    // be the score just added.
    if (scores_.size() > kMaxScores) scores_.resize(kMaxScores);
    Store();
}

// Needs no sign-in: a signed-out player gets the stored scores and achievements with an empty
// player name.
void LocalPlayGames::ShowLeaderboardUI() {
    const auto& present = Presenters().board;
    if (!present) return;
    PlayGamesBoardRequest request;
    request.playerName = DisplayName();
    request.scores = scores_;
    for (const auto& e : GPGSIds::kAchievements) {
        // Starts as locked, with time 0, and takes the unlock time when the profile has one.
        PlayGamesAchievement a{std::string(e.id), 0};
        for (const auto& u : unlocked_)
            if (u.id == e.id) a.unlockedUnix = u.unlockedUnix;
        request.achievements.push_back(a);
    }
    present(request);
}

// Takes the name as it is. Opening a game and the selection's `remove` apply SafeFilename before
// they come here.
std::filesystem::path LocalPlayGames::SavePath(const std::string& filename) const {
    return cloudFolder_ / (filename + kSaveExtension);
}

std::vector<SavedGameMetadata> LocalPlayGames::ListSavedGames() const {
    std::vector<SavedGameMetadata> out;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(cloudFolder_, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != kSaveExtension) continue;
        SavedGameMetadata meta;
        // The name comes from the file, not from its JSON, so a copied or renamed save is listed
        // under the name that opens it.
        meta.filename = entry.path().stem().string();
        if (!SafeFilename(meta.filename)) continue;
        // A file that cannot be read or decoded is still listed, with its description left at the
        // defaults, so the player can see and delete it.
        if (const auto text = platform::ReadWholeFile(entry.path(), kMaxSaveBytes))
            DecodeSave(*text, &meta);
        out.push_back(meta);
    }
    // Directory order is unspecified; the tie-break by name gives the same list each time.
    std::sort(out.begin(), out.end(), [](const SavedGameMetadata& a, const SavedGameMetadata& b) {
        return a.lastModifiedUnix != b.lastModifiedUnix ? a.lastModifiedUnix > b.lastModifiedUnix
                                                        : a.filename < b.filename;
    });
    return out;
}

void LocalPlayGames::ShowSelectSavedGameUI(
    const std::string& title, unsigned maxDisplayed, bool allowCreate, bool allowDelete,
    std::function<void(SelectUIStatus, const SavedGameMetadata&)> done) {
    const auto& present = Presenters().savedGames;
    if (!signedIn_ || !present) {
        Later([done] {
            if (done) done(SelectUIStatus::InternalError, SavedGameMetadata{});
        });
        return;
    }
    SavedGameSelectionRequest request;
    request.title = title;
    request.folder = cloudFolder_.string();
    request.games = ListSavedGames();
    // The list is already sorted, so the cut removes the oldest games.
    if (request.games.size() > maxDisplayed) request.games.resize(maxDisplayed);
    request.allowCreate = allowCreate;
    request.allowDelete = allowDelete;
    request.remove = [this,
                      alive = std::weak_ptr<LocalPlayGames*>(self_)](const std::string& filename) {
        // `this` is captured as well, but may be used only after this test: the window can still
        // hold the closure when the service is gone.
        if (alive.expired() || !SafeFilename(filename)) return false;
        std::error_code ec;
        // remove returns false without an error when the file was not there, which is why the
        // warning has two texts.
        const bool removed = std::filesystem::remove(SavePath(filename), ec);
        if (!removed)
            Debug::LogWarningFormat("play games: could not delete saved game {}: {}", filename,
                                    ec ? ec.message() : "not there");
        return removed;
    };
    request.done = [alive = std::weak_ptr<LocalPlayGames*>(self_), done](
                       SelectUIStatus status, const SavedGameMetadata& meta) {
        const auto self = alive.lock();
        if (!self) return;
        (*self)->Later([done, status, meta] {
            if (done) done(status, meta);
        });
    };
    // As with sign-in, a presenter that returns false must leave request.done uncalled, since the
    // failure is answered here.
    if (!present(request))
        Later([done] {
            if (done) done(SelectUIStatus::InternalError, SavedGameMetadata{});
        });
}

// A name without a file opens successfully as a new game. A file that does not decode opens too,
// and the error appears only when ReadBinaryData reads it.
void LocalPlayGames::OpenWithAutomaticConflictResolution(
    const std::string& filename, SavedGameDataSource, ConflictResolutionStrategy,
    std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> done) {
    // One folder holds one copy of each game, so there is never a conflict to
    // resolve.
    SavedGameMetadata meta;
    meta.filename = filename;
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    if (!signedIn_) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (settings_.failOpen || !SafeFilename(filename)) {
        status = SavedGameRequestStatus::InternalError;
    } else {
        std::error_code ec;
        // Made here so that the folder exists before CommitUpdate writes into it; a folder that is
        // already there is no error.
        std::filesystem::create_directories(cloudFolder_, ec);
        if (ec) {
            Debug::LogWarningFormat("play games: no saved-game folder {}: {}",
                                    cloudFolder_.string(), ec.message());
            status = SavedGameRequestStatus::InternalError;
        } else if (const auto text = platform::ReadWholeFile(SavePath(filename), kMaxSaveBytes)) {
            DecodeSave(*text, &meta);
            meta.filename = filename;
        }
        // This mark is what ReadBinaryData and CommitUpdate ask for. It is set only after the
        // sign-in, the name and the folder have passed.
        meta.isOpen = status == SavedGameRequestStatus::Success;
    }
    Later([done = std::move(done), status, meta] {
        if (done) done(status, meta);
    });
}

void LocalPlayGames::ReadBinaryData(
    const SavedGameMetadata& game,
    std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)> done) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::vector<std::uint8_t> bytes;
    // The forced failure is tested before emptyData, so with both set the read fails.
    if (!game.isOpen || settings_.failRead) {
        status = SavedGameRequestStatus::InternalError;
    } else if (!settings_.emptyData) {
        const auto path = SavePath(game.filename);
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            std::string error;
            const auto text = platform::ReadWholeFile(path, kMaxSaveBytes, &error);
            // Both a failed read and text that is not a save end as nullopt here; the warning
            // below tells them apart by `text`.
            const auto decoded = text ? DecodeSave(*text) : std::nullopt;
            if (decoded) {
                bytes = *decoded;
            } else {
                Debug::LogWarningFormat("play games: saved game {} unreadable: {}", path.string(),
                                        text ? "not a saved game" : error);
                status = SavedGameRequestStatus::InternalError;
            }
        }
        // A game never written holds no data.
    }
    Later([done = std::move(done), status, bytes = std::move(bytes)] {
        if (done) done(status, bytes);
    });
}

// The update description is not used, so the play time written is the one already in `game`.
void LocalPlayGames::CommitUpdate(
    const SavedGameMetadata& game, const SavedGameMetadataUpdate&, std::vector<std::uint8_t> data,
    std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> done) {
    SavedGameMetadata meta = game;
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    if (!game.isOpen || settings_.failWrite) {
        status = SavedGameRequestStatus::InternalError;
    } else {
        // Must come before EncodeSave, which writes this time into the file.
        meta.lastModifiedUnix = Now();
        std::string error;
        if (!platform::WriteFileAtomically(SavePath(game.filename), EncodeSave(meta, data),
                                           &error)) {
            Debug::LogWarningFormat("play games: could not write saved game {}: {}", game.filename,
                                    error);
            status = SavedGameRequestStatus::InternalError;
        }
    }
    // The metadata handed back is closed after a failure as well, so another read or write with it
    // needs a new open.
    meta.isOpen = false;
    Later([done = std::move(done), status, meta] {
        if (done) done(status, meta);
    });
}

// JSON strings hold text, so the bytes go in as Base64. That adds a third to their size: the 8 MiB
// of kMaxSaveBytes hold a little under 6 MiB of data.
std::string LocalPlayGames::EncodeSave(const SavedGameMetadata& meta,
                                       const std::vector<std::uint8_t>& data) {
    nlohmann::json j;
    j["filename"] = meta.filename;
    j["totalTimePlayedSeconds"] = meta.totalTimePlayedSeconds;
    j["lastModified"] = meta.lastModifiedUnix;
    j["data"] = ToBase64(data);
    return j.dump(2);
}

std::optional<std::vector<std::uint8_t>> LocalPlayGames::DecodeSave(std::string_view text,
                                                                    SavedGameMetadata* meta) {
    // Checks the syntax first because parse would throw on bad text, while this function reports
    // every refusal as nullopt.
    if (!nlohmann::json::accept(text.begin(), text.end())) return std::nullopt;
    const auto j = nlohmann::json::parse(text.begin(), text.end());
    if (!j.is_object()) return std::nullopt;
    const auto data = j.find("data");
    if (data == j.end() || !data->is_string()) return std::nullopt;
    auto bytes = FromBase64(data->get_ref<const std::string&>());
    // `meta` is touched only once the data has decoded, and a field that is missing or of the
    // wrong type leaves the caller's value alone. The stored filename is not read back; callers
    // set it themselves.
    if (bytes && meta) {
        if (const auto t = j.find("lastModified"); t != j.end() && t->is_number_integer())
            meta->lastModifiedUnix = t->get<std::int64_t>();
        if (const auto p = j.find("totalTimePlayedSeconds"); p != j.end() && p->is_number())
            meta->totalTimePlayedSeconds = p->get<double>();
    }
    return bytes;
}

}  // namespace glumhop
