/*
 * Carries a saved-game request to a screen that is opened by an event, and the player's choice
 * back through the request's callback. Present parks the request in a static slot and sends
 * View_UI; OnEnable moves it into request_, and the emptied slot tells Present that the screen
 * opened. This needs the event to be handled before Send returns. Choosing and closing both end in
 * Answer, which gives the request up, so it is answered only once.
 */
#include "ui/UI_Cloud.h"

#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/ScreenText.h"
#include "ui/UI_PlayGamesBoard.h"

namespace glumhop {

namespace {
std::optional<SavedGameSelectionRequest>& Pending() {
    static std::optional<SavedGameSelectionRequest> pending;
    return pending;
}

using screen::Caption;

void Set(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (label) QXUtil::SetText(label, text);
}
}  // namespace

bool UI_Cloud::Present(SavedGameSelectionRequest request) {
    if (Pending()) return false;
    Pending() = std::move(request);
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Cloud);
    // The screen manager did not open it (no screen, or not in the lobby).
    if (Pending()) {
        Pending().reset();
        return false;
    }
    return true;
}

void UI_Cloud::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
}

void UI_Cloud::OnEnable() {
    if (Pending()) {
        request_ = std::move(Pending());
        // Moving out of an optional leaves it engaged. Without this reset Present would still see
        // a request and report failure.
        Pending().reset();
    }
    Fill();
}

void UI_Cloud::Fill() {
    Set(emptyLabel, Caption("pgs_0032"));
    Set(deleteLabel, Caption("pgs_0031"));
    Set(newLabel, Caption("pgs_0030"));
    Set(backLabel, Caption("btn_0002"));
    Set(folderLabel, request_ ? request_->folder : std::string());
    // Also guards the reads of request_ below: when this is true, the request exists and has at
    // least one game.
    const bool any = request_ && !request_->games.empty();
    Set(titleLabel, request_ ? request_->title : std::string());
    if (gameRow) gameRow->SetActive(any);
    if (emptyLabel) emptyLabel->GetNode()->SetActive(!any);
    if (any) {
        const SavedGameMetadata& g = request_->games.front();
        Set(gameNameLabel, g.filename);
        // A time of 0 leaves the date blank instead of being formatted as one.
        Set(gameDateLabel, g.lastModifiedUnix ? UI_PlayGamesBoard::DateOf(g.lastModifiedUnix) : "");
    }
    if (deleteButton) deleteButton->SetActive(any && request_->allowDelete);
    if (newButton) newButton->SetActive(request_ && request_->allowCreate);
}

void UI_Cloud::Answer(SelectUIStatus status, const SavedGameMetadata& game) {
    if (!request_) return;
    // The callback is taken out and the request cleared before the call, so a closing set off by
    // the callback finds nothing left to answer.
    auto done = std::move(request_->done);
    request_.reset();
    if (done) done(status, game);
}

// Closed by the back key (the screen manager) or any other way: "closed".
void UI_Cloud::OnDisable() {
    Answer(SelectUIStatus::UserClosedUI, SavedGameMetadata{});
}

void UI_Cloud::OnClickButton_Game() {
    if (!request_ || request_->games.empty()) return;
    // A copy, because the listed game belongs to request_, which Answer clears before it calls
    // back.
    const SavedGameMetadata game = request_->games.front();
    // Answered before closing: OnDisable would otherwise report the choice as UserClosedUI.
    Answer(SelectUIStatus::SavedGameSelected, game);
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Cloud);
}

void UI_Cloud::OnClickButton_New() {
    if (!request_ || !request_->allowCreate) return;
    // A new game has the same status as a chosen one, but comes with default metadata.
    Answer(SelectUIStatus::SavedGameSelected, SavedGameMetadata{});
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Cloud);
}

void UI_Cloud::OnClickButton_Delete() {
    if (!request_ || request_->games.empty() || !request_->allowDelete) return;
    // The entry leaves the list only when remove reports success. The request stays open, and Fill
    // then shows the next game or the empty text.
    if (request_->remove && request_->remove(request_->games.front().filename))
        request_->games.erase(request_->games.begin());
    Fill();
}

void UI_Cloud::OnClickButton_Back() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Cloud);
}

}  // namespace glumhop
