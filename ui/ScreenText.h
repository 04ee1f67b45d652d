#pragma once

#include <string>
#include <string_view>

#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"

// The screens' captions: looked up in the player's language and set through
// the one text path, so every label is fitted to its box and follows the
// text size.
namespace glumhop::screen {

// The caption of `key`, or the key itself before the tables are loaded.
inline std::string Caption(std::string_view key) {
    const TableManager* tables = TableManager::Instance();
    return tables ? tables->GetCaption(std::string(key)) : std::string(key);
}

inline void SetText(engine::Label* label, const std::string& text) {
    if (label) QXUtil::SetText(label, text);
}

inline void SetCaption(const engine::Ref<engine::Label>& label, std::string_view key) {
    if (label) QXUtil::SetText(label.Get(), Caption(key));
}

}  // namespace glumhop::screen
