/*
 * Checks that structs survive a trip through JSON text and that faulty text does limited harm. A
 * struct lists its members in a JsonFields specialization, which Encode and Decode work from. A
 * bad member or array element is skipped on its own, while a document that cannot be accepted as a
 * whole leaves the defaults. The last test checks the same tolerance in the reader of the version
 * reply.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/QXJson.h"

namespace glumhop {

// The default values matter to the tests: a skipped member keeps its default, which is why they
// expect 0 or empty text after an error.
struct CheckDoc {
    int version = 0;
    float coolDown = 0.0f;
    bool live = false;
    std::string link;
    std::vector<int> offers;
};

// This has to stand before the first Encode or Decode of CheckDoc, and outside the unnamed
// namespace below, since a template cannot be specialized from a namespace nested inside its own.
template <>
struct JsonFields<CheckDoc> {
    static constexpr auto fields =
        std::make_tuple(JsonMember<CheckDoc, int>{"version", &CheckDoc::version},
                        JsonMember<CheckDoc, float>{"coolDown", &CheckDoc::coolDown},
                        JsonMember<CheckDoc, bool>{"live", &CheckDoc::live},
                        JsonMember<CheckDoc, std::string>{"link", &CheckDoc::link},
                        JsonMember<CheckDoc, std::vector<int>>{"offers", &CheckDoc::offers});
};

namespace {

TEST(QXJsonTest, RoundTripsEveryMember) {
    CheckDoc doc{7, 1.5f, true, "https://glumhop.example/c", {1, 2, 3}};
    const CheckDoc back = QXJson::Decode<CheckDoc>(QXJson::Encode(doc));
    EXPECT_EQ(back.version, 7);
    // 1.5 has an exact binary form, so plain equality holds after the trip through text.
    EXPECT_EQ(back.coolDown, 1.5f);
    EXPECT_TRUE(back.live);
    EXPECT_EQ(back.link, doc.link);
    EXPECT_EQ(back.offers, doc.offers);
}

TEST(QXJsonTest, AMemberInErrorIsSkippedAndTheRestStillRead) {
    struct Case {
        const char* text;
        int version;
        std::string link;
    };
    // Where version is in error, link still reads "x", which shows that reading went on.
    // 4294967296 is 2^32 and 18446744073709551615 is 2^64 - 1, both past a 32-bit int; 1.1e40 and
    // -1e300 must be range checked before any cast, because converting them to an integer is
    // undefined. The text cut short after "version":2 yields 0, not 2: nothing is taken from text
    // that does not parse.
    const Case cases[] = {
        {R"({"version":"seven","link":"x"})", 0, "x"},       // wrong type
        {R"({"version":1.5,"link":"x"})", 0, "x"},           // a fraction in an int
        {R"({"version":4294967296,"link":"x"})", 0, "x"},    // out of range
        {R"({"version":1.1e40,"link":"x"})", 0, "x"},        // beyond any integer
        {R"({"version":-1e300,"link":"x"})", 0, "x"},
        {R"({"version":18446744073709551615,"link":"x"})", 0, "x"},
        {R"({"version":3.0,"link":7})", 3, ""},              // integral float is fine
        {R"({"unknown":{"deep":[1]},"version":2})", 2, ""},  // unknown members ignored
        {R"([1,2,3])", 0, ""},                               // not an object
        {R"({"version":2,)", 0, ""},                         // not JSON
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        const CheckDoc d = QXJson::Decode<CheckDoc>(c.text);
        EXPECT_EQ(d.version, c.version) << c.text;
        EXPECT_EQ(d.link, c.link) << c.text;
    }
}

// What the writer puts out the reader takes back: no null for a float that
// is not finite, and no float read past its type's range.
TEST(QXJsonTest, FloatsStayWithinWhatTheReaderTakes) {
    CheckDoc doc;
    doc.version = 4;
    for (const float v :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        doc.coolDown = v;
        const std::string text = QXJson::Encode(doc);
        EXPECT_EQ(text.find("null"), std::string::npos) << text;
        const auto back = QXJson::TryDecode<CheckDoc>(text);
        // Decode would hide a failed read behind the default 0.0, which is finite and would pass
        // the next check. TryDecode lets the failure show.
        ASSERT_TRUE(back);
        EXPECT_TRUE(std::isfinite(back->coolDown)) << text;
    }
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
    const CheckDoc far = QXJson::Decode<CheckDoc>(R"({"coolDown":1e39,"version":2})");
    EXPECT_EQ(far.coolDown, 0.0f);  // skipped, as a member in error is
    EXPECT_EQ(far.version, 2);
}

// The list closes up over the dropped element, so 3 moves from index 2 to index 1.
TEST(QXJsonTest, ArraysKeepTheGoodElements) {
    const CheckDoc d = QXJson::Decode<CheckDoc>(R"({"offers":[1,"x",3]})");
    EXPECT_EQ(d.offers, (std::vector<int>{1, 3}));
}

// In both texts version comes first and is valid, so reading 0 shows that the whole document was
// refused. The deep arrays sit in an unknown member, which does not exempt them from the depth
// limit.
TEST(QXJsonTest, RefusesDocumentsTooDeepOrTooLarge) {
    std::string deep =
        "{\"version\":1,\"x\":" + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_EQ(QXJson::Decode<CheckDoc>(deep).version, 0);
    // The link value alone is kMaxBytes long, so the text around it takes the document over the
    // limit.
    std::string large = "{\"version\":1,\"link\":\"" + std::string(QXJson::kMaxBytes, 'a') + "\"}";
    EXPECT_EQ(QXJson::Decode<CheckDoc>(large).version, 0);
}

}  // namespace
}  // namespace glumhop

#include "core/VersionCheck.h"

namespace glumhop {
namespace {

// The wait may be 600 or "600", but "10 min" gives 0 rather than 10 and leaves the other members
// readable. Ad_Frequency stays text although it looks like an array. Only input that is not a JSON
// object gives no result.
TEST(QXJsonTest, VersionCheckTakesTheWaitAsNumberOrText) {
    const auto fallback = VersionCheck::Read(
        R"({"Ad_Frequency":"[[10,2],[15,1],[20,1],[1000000,1]]","Shop_Ad_Time":"600"})");
    ASSERT_TRUE(fallback.has_value());
    EXPECT_EQ(fallback->Shop_Ad_Time, 600);
    EXPECT_EQ(fallback->Ad_Frequency, "[[10,2],[15,1],[20,1],[1000000,1]]");
    EXPECT_EQ(VersionCheck::Read(R"({"Shop_Ad_Time":300})")->Shop_Ad_Time, 300);
    EXPECT_EQ(VersionCheck::Read(R"({"Shop_Ad_Time":"10 min","Target_Url":"u"})")->Target_Url, "u");
    EXPECT_EQ(VersionCheck::Read(R"({"Shop_Ad_Time":"10 min"})")->Shop_Ad_Time, 0);
    EXPECT_FALSE(VersionCheck::Read("").has_value());
    EXPECT_FALSE(VersionCheck::Read("<html>503</html>").has_value());
    EXPECT_FALSE(VersionCheck::Read("[]").has_value());
}

}  // namespace
}  // namespace glumhop
