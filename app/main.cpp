/*
 * Turns the command line into one set of run options and starts the game headless or in a window.
 * Values come from three layers: built-in defaults, then the settings file, then options typed on
 * the command line, which win. Checks run before the game starts, and a value rejected here prints
 * one line to standard error and returns 2. The advert and play-games choices do not travel in the
 * options but are set as defaults on their services, so both calls have to come before the run.
 */
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "BuildInfo.h"
#include "app/HeadlessDriver.h"
#include "app/ProgramArguments.h"
#include "app/WindowedApp.h"
#include "platform/DataFolder.h"
#include "platform/ProgramFolder.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalPlayGames.h"

namespace {
// Reads "WxH" into w and h. On false either may already hold a parsed number, so a caller must not
// use them then.
bool ParseScreen(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t a = 0, b = 0;
        w = std::stoi(text.substr(0, x), &a);
        h = std::stoi(text.substr(x + 1), &b);
        // The two lengths make sure that each number fills its whole side: "720x1280" gives a = 3
        // and b = 4, as needed, while "720x1280p" still gives b = 4 where 5 is wanted and is
        // refused.
        return a == x && b == text.size() - x - 1 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
    } catch (const std::exception&) {
        // std::stoi throws when a side has no number, as in "x1280", or one too large for an int;
        // both count as a malformed size.
        return false;
    }
}

// A raw literal, so the quotes and line breaks of the shell examples reach the help text as they
// stand here.
constexpr const char* kHelpFooter = R"help(Examples:
  glumhop
      Play in a window. The player's record, preferences and log live in the
      data folder: $XDG_DATA_HOME/glumhop, else ~/.local/share/glumhop.
  glumhop --headless --autoplay --seed 7 --frames 3600 --data-dir "$(mktemp -d)"
      The bot plays for a minute of game time without a window, in a fresh
      data folder (--data-dir takes a folder that exists).
  glumhop --data-dir "$(mktemp -d)" --frames 60 --script shop.txt --screenshot shop.png
      Plays the script (shop.txt: "10 click UI_Main/ShopButton") in the
      window and saves frame 60 as a PNG.
  glumhop --version --verbose
      Shows the build and where the program's data, settings and the
      player's data folder are.)help";

// The data folder the game would use, neither created nor checked.
std::filesystem::path ShownDataFolder(const std::string& dataDir) {
    return dataDir.empty() ? platform::DefaultDataFolderPath() : std::filesystem::path(dataDir);
}

// The first line is printed on any call; the folders follow only with verbose. A --data-dir given
// along with --version is the folder shown.
void PrintVersion(std::ostream& out, bool verbose, const std::string& dataDir) {
    out << "Glumhop " << GLUMHOP_VERSION << " (commit " << GLUMHOP_GIT_COMMIT << ")\n";
    if (!verbose) return;
    out << "program:        " << platform::ProgramPath().string() << "\n"
        << "packaged data:  " << platform::PackagedContentRoot().string() << "\n"
        << "settings file:  " << (platform::ProgramFolder() / "glumhop-settings.json").string()
        << "\n"
        << "data folder:    " << ShownDataFolder(dataDir).string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Kept before parsing because the launcher's RunWindowed passes these raw arguments, not the
    // parsed options, to the window program.
    glumhop::app::SetProgramArguments(argc, argv);
    CLI::App cli{"Glumhop: hop up the three lanes before the dead zone catches you."};
    cli.footer(kHelpFooter);
    bool version = false, verbose = false;
    auto* versionOpt = cli.add_flag(
        "--version", version, "Print the version and the commit it was built from, then quit");
    // needs() makes --verbose without --version a parse error, so it cannot be mistaken for a
    // logging switch of a normal run.
    cli.add_flag("--verbose", verbose,
                 "With --version: also print where the program's data, its settings file and the "
                 "player's data folder are")
        ->needs(versionOpt);
    glumhop::app::HeadlessOptions h;
    bool headless = false;
    std::string dataDir, script, dump, recordScript, screen = "720x1280";
    cli.add_flag("--headless", headless, "Run without a window, frame by frame");
    cli.add_option("--seed", h.seed, "Seed of the random source");
    cli.add_option("--data-dir", dataDir, "Folder for the player's record, preferences and log");
    // The option pointer is kept because h.frames alone cannot tell a typed number from the
    // default; count() can.
    auto* framesOpt =
        cli.add_option("--frames", h.frames, "Number of 60 Hz frames to run, then quit");
    cli.add_option("--script", script, "Script of '<frame> <action> [arg]' lines");
    auto* traceOpt =
        cli.add_option("--trace", h.trace, "Write every bus event as JSON lines ('-' for stdout)");
    cli.add_option("--screen", screen, "Screen size WxH the host reports");
    cli.add_flag("--autoplay", h.autoplay, "A bot plays: starts runs and taps the safest lane");
    cli.add_flag("--skip-intro", h.skipIntro,
                 "Start in the lobby even on a first start, without the intro");
    cli.add_option("--record-script", recordScript,
                   "Write every input of the run (script and bot) as a script that replays it");
    std::string screenshot;
    cli.add_option("--screenshot", screenshot,
                   "Window: after the last frame, save it as a PNG (use with --frames)");
    cli.add_option("--dump-scene", dump,
                   "Headless: write the scene tree as JSON after the last frame");
    // The desktop's rewarded breaks, so every advert outcome can be tried.
    glumhop::LocalAdSettings ads;
    // Kept as text until the settings file has had its say; ParseFill turns the final value into a
    // number further down.
    std::string adFill = "always";
    auto* adLengthOpt =
        cli.add_option("--ad-length", ads.lengthSeconds, "Seconds of a rewarded break (default 5)")
            ->check(CLI::NonNegativeNumber);
    auto* adFillOpt =
        cli.add_option("--ad-fill", adFill,
                       "Rewarded breaks that load: 'always' (default), 'never', or N (the first N "
                       "loads fail)");
    auto* adOfflineOpt =
        cli.add_flag("--ad-offline", ads.offline, "Act as if the device had no network connection");
    // The desktop's play-games service, so every cloud outcome can be tried.
    std::vector<std::string> playGamesFail;
    std::string cloudFolder, playGamesName;
    cli.add_option("--play-games-fail", playGamesFail,
                   "Make the play-games service fail: signin, open, write, read or empty (a saved "
                   "game that holds no data); may be given more than once");
    auto* cloudFolderOpt =
        cli.add_option("--cloud-folder", cloudFolder,
                       "Folder of the cloud saves (default: 'cloud' in the data folder); a synced "
                       "folder carries the record to another computer");
    cli.add_option("--play-games-name", playGamesName,
                   "Sign in to the play-games service as this name without asking");
    glumhop::AnalyticsSettings analytics;
    cli.add_option("--analytics-collector", analytics.collectorUrl,
                   "Also post the analytics events to this http(s) address");
    bool noReminders = false;
    cli.add_flag("--no-reminders", noReminders, "Schedule no reminder when leaving the game");
    std::string settingsFile, bundleServer;
    auto* settingsOpt =
        cli.add_option("--settings", settingsFile,
                       "Settings file (default: glumhop-settings.json beside the program)");
    cli.add_option("--bundle-server", bundleServer,
                   "HOST:PORT: download the data tables from this bundle server for this start");
    // The macro returns from main by itself for --help and for arguments CLI11 rejects, so nothing
    // below runs in those cases.
    CLI11_PARSE(cli, argc, argv);
    // Answered before the settings file is read, so a broken file cannot keep the version from
    // being shown.
    if (version) {
        PrintVersion(std::cout, verbose, dataDir);
        return 0;
    }
    {
        // The settings file beside the program is optional: without it the
        // defaults run the game offline on its packaged tables.
        const auto path = settingsOpt->count() ? std::filesystem::path(settingsFile)
                                               : glumhop::app::Settings::DefaultPath();
        std::error_code ec;
        // A file named with --settings goes to Load without the existence test, while the default
        // one is skipped when absent. The error_code overload keeps a failing lookup from
        // throwing; it then counts as absent.
        if (settingsOpt->count() || std::filesystem::exists(path, ec)) {
            std::string settingsError;
            auto loaded = glumhop::app::Settings::Load(path, settingsError);
            if (!loaded) {
                std::cerr << "glumhop: bad settings: " << settingsError << "\n";
                return 2;
            }
            h.settings = std::move(*loaded);
        }
    }
    // Comes after the settings are loaded, since loading replaces h.settings whole and would wipe
    // out this address.
    if (!bundleServer.empty()) {
        if (!glumhop::app::Settings::IsHostPort(bundleServer)) {
            std::cerr
                << "glumhop: --bundle-server wants HOST:PORT, for example 127.0.0.1:8600, not '"
                << bundleServer << "'\n";
            return 2;
        }
        // Only the address belonging to the current project type is replaced; the other keeps its
        // value from the settings.
        auto& build = h.settings.build;
        (build.projectType == glumhop::ProjectType::Real ? build.bundleServerReal
                                                         : build.bundleServerDev) = bundleServer;
        // Naming a server also switches bundles on, even where the settings have them off.
        build.isAssetBundle = true;
    }
    {
        // The settings file's desktop services, unless the command line says
        // otherwise.
        const auto& desktop = h.settings.desktop;
        // count() is 0 when the option was not typed. The desktop values are copied even if no
        // settings file was loaded, so their own defaults then replace the ones set above. With
        // "--ad-length 0" the count is 1 and the zero stays.
        if (!adLengthOpt->count())
            ads.lengthSeconds = static_cast<decltype(ads.lengthSeconds)>(desktop.breakSeconds);
        if (!adFillOpt->count()) adFill = desktop.adFill;
        if (!adOfflineOpt->count()) ads.offline = desktop.adOffline;
        if (!cloudFolderOpt->count()) cloudFolder = desktop.cloudFolder;
    }
    h.analytics = analytics;
    h.reminders.enabled = !noReminders;
    // A player's window reminds through the desktop; a headless run keeps the
    // reminder in its data folder.
    h.reminders.useDesktop = !headless;
    glumhop::PlayGamesSettings playGames;
    playGames.signInAs = playGamesName;
    // Each word switches on one failure; Fail returns false for a word it does not know, and the
    // first such word ends the program.
    for (const std::string& what : playGamesFail) {
        if (!playGames.Fail(what)) {
            std::cerr << "glumhop: --play-games-fail wants signin, open, write, read or empty, "
                         "not '"
                      << what << "'\n";
            return 2;
        }
    }
    playGames.cloudFolder = cloudFolder;
    // Only a window played by a person has someone to ask for a name; a
    // scripted or bot run starts as it does headless.
    playGames.askName = !headless && script.empty() && !h.autoplay;
    glumhop::LocalPlayGames::SetDefaultSettings(playGames);
    // Parsed only after the merge, so a bad adFill from the settings file is caught here too, with
    // the same message as a bad option.
    if (const auto fill = glumhop::LocalAdSettings::ParseFill(adFill)) {
        ads.failFirstLoads = *fill;
    } else {
        std::cerr << "glumhop: --ad-fill wants always, never or a number, not '" << adFill << "'\n";
        return 2;
    }
    glumhop::LocalAdNetwork::SetDefaultSettings(ads);
    (void)traceOpt;

    if (!ParseScreen(screen, h.screenWidth, h.screenHeight)) {
        std::cerr << "glumhop: --screen wants WIDTHxHEIGHT, for example 720x1280, not '" << screen
                  << "'\n";
        return 2;
    }
    if (!dataDir.empty()) {
        h.dataDir = dataDir;
    } else {
        h.dataDir = platform::DefaultDataFolder();
    }
    // An empty string stands for an option that was not given, and the matching field then keeps
    // its initial value.
    if (!script.empty()) h.script = script;
    if (!dump.empty()) h.dumpScene = dump;
    if (!recordScript.empty()) h.recordScript = recordScript;
    h.framesGiven = framesOpt->count() > 0;
    // A screenshot needs a window to capture and a known last frame to capture it on, hence the
    // two refusals.
    if (!screenshot.empty()) {
        if (headless) {
            std::cerr
                << "glumhop: --screenshot needs the window; it cannot be used with --headless\n";
            return 2;
        }
        if (!h.framesGiven) {
            std::cerr << "glumhop: --screenshot needs --frames N: the frame to capture\n";
            return 2;
        }
        h.screenshot = screenshot;
    }

    // The window keeps the title, which says the tables did not load.
    h.stopOnStartupFailure = headless;
    h.framesWaitForNetwork = headless;
    if (headless) return glumhop::app::RunHeadless(h, std::cout, std::cerr);
    // With the launcher's RunWindowed this returns only on failure: a successful execv replaces
    // the process, and the exit status is then the window program's.
    return glumhop::app::RunWindowed(h, std::cerr);
}
