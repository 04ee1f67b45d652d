#pragma once

#include "core/EnumNames.h"

namespace glumhop {

// The languages the caption table has a column for.
enum class CaptionLanguage { English, French, Korean, Portuguese, Spanish };

template <>
struct EnumTable<CaptionLanguage> {
    static constexpr EnumEntry<CaptionLanguage> entries[] = {
        {CaptionLanguage::English, "English"}, {CaptionLanguage::French, "French"},
        {CaptionLanguage::Korean, "Korean"},   {CaptionLanguage::Portuguese, "Portuguese"},
        {CaptionLanguage::Spanish, "Spanish"},
    };
};

}  // namespace glumhop
