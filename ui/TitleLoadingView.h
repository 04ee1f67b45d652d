#pragma once

#include <string>

#include "core/CaptionLanguage.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Label;
class Node;
class ProgressBar;
}  // namespace engine

namespace glumhop {

// What the title shows under the game's name while the game starts: the
// bundle's download as a bar and the bytes received (nothing for a cached
// bundle or the packaged tables), and, when the tables could not be loaded,
// one line saying so. That line cannot come from the caption table, which
// may be what failed, so its five languages are built in.
class TitleLoadingView : public engine::Component {
public:
    // On the node that holds the bar's pieces and the bytes.
    engine::Ref<engine::ProgressBar> progressBar;
    engine::Ref<engine::Label> bytesLabel;
    engine::Ref<engine::Label> failureLabel;

    // "The game data could not be loaded. The log has the reason." in the
    // caption language.
    static std::string FailureText(CaptionLanguage language);
    // "1,234 / 5,678 KB", or "1,234 KB" while the size is unknown.
    static std::string BytesText(std::uint64_t received, std::int64_t total);

    // After the routines, so the frame shows the bytes the download's
    // routine has just read.
    void LateUpdate() override;
};

}  // namespace glumhop
