/*
 * Builds the quit dialog: a sliced panel, a question and two buttons that call the component on
 * the root. Build lays out the panel and the question; AddButton makes a button's box and label,
 * stores the label in the dialog's field and returns the node, to which Build then attaches the
 * click handler. No text is set here, so the dialog has to fill the labels through those fields.
 */
#include "templates/UI_GameQuitTemplate.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "templates/TemplateKit.h"
#include "ui/UI_GameQuit.h"

namespace glumhop {

namespace {
using kit::kInk;

engine::Label* AddLabel(engine::Node& parent, const char* name, float w, float h, int size) {
    auto* label = parent.AddChild(name)->AddComponent<engine::Label>();
    label->width = w;
    label->height = h;
    label->fontSize = size;
    label->depth = 3;
    return label;
}

// Writes the new label into the Ref passed in, so the caller chooses which dialog field to fill.
engine::Node* AddButton(engine::Node& parent, const char* name, const char* sprite, float x,
                        engine::Ref<engine::Label>& label) {
    engine::Node* node = parent.AddChild(name);
    node->SetLocalPosition({x, -110.0f, 0.0f});
    auto* box = node->AddComponent<engine::Sprite>();
    box->atlasName = "Common";
    box->spriteName = sprite;
    box->type = engine::Sprite::Type::Sliced;
    box->width = 240.0f;
    box->height = 96.0f;
    box->depth = 2;
    node->AddComponent<engine::Button>();
    engine::Label* text = AddLabel(*node, "Label", 200.0f, 60.0f, 36);
    text->effect = engine::Label::Effect::Outline;
    text->effectColor = kInk;
    label = text;
    return node;
}
}  // namespace

void UI_GameQuitTemplate::Build(engine::Node& root) {
    auto* dialog = root.AddComponent<UI_GameQuit>();
    auto* frame = root.AddChild("Frame")->AddComponent<engine::Sprite>();
    frame->atlasName = "Common";
    frame->spriteName = "frame_panel";
    frame->type = engine::Sprite::Type::Sliced;
    frame->width = 600.0f;
    frame->height = 380.0f;
    frame->depth = 1;
    engine::Label* desc = AddLabel(root, "DescLabel", 520.0f, 160.0f, 40);
    desc->GetNode()->SetLocalPosition({0.0f, 60.0f, 0.0f});
    desc->color = kInk;
    dialog->descLabel = desc;
    // At 240 wide, buttons centred at -130 and 130 leave a gap of 20 between them.
    AddButton(root, "QuitButton", "button_orange", -130.0f, dialog->quitLabel)
        ->GetComponent<engine::Button>()
        ->AddOnClick([dialog] { dialog->OnClickButton_Quit(); });
    AddButton(root, "CloseButton", "button_grey", 130.0f, dialog->closeLabel)
        ->GetComponent<engine::Button>()
        ->AddOnClick([dialog] { dialog->OnClickButton_Close(); });
    // The close button comes first here though it was built second; the names must match those
    // given to AddButton.
    dialog->AppendFocusOrder({"CloseButton", "QuitButton"});
}

}  // namespace glumhop
