/*
 * Hands the text to a clipboard callback, then copies the picture into the pictures folder, and
 * reports both outcomes in one Result. The two halves are independent: a clipboard failure does
 * not stop the copy, and a picture failure leaves textCopied as it was set. The callback is
 * process-wide and guarded by a mutex.
 */
#include "services/ShareSheet.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <mutex>

#include "platform/AtomicFile.h"
#include "platform/UserFolders.h"

namespace glumhop {
namespace {
struct ShareState {
    std::mutex mutex;
    ShareSheet::Clipboard clipboard;
};

ShareState& ShareShared() {
    static ShareState state;
    return state;
}
}  // namespace

void ShareSheet::SetClipboard(Clipboard clipboard) {
    std::lock_guard lock(ShareShared().mutex);
    ShareShared().clipboard = std::move(clipboard);
}

ShareSheet::Result ShareSheet::Share(const std::filesystem::path& picture, const std::string& text,
                                     int score, std::chrono::system_clock::time_point now) {
    Result result;
    Clipboard clipboard;
    {
        // Only the copy is made under the lock, so a slow clipboard call does not hold up
        // SetClipboard.
        std::lock_guard lock(ShareShared().mutex);
        clipboard = ShareShared().clipboard;
    }
    if (!clipboard) {
        spdlog::info("share: the text (no clipboard in this run): {}", text);
    } else if (clipboard(text)) {
        result.textCopied = true;
        spdlog::info("share: the text is on the clipboard: {}", text);
    } else {
        spdlog::warn("share: the clipboard did not take the text");
    }

    std::string error;
    if (picture.empty()) {
        result.error = "no picture was taken in this run";
        spdlog::warn("share: {}", result.error);
        return result;
    }
    // The whole picture is held in memory, which is why a limit is passed: 64u << 20 is 67,108,864
    // bytes.
    const auto bytes = platform::ReadWholeFile(picture, kMaxPictureBytes, &error);
    if (!bytes) {
        result.error = "no picture to share: " + error;
        spdlog::warn("share: {}", result.error);
        return result;
    }
    const auto folder = platform::PicturesFolder(&error);
    if (!folder) {
        result.error = error;
        spdlog::warn("share: {}", result.error);
        return result;
    }
    // A score of 120 gives the prefix "Glumhop-120-". The optional stays empty if this write fails
    // or an earlier return was taken, so a caller can test it alone.
    result.picture = platform::WriteCopyAside(*folder, fmt::format("Glumhop-{}-", score), ".png",
                                              *bytes, now, &error);
    if (!result.picture) {
        result.error = error;
        spdlog::warn("share: the picture was not saved: {}", error);
        return result;
    }
    spdlog::info("share: the picture is saved as {}", result.picture->string());
    return result;
}

}  // namespace glumhop
