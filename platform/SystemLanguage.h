#pragma once

#include <cstdlib>
#include <functional>
#include <string_view>

namespace platform {

enum class SystemLanguage {
    English,
    French,
    Korean,
    Portuguese,
    Spanish,
    German,
    Japanese,
    Chinese,
    Italian,
    Russian,
    Unknown,
};

// The language of the first non-empty of LC_ALL, LC_MESSAGES and LANG (the POSIX order), read
// from locale names such as "fr_FR.UTF-8", "pt_BR.utf8", "de_DE@euro" or "es". "C", "POSIX",
// unparsable names and languages the game does not know give Unknown; the caller picks the
// fallback. `getenvFn` is there so tests can supply their own environment.
SystemLanguage DetectSystemLanguage(
    const std::function<const char*(const char*)>& getenvFn = ::getenv);

// The enumerator's name, e.g. "Portuguese".
std::string_view ToString(SystemLanguage language);

}  // namespace platform
