#pragma once

#include <optional>

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "services/LocalPlayGames.h"
#include "ui/UIMaster.h"

namespace glumhop {

// The saved-game selection of the desktop play-games service: its title
// ("<name>'s saves" or "'s loads"), the listed saved game with its date, a
// delete button, and a button for a new saved game when creating is allowed.
// Choosing answers "selected"; the back button, the back key or any other
// way of closing it answers "closed". Opened through the screen manager.
class UI_Cloud : public UIMaster {
public:
    UI_Cloud() : UIMaster("UI_Cloud") {}

    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> emptyLabel;
    engine::Ref<engine::Label> folderLabel;
    engine::Node* gameRow = nullptr;
    engine::Ref<engine::Label> gameNameLabel;
    engine::Ref<engine::Label> gameDateLabel;
    engine::Node* deleteButton = nullptr;
    engine::Ref<engine::Label> deleteLabel;
    engine::Node* newButton = nullptr;
    engine::Ref<engine::Label> newLabel;
    engine::Ref<engine::Label> backLabel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickButton_Game();
    void OnClickButton_Delete();
    void OnClickButton_New();
    void OnClickButton_Back();

    // The presenter of the service: keeps the request and asks the screen
    // manager to open the screen. False when a selection is already open.
    static bool Present(SavedGameSelectionRequest request);

private:
    void Fill();
    void Answer(SelectUIStatus status, const SavedGameMetadata& game);

    std::optional<SavedGameSelectionRequest> request_;
};

}  // namespace glumhop
