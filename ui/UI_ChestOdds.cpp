/*
 * Sets its captions at each enabling and closes by sending Close_UI, leaving the actual closing to
 * whoever handles that event.
 */
#include "ui/UI_ChestOdds.h"

#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "ui/ScreenText.h"

namespace glumhop {

namespace {
using screen::SetCaption;
}  // namespace

void UI_ChestOdds::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
}

void UI_ChestOdds::OnEnable() {
    // Done here and not in Awake, so a reopened screen sets its captions again.
    SetCaption(titleLabel, "lobby_0012");
    SetCaption(headLabel, "lobby_0013");
    SetCaption(contentLabel, "lobby_0014");
}


void UI_ChestOdds::OnClickButton_Close() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_ChestOdds);
}

}  // namespace glumhop
