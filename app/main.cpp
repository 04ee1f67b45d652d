#include <CLI/CLI.hpp>
#include <iostream>

#include "app/HeadlessDriver.h"
#include "app/ProgramArguments.h"
#include "app/WindowedApp.h"
#include "platform/DataFolder.h"
#include "services/LocalAdNetwork.h"

namespace {
bool ParseScreen(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t a = 0, b = 0;
        w = std::stoi(text.substr(0, x), &a);
        h = std::stoi(text.substr(x + 1), &b);
        return a == x && b == text.size() - x - 1 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

int main(int argc, char** argv) {
    glumhop::app::SetProgramArguments(argc, argv);
    CLI::App cli{"Glumhop: hop up the three lanes before the dead zone catches you."};
    glumhop::app::HeadlessOptions h;
    bool headless = false;
    std::string dataDir, script, dump, recordScript, screen = "720x1280";
    cli.add_flag("--headless", headless, "Run without a window, frame by frame");
    cli.add_option("--seed", h.seed, "Seed of the random source");
    cli.add_option("--data-dir", dataDir, "Folder for the player's record, preferences and log");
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
    std::string adFill = "always";
    cli.add_option("--ad-length", ads.lengthSeconds, "Seconds of a rewarded break (default 5)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--ad-fill", adFill,
                   "Rewarded breaks that load: 'always' (default), 'never', or N (the first N "
                   "loads fail)");
    cli.add_flag("--ad-offline", ads.offline, "Act as if the device had no network connection");
    CLI11_PARSE(cli, argc, argv);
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
    if (!script.empty()) h.script = script;
    if (!dump.empty()) h.dumpScene = dump;
    if (!recordScript.empty()) h.recordScript = recordScript;
    h.framesGiven = framesOpt->count() > 0;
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

    if (headless) return glumhop::app::RunHeadless(h, std::cout, std::cerr);
    return glumhop::app::RunWindowed(h, std::cerr);
}
