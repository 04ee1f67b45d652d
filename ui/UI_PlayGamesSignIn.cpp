/*
 * Asks for a player name and answers once through the callback given to Begin: the name on
 * sign-in, nullopt on refusal or when the dialog is destroyed first. Typed and suggested text goes
 * through CleanName into name_, and ShowName redraws it after each change. Finish and OnDestroy
 * share answered_, which keeps the answer single.
 */
#include "ui/UI_PlayGamesSignIn.h"

#include "core/KeyBindings.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "services/LocalPlayGames.h"
#include "ui/ScreenText.h"

namespace glumhop {

namespace {
using screen::Caption;
}  // namespace

void UI_PlayGamesSignIn::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
    if (titleLabel) QXUtil::SetText(titleLabel, Caption("pgs_0001"));
    if (hintLabel) QXUtil::SetText(hintLabel, Caption("pgs_0002"));
    if (signInLabel) QXUtil::SetText(signInLabel, Caption("pgs_0003"));
    if (notNowLabel) QXUtil::SetText(notNowLabel, Caption("pgs_0004"));
}

void UI_PlayGamesSignIn::Begin(const std::string& suggestedName,
                               std::function<void(std::optional<std::string>)> done) {
    name_ = LocalPlayGames::CleanName(suggestedName);
    done_ = std::move(done);
    ShowName();
}

void UI_PlayGamesSignIn::Type(const std::string& text) {
    // The joined name is cleaned, not just the new text, so CleanName's rules hold for the whole
    // of it.
    name_ = LocalPlayGames::CleanName(name_ + text);
    ShowName();
}

void UI_PlayGamesSignIn::Erase() {
    if (name_.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so a whole character goes: "aé" is 61 C3
    // A9, cut moves from 2 to 1, and "a" is left. Cutting one byte would leave a broken character.
    std::size_t cut = name_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(name_[cut]) & 0xC0) == 0x80) --cut;
    name_.erase(cut);
    ShowName();
}

void UI_PlayGamesSignIn::ShowName() {
    // A caret shows where typing goes.
    if (nameLabel) QXUtil::SetText(nameLabel, name_ + "|");
}

void UI_PlayGamesSignIn::Update() {
    if (answered_) return;
    const engine::Input& input = GetHost()->GetInput();
    // Text is taken before keys, so letters arriving in the same frame as Return are part of the
    // name.
    if (!input.Text().empty()) Type(input.Text());
    // Return signs in and Backspace erases, as in any text field; the
    // player's back keys answer "not now", except those that type (a
    // letter bound to back still goes into the name).
    const KeyBindings& bindings = KeyBindings::Current();
    for (engine::Key key : input.Keys()) {
        if (key == engine::Key::Backspace) {
            Erase();
        } else if (key == engine::Key::Return) {
            OnClickButton_SignIn();
            return;
        } else if (bindings.Is(InputAction::Back, key) && !KeyBindings::TypesText(key)) {
            OnClickButton_NotNow();
            return;
        }
    }
}

void UI_PlayGamesSignIn::OnClickButton_SignIn() {
    // A name that cleans to nothing keeps the dialog open and changes the hint.
    if (LocalPlayGames::CleanName(name_).empty()) {
        if (hintLabel) QXUtil::SetText(hintLabel, Caption("pgs_0005"));
        return;
    }
    Finish(name_);
}

void UI_PlayGamesSignIn::OnClickButton_NotNow() {
    Finish(std::nullopt);
}

void UI_PlayGamesSignIn::Finish(std::optional<std::string> result) {
    if (answered_) return;
    // Set before Destroy, so that OnDestroy does not send a second answer.
    answered_ = true;
    auto done = std::move(done_);
    done_ = nullptr;
    GetNode()->Destroy();
    // Called last and from a local, so no member is touched after the callback runs.
    if (done) done(std::move(result));
}

// Taken away with its scene, the dialog counts as "not now".
void UI_PlayGamesSignIn::OnDestroy() {
    if (answered_) return;
    answered_ = true;
    if (auto done = std::move(done_)) done(std::nullopt);
}

}  // namespace glumhop
