/*
 * Pins down how MIME text is divided into lines, fields and parts, and how it is written again.
 * The tests go from line and word splitting through single entities to whole messages with nested
 * multiparts. Text goes in through Decode or content through the setters, and the result is
 * checked by the getters or by encoding it anew. Content may be held by the entity or lie in the
 * decoded text, so a text decoded in place has to outlive its message.
 */
#include "modules/webservice/mime/ZRMIMEMessage.h"
#include "modules/webservice/mime/ZRMIMEMultipart.h"

#include "support/Failures.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using test::Raises;
using testing::ElementsAre;

std::string Encoded(CZRMIMEEntity& entity)
{
    std::string text;
    entity.Encode(text);
    return text;
}

std::vector<std::string> Contents(CZRMIMEEntity& entity)
{
    std::vector<std::string> contents;
    for (const CZRMIMEPart& part : entity.GetMultipart().GetParts())
        contents.emplace_back(ZRAsText(part.GetContent()));
    return contents;
}

// Ends with the blank line that closes the header, so a body can be appended directly.
std::string MultipartHeader(const std::string& boundary)
{
    return "content-type: multipart/related; boundary=" + boundary + "\r\nmime-version: 1.0\r\n\r\n";
}

TEST(MIMEText, EndsLinesAndWordsOnlyOutsideQuotes)
{
    using namespace std::string_view_literals;
    // A leading blank stays in its piece, the blank after the closing quote goes, and two
    // separators in a row yield no piece between them.
    EXPECT_THAT(CZRMIMEText::Split("a; b;;\"c;d\" ", ';'), ElementsAre("a", " b", "\"c;d\""));
    EXPECT_THAT(CZRMIMEText::Split("\"c;d\"", ';', false), ElementsAre("\"c", "d\""));

    EXPECT_EQ(CZRMIMEText::GetLine("a\"\r\n\"\r\nb\r\n", 0)->text, "a\"\r\n\"\r\n");
    // A CR followed by another CR does not begin a line end, so "\r\r\n" is passed over and the
    // line runs on to the CRLF after b.
    EXPECT_EQ(CZRMIMEText::GetLine("a\r\r\nb\r\n", 0)->text, "a\r\r\nb\r\n");
    // Reading starts at a. The zero byte is left out of the result but still counted, so next is
    // 6, the index of c. The sv suffix keeps the literal from ending at the zero byte.
    const auto withZero = CZRMIMEText::GetLine("xa\0b\r\nc"sv, 1);
    EXPECT_EQ(withZero->text, "ab\r\n");
    EXPECT_EQ(withZero->next, 6u);
    for (const auto incomplete : {"", "a\n", "a\r", "\"\r\n"})
        EXPECT_FALSE(CZRMIMEText::GetLine(incomplete, 0)) << incomplete;
}

TEST(MIMEEntity, WritesFieldsInLowerCaseAndInOrder)
{
    CZRMIMEEntity entity;
    entity.SetContentType("text/xml;");
    entity.AddContentType("charset", "utf-8", true);
    entity.AddField("Content-ID", "old", false);
    // Passing true here replaces the value set before. Fields are written sorted by name, so
    // content-id precedes the content-type that was set first.
    entity.AddField("Content-ID", "a1", true);
    entity.AddField("Host", "", true);
    entity.SetContent(ZRAsBytes("abc"));
    EXPECT_EQ(Encoded(entity),
              "content-id: a1\r\ncontent-type: text/xml; charset=\"utf-8\"\r\nhost:\r\n\r\nabc");
    EXPECT_EQ(entity.GetContentType(1), " charset=\"utf-8\"");
    EXPECT_EQ(entity.GetContentType(2), "");

    // The setter takes the line break and Encode raises; written out, the value would add a
    // location field of its own to the header.
    entity.AddField("host", "a\r\nlocation: b", true);
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { Encoded(entity); }));
}

TEST(MIMEEntity, WritesContentThroughItsWriterUntilContentIsSet)
{
    CZRMIMEEntity entity;
    entity.SetContent(ZRAsBytes("held"));
    // Writer and held content exclude each other: setting one discards the other.
    entity.SetContentWriter([](std::string& out) { out.append("written"); });
    EXPECT_TRUE(entity.GetContent().empty());
    EXPECT_EQ(Encoded(entity), "\r\nwritten");
    entity.SetContent(ZRAsBytes("held"));
    EXPECT_EQ(Encoded(entity), "\r\nheld");
}

TEST(MIMEEntity, ReadsHeaderFields)
{
    // Names lose the blank before the colon and go to lower case, and later colons stay in the
    // value. A repeated name takes its last value, and a line that starts with a tab continues the
    // one before it. A line without a colon ends the reading of fields, so b is missing from the
    // last result.
    const std::pair<std::string, CZRMIMEEntity::Fields> cases[] = {
        {"Host:\r\nLocation : /x\r\n", {{"host", ""}, {"location", "/x"}}},
        {"a: fe80::1 :\r\n", {{"a", "fe80::1 :"}}},
        {"a: 1\r\na: 2;\r\n\tb: 3\r\n", {{"a", "2; b: 3"}}},
        {"a: 1\r\nno colon\r\nb: 2\r\n", {{"a", "1"}}},
    };
    for (const auto& [header, fields] : cases) {
        CZRMIMEEntity entity;
        // The text passed is a temporary, so the fields compared below must not refer into it.
        entity.Decode(header + "\r\n", 0, true);
        EXPECT_EQ(entity.GetFields(), fields) << header;
        EXPECT_EQ(entity.GetDecodeState(), ZRDecodeState::BodyPending) << header;
    }
}

TEST(MIMEEntity, GoesOnDecodingAsTheTextGrows)
{
    const std::string_view text = "content-length: 5\r\ncontent-transfer-encoding: BASE64\r\n\r\nhello";
    CZRMIMEEntity entity;
    // Each step shows one more byte and resumes at the offset reached before. The declared length
    // of 5 keeps the entity incomplete until the last letter of hello has arrived.
    for (size_t size = 0; size < text.size(); ++size) {
        entity.Decode(text.substr(0, size), entity.GetOffset(), true);
        ASSERT_FALSE(entity.IsDecodeComplete()) << size;
    }
    entity.Decode(text, entity.GetOffset(), true);
    EXPECT_TRUE(entity.IsDecodeComplete());
    // The transfer encoding is reported but not applied: the content stays as it was transferred.
    EXPECT_EQ(ZRAsText(entity.GetContent()), "hello");
    EXPECT_EQ(entity.GetEncodingType(), ZRTransferEncoding::Base64);
}

TEST(MIMEEntity, FindsAndReplacesItsBoundary)
{
    CZRMIMEEntity entity;
    entity.SetContentType("multipart/mixed;BOUNDARY = \"x;y\";start=1");
    EXPECT_EQ(entity.GetBoundary(), "x;y");
    entity.SetBoundary("z");
    // The parameter keeps its spelling and place, while the pieces are joined anew with a blank
    // after each semicolon.
    EXPECT_EQ(entity.GetContentType(), "multipart/mixed; BOUNDARY = \"z\"; start=1");
    EXPECT_THAT(Encoded(entity), testing::EndsWith("\r\n\r\n\r\n--z--"));
}

TEST(MIMEMessage, DecodesMultipartBodies)
{
    // The line end before a delimiter belongs to the delimiter, so "one\r\n\r\n--B" leaves
    // "one\r\n". Two bytes are taken off whatever they are: of "-\r\n-" before "--B--" the first
    // two remain. A part's own length ends its content early, but a length of 4 for the three
    // bytes of abc leaves the message incomplete. Parts finished before a missing close delimiter
    // are kept.
    const struct
    {
        const char* name;
        const char* body;
        bool complete;
        std::vector<std::string> contents;
    } cases[] = {
        {"preamble and epilogue",
         "x\r\n--B\r\n\r\none\r\n\r\n--B\r\na: b\r\n\r\ntwo\r\n--B--\r\n--B",
         true,
         {"one\r\n", "two"}},
        {"delimiter right after the header", "--B\r\na: b\r\n\r\n--B--", true, {""}},
        {"dashes before the delimiter", "--B\r\n\r\n-\r\n---B--", true, {"-\r"}},
        {"length of its own", "--B\r\ncontent-length: 2\r\n\r\nabc\r\n--B--", true, {"ab"}},
        {"length beyond the part", "--B\r\ncontent-length: 4\r\n\r\nabc\r\n--B--", false, {""}},
        {"header without end", "--B\r\na: b\r\n--B\r\n\r\nx\r\n--B--", false, {""}},
        {"no close delimiter", "--B\r\n\r\none\r\n--B\r\n\r\ntw", false, {"one"}},
        {"no parts", "\r\n--B--", false, {}},
    };
    for (const auto& row : cases) {
        for (const bool inPlace : {false, true}) {
            const std::string text = MultipartHeader("B") + row.body;
            CZRMIMEMessage message;
            message.SetDecodeInPlace(inPlace);
            // Decode returns true for the unfinished multiparts too; IsDecodeComplete is what
            // tells them apart.
            EXPECT_TRUE(message.Decode(text)) << row.name;
            EXPECT_EQ(message.IsDecodeComplete(), row.complete) << row.name;
            EXPECT_EQ(Contents(message), row.contents) << row.name << inPlace;
        }
    }
}

TEST(MIMEMessage, LeavesContentInTheTextWhenAsked)
{
    const std::string text = MultipartHeader("B") + "--B\r\n\r\none\r\n--B\r\n\r\ntwo\r\n--B--";
    const auto inText = [&](const CZRMIMEEntity& entity) {
        const std::string_view content = ZRAsText(entity.GetContent());
        return content.data() >= text.data() && content.data() + content.size() <= text.data() + text.size();
    };
    CZRMIMEMessage message;
    message.SetDecodeInPlace(true);
    ASSERT_TRUE(message.Decode(text));
    CZRMIMEPart& added = message.GetMultipart().AddPart();
    added.SetContent(ZRAsBytes("three"));
    const std::list<CZRMIMEPart>& parts = message.GetMultipart().GetParts();
    EXPECT_TRUE(inText(parts.front()));
    EXPECT_TRUE(inText(*std::next(parts.begin())));
    EXPECT_FALSE(inText(added));
    EXPECT_THAT(Encoded(message),
                testing::EndsWith("\r\n\r\none\r\n--B\r\n\r\ntwo\r\n--B\r\n\r\nthree\r\n--B--"));

    // Content read anew replaces the old in the text, and content set afterwards takes the place of both.
    message.Reset();
    const std::string single = "content-length: 3\r\n\r\nabc";
    message.SetDecodeInPlace(true);
    message.Decode(single);
    EXPECT_EQ(ZRAsText(message.GetContent()).data(), single.data() + single.size() - 3);
    message.SetContent(ZRAsBytes("xyz"));
    EXPECT_EQ(ZRAsText(message.GetContent()), "xyz");
    EXPECT_NE(ZRAsText(message.GetContent()).data(), single.data() + single.size() - 3);
}

TEST(MIMEMessage, DoesNotRepeatThePartsOfAFailedAttempt)
{
    const std::string text =
        MultipartHeader("B") + "--B\r\ncontent-id: <1>\r\n\r\none\r\n--B\r\n\r\ntwo\r\n--B--";
    CZRMIMEMessage message;
    ASSERT_TRUE(message.IsMIME(text));
    // The cut leaves a single dash of the close delimiter, so the first part is finished and the
    // second is not. The next call must start the list of parts afresh or "one" would appear
    // twice.
    message.Decode(std::string_view(text).substr(0, text.size() - 4));
    message.Decode(text);
    EXPECT_THAT(Contents(message), ElementsAre("one", "two"));
    EXPECT_TRUE(message.GetMultipart().FindPartByContentID("<1>"));
    EXPECT_FALSE(message.GetMultipart().FindPartByContentID("1"));
}

TEST(MIMEMessage, BoundsNesting)
{
    const auto decodesCompletely = [](uint32_t depth, bool sameBoundary) {
        // Built from the inside out: the leaf is a part with an empty header, and each round wraps
        // the text so far in one more multipart.
        std::string text = "\r\nleaf";
        for (uint32_t level = 0; level < depth; ++level) {
            // The number comes first so that no delimiter begins with another one; "--B1" would
            // also be found at the start of "--B10".
            const std::string boundary = sameBoundary ? "B" : std::to_string(level) + "B";
            text = MultipartHeader(boundary).append("--").append(boundary).append("\r\n").append(text);
            text.append("\r\n--").append(boundary).append("--");
        }
        CZRMIMEMessage message;
        message.Decode(text);
        return message.IsDecodeComplete();
    };
    EXPECT_TRUE(decodesCompletely(CZRMIMEMultipart::kMaxDepth, false));
    EXPECT_FALSE(decodesCompletely(CZRMIMEMultipart::kMaxDepth + 1, false));
    // With one boundary throughout, an outer multipart takes the inner delimiters for its own.
    EXPECT_FALSE(decodesCompletely(40, true));
}

TEST(MIMEMessage, RaisesForAHeaderThatCannotBeUsed)
{
    // Returns a callable, so that Decode runs inside Raises and not while its argument is
    // evaluated.
    const auto decode = [](const char* text) { return [=] { CZRMIMEMessage().Decode(text); }; };
    EXPECT_TRUE(Raises<EZRUnsupportedException>(decode("mime-version: 2.0\r\n\r\n")));
    EXPECT_TRUE(Raises<EZRInvalidParamException>(decode("content-length: -2\r\n\r\n")));
    EXPECT_TRUE(Raises<EZRInvalidParamException>(decode("content-type: a/b/c\r\n\r\n")));
    // The largest signed 32-bit length is accepted without an exception; the result is false as no
    // content follows.
    EXPECT_FALSE(CZRMIMEMessage().Decode("content-length: 2147483647\r\n\r\n"));
}

} // namespace
} // namespace zrcm
