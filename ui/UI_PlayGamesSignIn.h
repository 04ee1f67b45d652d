#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "ui/UIMaster.h"

namespace glumhop {

// The desktop play-games service's sign-in: the player's name, offered from
// the system's user name. Return (or the sign-in button) signs in with the
// typed name, Escape (or "not now") declines. It answers once and goes away.
class UI_PlayGamesSignIn : public UIMaster {
public:
    UI_PlayGamesSignIn() : UIMaster("UI_PlayGamesSignIn") {}

    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> hintLabel;
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Label> signInLabel;
    engine::Ref<engine::Label> notNowLabel;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Begin(const std::string& suggestedName,
               std::function<void(std::optional<std::string>)> done);
    void OnClickButton_SignIn();
    void OnClickButton_NotNow();

    const std::string& Name() const { return name_; }
    // Adds typed text, keeping the name within its length.
    void Type(const std::string& text);
    // Removes the last character.
    void Erase();

private:
    void ShowName();
    void Finish(std::optional<std::string> result);

    std::string name_;
    bool answered_ = false;
    std::function<void(std::optional<std::string>)> done_;
};

}  // namespace glumhop
