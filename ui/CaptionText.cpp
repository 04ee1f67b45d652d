/*
 * Looks up the caption anew on each enable, so a later change of key waits for the next one.
 */
#include "ui/CaptionText.h"

#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/ui/Label.h"

namespace glumhop {

void CaptionText::OnEnable() {
    if (auto* label = GetComponent<engine::Label>())
        QXUtil::SetText(label, TableManager::Instance()->GetCaption(key));
}

}  // namespace glumhop
