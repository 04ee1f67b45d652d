#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Routine.h"

namespace glumhop {

// The game-over screen's picture of the run and its share. The capture reads
// the frame once it is drawn and keeps it as "shared img.png" in the cache
// folder; the share hands that picture and the run's text to the desktop's
// share sheet (services/ShareSheet.h) and says in an alert where it went.
class CaptureScreenShotStatic {
public:
    static constexpr const char* kFileName = "shared img.png";

    // Where the picture is kept: "shared img.png" in the cache folder (made
    // if missing); nullopt, logged, when there is no cache folder.
    static std::optional<std::filesystem::path> SharedImagePath();

    // Waits for the end of the frame, writes the drawn frame as the shared
    // picture (nothing is written where nothing is drawn, and a failure is
    // logged), waits one frame and calls `callback` when there is one.
    // Started by a screen: StartRoutine("Capture", Capture(...)).
    static engine::Routine Capture(std::function<void()> callback);

    // The share text: caption "share_0001" with the score, a space, the
    // store link.
    static std::string ShareText(int score);
    // Shares the run's picture and text, then alerts where the picture went
    // or that it could not be saved.
    static void SendScrenShot();

    // The folder shown in the alert: the home folder written as "~".
    static std::string Shown(const std::filesystem::path& folder);
};

}  // namespace glumhop
