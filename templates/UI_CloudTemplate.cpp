/*
 * Builds the saved-game window: one row for the game, buttons to delete, create and go back, and
 * the labels that UI_Cloud fills. The component on the root receives each click and keeps pointers
 * to the parts.
 */
#include "templates/UI_CloudTemplate.h"

#include "gameplay/PlayField.h"
#include "templates/PlayGamesWidgets.h"
#include "ui/UI_Cloud.h"

namespace glumhop {

void UI_CloudTemplate::Build(engine::Node& root) {
    using namespace pgw;
    using Align = engine::Label::Alignment;
    auto* s = root.AddComponent<UI_Cloud>();
    engine::Node* w = Window(root, 640.0f, 720.0f);
    AddSprite(*Child(*w, "Icon", 0.0f, 280.0f), "Common", "icon_cloud", 90.0f, 90.0f, 3);
    s->titleLabel = AddLabel(*w, "TitleLabel", 0.0f, 200.0f, 560.0f, 64.0f, 44, false);

    // The one listed saved game: a button of its own.
    engine::Node* row = Child(*w, "GameRow", 0.0f, 70.0f);
    AddSprite(*row, "PlayGames", "row", 560.0f, 130.0f, 2, true);
    // Made by hand because AddButton gives a single centred caption, while this row holds a
    // picture and two left-aligned labels.
    auto* pick = row->AddComponent<engine::Button>();
    pick->AddOnClick([s] { s->OnClickButton_Game(); });
    AddSprite(*Child(*row, "File", -220.0f, 0.0f), "PlayGames", "save_file", 90.0f, 90.0f, 3);
    s->gameNameLabel =
        AddLabel(*row, "NameLabel", 30.0f, 22.0f, 380.0f, 50.0f, 34, false, Align::Left);
    s->gameDateLabel =
        AddLabel(*row, "DateLabel", 30.0f, -26.0f, 380.0f, 40.0f, 28, false, Align::Left);
    s->gameRow = row;
    // Has the same centre as the row, so the two would overlap if shown together.
    s->emptyLabel = AddLabel(*w, "EmptyLabel", 0.0f, 70.0f, 540.0f, 90.0f, 32, false);

    engine::Button* del = AddButton(*w, "DeleteButton", "button_grey", -140.0f, -80.0f, 250.0f,
                                    90.0f, s->deleteLabel, [s] { s->OnClickButton_Delete(); });
    // Kept as a node besides its caption, as are the row and the new button.
    s->deleteButton = del->GetNode();
    engine::Button* create = AddButton(*w, "NewButton", "button_green", 140.0f, -80.0f, 250.0f,
                                       90.0f, s->newLabel, [s] { s->OnClickButton_New(); });
    s->newButton = create->GetNode();
    s->folderLabel = AddLabel(*w, "FolderLabel", 0.0f, -175.0f, 560.0f, 44.0f, 22, false);
    engine::Button* back = AddButton(*w, "BackButton", "button_orange", 0.0f, -270.0f, 260.0f,
                                     90.0f, s->backLabel, [s] { s->OnClickButton_Back(); });
    // The row comes first, then New before Delete, although Delete stands to the left of it.
    s->focusOrder = {pick, create, del, back};
    // Needs the finished tree, as nodes added later would not get the layer.
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
