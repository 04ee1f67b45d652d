#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glumhop {

// The cipher of the older encrypted form of the stored record. Kept so that
// records written by earlier versions of the game still load; the game never
// writes this form any more.
//
// Salt: the decimal digits of the password's length in UTF-16 code units.
// Key and IV: PBKDF1-SHA1 over the password's UTF-8 bytes and that salt, 100
// iterations, extended past one hash the way the original writer did it.
// AES-256-CBC with PKCS#7 over the UTF-16LE bytes of the text, then Base64.
class RecordCipher {
public:
    // Base64 text of the encrypted input. Empty when the input or the
    // password is not valid UTF-8 (nothing sensible can be encrypted then).
    static std::string EncryptString(const std::string& InputText, const std::string& Password);

    // The plain text, or nullopt for anything that is not a text encrypted
    // with this password: bad Base64, bad padding, a wrong key, or bytes that
    // do not decode as UTF-16LE. Never throws.
    static std::optional<std::string> DecryptString(const std::string& InputText,
                                                    const std::string& Password);

    // Strict conversions: unpaired surrogates, overlong forms and stray
    // continuation bytes give nullopt rather than replacement characters.
    static std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
    static std::optional<std::string> Utf16ToUtf8(std::u16string_view text);
};

}  // namespace glumhop
