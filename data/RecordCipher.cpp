/*
 * Encrypts and decrypts record text under a password, leaving hashing, AES and Base64 to OpenSSL.
 * Encryption goes from UTF-8 to UTF-16LE bytes, through AES, to Base64; decryption takes the same
 * steps backwards and gives up at the first one that fails. Both directions derive the key and IV
 * afresh from the password alone, so equal text and password give equal output. Derivation, byte
 * order and padding together form the stored format: changing one of them makes existing records
 * unreadable.
 */
#include "data/RecordCipher.h"

#include <openssl/evp.h>

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace glumhop {
namespace {

using Bytes = std::vector<unsigned char>;
using Sha1 = std::array<unsigned char, 20>;

constexpr int kIterations = 100;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 16;

Bytes ToBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

Sha1 Hash(const Bytes& data) {
    Sha1 out{};
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_sha1(), nullptr);
    return out;
}

struct KeyAndIv {
    std::array<unsigned char, kKeySize> key{};
    std::array<unsigned char, kIvSize> iv{};
};

// PBKDF1 gives at most one hash of output; the original writer extended it
// by hashing a decimal counter in front of the base, and its second request
// (the IV) restarted inside the first block. Reproduced byte for byte, or old
// records could not be read.
KeyAndIv DeriveKeyAndIv(const std::string& password, std::size_t utf16Length) {
    Bytes seed = ToBytes(password);
    // The count is in UTF-16 units, not bytes: a euro sign alone is three UTF-8 bytes but one
    // unit, so its salt is "1".
    const std::string salt = std::to_string(utf16Length);
    seed.insert(seed.end(), salt.begin(), salt.end());
    Sha1 base = Hash(seed);
    // The seed's hash and these 98 rounds make 99; block() applies the hundredth, which is why the
    // bound is one short of kIterations.
    for (int i = 1; i < kIterations - 1; ++i) base = Hash(Bytes(base.begin(), base.end()));

    // Block 0 hashes the bare base; a later block hashes its number's digits first, so block(1)
    // covers "1" and the 20 base bytes, 21 in all.
    auto block = [&base](int k) {
        Bytes in;
        if (k > 0) in = ToBytes(std::to_string(k));
        in.insert(in.end(), base.begin(), base.end());
        return Hash(in);
    };
    const Sha1 b0 = block(0);
    const Sha1 b1 = block(1);
    const Sha1 b2 = block(2);

    KeyAndIv out;
    // The 32 key bytes are all 20 of b0 followed by the first 12 of b1.
    std::copy(b0.begin(), b0.end(), out.key.begin());
    std::copy(b1.begin(), b1.begin() + 12, out.key.begin() + 20);
    // The 16 IV bytes are b0[8..15], which are also part of the key, and then b2[0..7].
    std::copy(b0.begin() + 8, b0.begin() + 16, out.iv.begin());
    std::copy(b2.begin(), b2.begin() + 8, out.iv.begin() + 8);
    return out;
}

// Lets unique_ptr release the context on each early return.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<Bytes> Aes(const Bytes& in, const KeyAndIv& k, bool encrypt) {
    // OpenSSL takes the length as an int; the margin keeps the length with its padding block
    // within range too.
    if (in.size() > static_cast<std::size_t>(INT_MAX) - 32) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data(),
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes when encrypting: 16 bytes of text become 32, and empty text still
    // becomes one block of 16.
    Bytes out(in.size() + 16);
    int len = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len, in.data(), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    int tail = 0;
    // When decrypting, this step checks the padding and that the input was whole blocks, so a
    // wrong key or a cut text usually fails here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(len) + static_cast<std::size_t>(tail));
    return out;
}

std::string Base64Encode(const Bytes& in) {
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte, but does not count it in
    // its result: 16 bytes need 24 characters, so 25 are allotted and the resize drops the last.
    std::string out(4 * ((in.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), in.data(),
                                  static_cast<int>(in.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Standard alphabet with padding, nothing else: EVP_DecodeBlock alone would
// skip whitespace and count padding as data.
std::optional<Bytes> Base64Decode(const std::string& in) {
    if (in.empty() || in.size() % 4 != 0 || in.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    // Only the last two characters may be padding; a '=' further forward fails the alphabet check
    // in the loop below.
    std::size_t pad = 0;
    if (in[in.size() - 1] == '=') ++pad;
    if (in[in.size() - 2] == '=') ++pad;
    // One '=' in the second-last place means that the last character is data, as in "AB=C".
    if (pad == 1 && in[in.size() - 2] == '=') return std::nullopt;
    for (std::size_t i = 0; i < in.size() - pad; ++i)
        if (!IsBase64Char(in[i])) return std::nullopt;
    Bytes out(in.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(in.data()),
                                  static_cast<int>(in.size()));
    // The decoder turns padding into zero bytes and counts them: 24 characters ending in "==" give
    // 18 bytes, and the resize below leaves the real 16.
    if (n < 0 || static_cast<std::size_t>(n) != out.size()) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

}  // namespace

std::optional<std::u16string> RecordCipher::Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 has bytes, so the string does not grow past this.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0;
        std::size_t extra = 0;
        // Smallest code point that may use this sequence length. The bytes C0 80 decode to 0,
        // which is below 0x80, and are refused as overlong.
        std::uint32_t min = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1Fu;
            extra = 1;
            min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0Fu;
            extra = 2;
            min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07u;
            extra = 3;
            min = 0x10000;
        } else {
            // A continuation byte in lead position, or a lead of F8 and above, starts no valid
            // sequence.
            return std::nullopt;
        }
        // The text must still hold the lead byte and all its continuation bytes, or the loop below
        // would read past the end.
        if (text.size() - i <= extra) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction into two halves of ten: U+1F600 leaves
            // 0xF600, which gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return out;
}

std::optional<std::string> RecordCipher::Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t cp = text[i];
        // A low surrogate is consumed together with its high one below, so meeting one here means
        // it has no partner.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return std::nullopt;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= text.size()) return std::nullopt;
            const std::uint32_t lo = text[i + 1];
            if (lo < 0xDC00 || lo > 0xDFFF) return std::nullopt;
            // Reverses the split in Utf8ToUtf16: D83D and DE00 give 0x10000 + 0xF400 + 0x200,
            // which is U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string RecordCipher::EncryptString(const std::string& InputText, const std::string& Password) {
    const auto text = Utf8ToUtf16(InputText);
    const auto pw = Utf8ToUtf16(Password);
    if (!text || !pw) return {};
    Bytes plain;
    plain.reserve(text->size() * 2);
    for (char16_t u : *text) {
        // Low byte first, whatever the machine's own byte order: 'A' becomes 41 00.
        plain.push_back(static_cast<unsigned char>(u & 0xFF));
        plain.push_back(static_cast<unsigned char>(u >> 8));
    }
    const auto cipher = Aes(plain, DeriveKeyAndIv(Password, pw->size()), true);
    return cipher ? Base64Encode(*cipher) : std::string{};
}

std::optional<std::string> RecordCipher::DecryptString(const std::string& InputText,
                                                       const std::string& Password) {
    const auto pw = Utf8ToUtf16(Password);
    if (!pw) return std::nullopt;
    const auto cipher = Base64Decode(InputText);
    if (!cipher) return std::nullopt;
    const auto plain = Aes(*cipher, DeriveKeyAndIv(Password, pw->size()), false);
    // UTF-16 text has two bytes to a unit, so an odd length cannot come from EncryptString.
    if (!plain || plain->size() % 2 != 0) return std::nullopt;
    std::u16string units(plain->size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>((*plain)[2 * i] | ((*plain)[2 * i + 1] << 8));
    return Utf16ToUtf8(units);
}

}  // namespace glumhop
