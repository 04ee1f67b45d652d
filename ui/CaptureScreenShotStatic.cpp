#include "ui/CaptureScreenShotStatic.h"

#include "core/Debug.h"
#include "core/GameEventLayout.h"
#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "platform/AtomicFile.h"
#include "platform/UserFolders.h"
#include "services/Links.h"
#include "services/ScreenCapture.h"
#include "services/ShareSheet.h"
#include "ui/UI_Main.h"

namespace glumhop {

namespace {
constexpr const char* kShareText = "share_0001";
constexpr const char* kSavedIn = "share_0002";
constexpr const char* kNotSaved = "share_0003";

// The picture this game captured last: a file left by an earlier game, or
// by a capture that failed since, is never shared as this run's.
struct CaptureShared {
    std::optional<std::filesystem::path> captured;
};
std::optional<std::filesystem::path>& Captured() {
    return GameSession::Current().Get<CaptureShared>().captured;
}

std::string ShareCaption(const char* key) {
    auto* tables = TableManager::Instance();
    return tables ? tables->GetCaption(key) : std::string(key);
}

std::string ReplaceAll(std::string text, const std::string& token, const std::string& value) {
    for (std::size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}
}  // namespace

std::optional<std::filesystem::path> CaptureScreenShotStatic::SharedImagePath() {
    std::string error;
    const auto folder = platform::CacheFolder(&error);
    if (!folder) {
        Debug::LogWarning("screenshot: no cache folder: " + error);
        return std::nullopt;
    }
    return *folder / kFileName;
}

namespace {
// The frame just drawn, kept as the shared picture. Out of the routine's
// body: clang 14 cannot lay out this much control flow inside a coroutine
// under the sanitizers.
void KeepDrawnFrame() {
    Captured().reset();
    if (!ScreenCapture::HasGrabber()) {
        Debug::Log("screenshot: nothing is drawn in this run; no picture kept");
        return;
    }
    std::string png, error;
    if (!ScreenCapture::Grab(png, error)) {
        Debug::LogWarning("screenshot: the frame could not be read: " + error);
    } else if (const auto path = CaptureScreenShotStatic::SharedImagePath()) {
        if (platform::WriteFileAtomically(*path, png, &error)) {
            Captured() = *path;
            Debug::Log("screenshot: kept as " + path->string());
        } else {
            Debug::LogWarning("screenshot: " + error);
        }
    }
}
}  // namespace

namespace {
// clang 14 cannot build a free or static coroutine under the sanitizers'
// coverage ("cannot represent a difference across sections"); a member one
// it can. The routine touches no member, so the object may go at once.
struct CaptureRun {
    engine::Routine Run(std::function<void()> callback);
};

engine::Routine CaptureRun::Run(std::function<void()> callback) {
    // Everything of this frame drawn first.
    co_await engine::EndOfFrame{};
    KeepDrawnFrame();
    co_await engine::NextFrame{};
    if (callback) callback();
}
}  // namespace

engine::Routine CaptureScreenShotStatic::Capture(std::function<void()> callback) {
    return CaptureRun{}.Run(std::move(callback));
}

std::string CaptureScreenShotStatic::ShareText(int score) {
    return ReplaceAll(ShareCaption(kShareText), "{0}", UI_Main::WithThousands(score)) + " " +
           Links::Addresses().store;
}

std::string CaptureScreenShotStatic::Shown(const std::filesystem::path& folder) {
    const std::string text = folder.string();
    if (const auto home = platform::HomeFolder()) {
        std::string h = home->string();
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        if (text == h) return "~";
        if (text.size() > h.size() && text.compare(0, h.size(), h) == 0 && text[h.size()] == '/')
            return "~" + text.substr(h.size());
    }
    return text;
}

void CaptureScreenShotStatic::SendScrenShot() {
    const int score = DataManager::GetData().commonInfo.GetLastScore();
    // Without a picture of this run the share sheet still takes the text and
    // reports the picture missing.
    const std::filesystem::path picture = Captured().value_or(std::filesystem::path());
    const ShareSheet::Result shared =
        ShareSheet::Share(picture, ShareText(score), score, QXUtil::GetTime());
    if (shared.picture)
        QXUtil::Send<GameEventType::ShowAlertMessage>(
            ReplaceAll(ShareCaption(kSavedIn), "{0}", Shown(shared.picture->parent_path())));
    else
        QXUtil::Send<GameEventType::ShowAlertMessage>(ShareCaption(kNotSaved));
}

}  // namespace glumhop
