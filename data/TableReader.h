#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/AssetFileListContext.h"
#include "data/TableContext_Caption.h"
#include "data/TableContext_Data.h"
#include "data/TableContext_Sound.h"

namespace glumhop {

// The outcome of reading one table document: the records, or the reason the
// whole document was refused ("DT_QF_Datas_xlsx: foothold_list[3].rarity:
// expected an integer").
template <class T>
struct TableReadResult {
    std::optional<T> value;
    std::string error;

    explicit operator bool() const { return value.has_value(); }
};

// Reads and writes the table documents with plain settings: members are
// matched by name, unknown members are ignored, a missing member keeps the
// field's default and a missing list is empty. An enumeration accepts its
// integer value or its value name. An integer may be written as a whole
// number with a fraction part (1.0), as spreadsheets export it. Any member
// of the wrong type, a row that is not an object or a list that is not an
// array refuses the whole document.
class TableReader {
public:
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxDepth = 64;

    // Names used in error texts.
    static constexpr std::string_view kDataDocument = "DT_QF_Datas_xlsx";
    static constexpr std::string_view kSoundDocument = "DT_QF_Sound_xlsx";
    static constexpr std::string_view kCaptionDocument = "DT_QF_Caption_xlsx";
    static constexpr std::string_view kAssetFileListDocument = "AssetFileList";

    static TableReadResult<TableContext_Data> ReadData(std::string_view text);
    static TableReadResult<TableContext_Sound> ReadSound(std::string_view text);
    static TableReadResult<TableContext_Caption> ReadCaption(std::string_view text);
    static TableReadResult<AssetFileListContext> ReadAssetFileList(std::string_view text);

    // A constant's text (`const_value`) as the game and the validator both
    // read it: the whole text one decimal number in the type's range, a float
    // in fixed notation; nullopt for anything else.
    static std::optional<int> ReadIntConstant(std::string_view text);
    static std::optional<float> ReadFloatConstant(std::string_view text);

    // Documents the readers accept, members in schema order; enumerations are
    // written by name when the value has one.
    static std::string ToJson(const TableContext_Data& table);
    static std::string ToJson(const TableContext_Sound& table);
    static std::string ToJson(const TableContext_Caption& table);
    static std::string ToJson(const AssetFileListContext& list);
};

}  // namespace glumhop
