/*
 * Tests the record cipher against recorded results, by round trips and with input it has to
 * refuse. Decryption reports failure as nullopt and encryption as an empty string, so the tests
 * check for each. The conversions between UTF-8 and UTF-16 are tested directly too, as malformed
 * text must be stopped there.
 */
#include "data/RecordCipher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace glumhop {
namespace {

struct FixtureCase {
    std::string password, plaintext, ciphertext;
};

// A missing file gives an empty text, which the JSON parser rejects with an exception, so the test
// fails and does not run on zero cases.
std::vector<FixtureCase> LoadFixture() {
    std::ifstream in(std::string(GLUMHOP_SOURCE_DIR) +
                     "/tests/data/fixtures/cipher_fixture.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<FixtureCase> out;
    for (const auto& c : nlohmann::json::parse(ss.str()))
        out.push_back({c.at("password").get<std::string>(), c.at("plaintext").get<std::string>(),
                       c.at("ciphertext").get<std::string>()});
    return out;
}

TEST(StoreCipher, MatchesIndependentFixtureBothWays) {
    const auto cases = LoadFixture();
    // Without a minimum the loop below could pass by having nothing to compare.
    ASSERT_GE(cases.size(), 4u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        // Comparing the exact ciphertext works only because the same text and password give the
        // same result each time. A random element in the encryption would break this, and records
        // already stored must stay readable.
        EXPECT_EQ(RecordCipher::EncryptString(c.plaintext, c.password), c.ciphertext);
        EXPECT_EQ(RecordCipher::DecryptString(c.ciphertext, c.password), c.plaintext);
    }
}

TEST(StoreCipher, RoundTripsNonAsciiText) {
    // Mixes Hangul, accents, characters beyond U+FFFF and a combining mark, so each length of
    // UTF-8 sequence occurs.
    const std::string text = "코인 1,000개 — ¡Sí! 🐸𝄞 \u00e9\u0301";
    const std::string pw = "f00dfacecafebabe0123456789abcdef";
    const std::string enc = RecordCipher::EncryptString(text, pw);
    ASSERT_FALSE(enc.empty());
    EXPECT_EQ(RecordCipher::DecryptString(enc, pw), text);
}

TEST(StoreCipher, UnreadableInputGivesNullopt) {
    const std::string pw = "3f9a0c51d2e84b7690aa1c2e5d7f4b63";
    const std::string good = RecordCipher::EncryptString("{\"a\":1}", pw);
    std::string flippedLastBlock = good;
    // Swaps one character near the end for a different letter, keeping the length, so only the
    // content of the last block is damaged.
    flippedLastBlock[flippedLastBlock.size() - 4] =
        flippedLastBlock[flippedLastBlock.size() - 4] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string input, password;
    } cases[] = {
        {"wrong password", good, "3f554ead41019d7419bd3ccd4b550730"},
        {"plain JSON", "{\"commonInfo\":{}}", pw},
        {"empty", "", pw},
        {"missing padding", good.substr(0, good.size() - 2), pw},
        {"whitespace inside", good.substr(0, 4) + " " + good.substr(5), pw},
        {"not a whole block", "QUJD", pw},
        {"damaged last block", flippedLastBlock, pw},
        {"password not UTF-8", good, "\xff\xfe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordCipher::DecryptString(c.input, c.password), std::nullopt) << c.what;
}

TEST(StoreCipher, Utf8ConversionRejectsMalformedText) {
    const char* bad[] = {
        "\x80",              // stray continuation byte
        "\xc0\xaf",          // overlong '/'
        "\xed\xa0\x80",      // encoded surrogate
        "\xe2\x82",          // truncated sequence
        "\xf4\x90\x80\x80",  // past U+10FFFF
    };
    for (const char* s : bad) {
        EXPECT_EQ(RecordCipher::Utf8ToUtf16(s), std::nullopt) << s;
        // An empty result stands for failure, as text that cannot be converted is not encrypted.
        EXPECT_EQ(RecordCipher::EncryptString(s, "pw"), "");
    }
    // A high surrogate followed by an ordinary letter, then a low surrogate on its own: neither
    // forms a pair.
    EXPECT_EQ(RecordCipher::Utf16ToUtf8(u"\xD800x"), std::nullopt);
    EXPECT_EQ(RecordCipher::Utf16ToUtf8(u"\xDC00"), std::nullopt);
    // The four-byte character becomes two UTF-16 units, so the result is three units long.
    EXPECT_EQ(RecordCipher::Utf8ToUtf16("a\xf0\x9f\x90\xb8"), std::u16string(u"a\U0001F438"));
}

}  // namespace
}  // namespace glumhop
