/*
 * Turns the locale settings in the environment into one of the listed languages.
 * DetectSystemLanguage picks the variable that decides, ParseLocaleName cuts its value down to a
 * lower-case code, and kCodes maps that code to the enum. No state is kept between calls.
 */
#include "platform/SystemLanguage.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace platform {
namespace {

// Codes must be lower-case, since ParseLocaleName lowers its input before comparing. A new
// language also needs the array size raised.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 10> kCodes{{
    {"en", SystemLanguage::English},
    {"fr", SystemLanguage::French},
    {"ko", SystemLanguage::Korean},
    {"pt", SystemLanguage::Portuguese},
    {"es", SystemLanguage::Spanish},
    {"de", SystemLanguage::German},
    {"ja", SystemLanguage::Japanese},
    {"zh", SystemLanguage::Chinese},
    {"it", SystemLanguage::Italian},
    {"ru", SystemLanguage::Russian},
}};

// language[_territory][.codeset][@modifier]; '-' also accepted for BCP 47 style names ("pt-BR").
SystemLanguage ParseLocaleName(std::string_view name) {
    // "pt_BR.utf8" is cut to "pt"; in a plain "es" nothing is found, and substr with npos takes it
    // whole.
    const std::string_view code = name.substr(0, name.find_first_of("_.@-"));
    // ISO 639 codes are two or three letters; this also rules out "C" and "POSIX".
    if (code.size() < 2 || code.size() > 3) return SystemLanguage::Unknown;
    // Explicit ASCII ranges, unlike tolower(), do not depend on the current C locale.
    std::string lower;
    for (const char c : code) {
        if (c >= 'A' && c <= 'Z') {
            lower += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            lower += c;
        } else {
            return SystemLanguage::Unknown;
        }
    }
    for (const auto& [known, language] : kCodes) {
        if (lower == known) return language;
    }
    // Three-letter codes such as "fil" pass the length check but match no entry.
    return SystemLanguage::Unknown;
}

}  // namespace

SystemLanguage DetectSystemLanguage(const std::function<const char*(const char*)>& getenvFn) {
    // Calling an empty std::function would throw.
    if (!getenvFn) return SystemLanguage::Unknown;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenvFn(variable);
        // The first set variable decides, even when it names a locale we do not know.
        if (value != nullptr && value[0] != '\0') return ParseLocaleName(value);
    }
    return SystemLanguage::Unknown;
}

std::string_view ToString(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Unknown:
            return "Unknown";
    }
    // Reached only by a value that is no enumerator, such as a cast integer.
    return "Unknown";
}

}  // namespace platform
