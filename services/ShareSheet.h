#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace glumhop {

// The desktop's share sheet: the text goes to the clipboard and a copy of the
// picture into the player's pictures folder, where any program can take it.
class ShareSheet {
public:
    // What puts text on the clipboard: the window sets the desktop's;
    // without one (headless) the text is only logged. Returns success.
    using Clipboard = std::function<bool(const std::string& text)>;
    static void SetClipboard(Clipboard clipboard);

    struct Result {
        bool textCopied = false;
        // Where the picture's copy went; empty when it was not saved.
        std::optional<std::filesystem::path> picture;
        // Why the picture was not saved.
        std::string error;
    };
    // Shares `picture` with `text`: the text to the clipboard, the picture
    // copied as "Glumhop-<score>-<UTC time>.png" (then "-1", ... when taken)
    // into the pictures folder. Never replaces a file already there.
    static Result Share(const std::filesystem::path& picture, const std::string& text, int score,
                        std::chrono::system_clock::time_point now);

    // Pictures larger than this are not copied.
    static constexpr std::size_t kMaxPictureBytes = 64u << 20;
};

}  // namespace glumhop
