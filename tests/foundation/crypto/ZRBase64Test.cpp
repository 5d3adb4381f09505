#include "foundation/crypto/ZRBase64.h"

#include "foundation/stream/ZRMemoryStream.h"
#include "foundation/stream/ZRStringStream.h"
#include "support/Failures.h"

namespace zrcm {
namespace {

std::optional<std::string> Decoded(std::string_view text)
{
    const auto bytes = CZRBase64::Decode(text);
    return bytes ? std::optional(std::string(ZRAsText(*bytes))) : std::nullopt;
}

TEST(Base64, WritesAndReadsTheVectorsOfRfc4648InLines)
{
    const std::string line(76, '/');
    const std::pair<std::string, std::string> rows[] = {
        {"", "\r\n"},
        {"f", "Zg==\r\n"},
        {"fo", "Zm8=\r\n"},
        {"foo", "Zm9v\r\n"},
        {"foobar", "Zm9vYmFy\r\n"},
        {std::string(56, '\xFF'), line.substr(2) + "8=\r\n"},
        {std::string(57, '\xFF'), line + "\r\n\r\n"},
        {std::string(58, '\xFF'), line + "\r\n/w==\r\n"},
    };
    for (const auto& [bytes, text] : rows) {
        EXPECT_EQ(CZRBase64::Encode(ZRAsBytes(bytes)), text);
        EXPECT_EQ(CZRBase64::GetEncodedSize(bytes.size()), text.size()) << text;
        std::string appended = "x";
        CZRBase64::Encode(ZRAsBytes(bytes), appended);
        EXPECT_EQ(appended, "x" + text);
        EXPECT_EQ(Decoded(text), bytes) << text;
    }
}

TEST(Base64, ReadsOnlyWholeBytesUpToTheFirstPad)
{
    const std::pair<std::string_view, std::optional<std::string>> rows[] = {
        {"Zm9vYmE", "fooba"},   {"Zm9vYg", "foob"}, {"Zm9vY", "foo"}, {"Zg=", "f"},    {"Z\r\nm\n9v", "foo"},
        {"Zg==Zm9v junk", "f"}, {"Zm9v Zm9v", {}},  {"Zm9v\t", {}},   {"Zm9\xFF", {}},
    };
    for (const auto& [text, bytes] : rows)
        EXPECT_EQ(Decoded(text), bytes) << text;
}

TEST(Base64, LeavesStreamsOpenOrClosedAsItFoundThem)
{
    CZRMemoryStream neverWritten;
    CZRMemoryStream output(ZRAsBytes("kept:"));
    CZRBase64::Encode(&neverWritten, &output);
    EXPECT_EQ(ZRAsText(output.GetBytes()), "kept:\r\n");
    EXPECT_FALSE(neverWritten.IsOpen());
    EXPECT_TRUE(output.IsOpen());

    output.Close();
    CZRStringStream good("Zm9v");
    CZRStringStream bad("Zm9v!");
    EXPECT_FALSE(CZRBase64::Decode(&bad, &output));
    EXPECT_EQ(ZRAsText(output.GetBytes()), "kept:\r\n");
    EXPECT_TRUE(CZRBase64::Decode(&good, nullptr));
    EXPECT_TRUE(CZRBase64::Decode(&good, &output));
    EXPECT_EQ(ZRAsText(output.GetBytes()), "foo");
    EXPECT_FALSE(output.IsOpen());

    EXPECT_TRUE(test::Raises<EZRInvalidParamException>([&] { CZRBase64::Encode(&good, nullptr); }));
    EXPECT_TRUE(test::Raises<EZRInvalidParamException>([&] { CZRBase64::Decode(nullptr, &output); }));
}

} // namespace
} // namespace zrcm
