/*
 * Checks an HTTP message in three roles: building the text of a request, reading a response that
 * arrives piece by piece, and storing the result in a target. Decoding works on the whole text
 * received so far and reports how far the message has got, from nothing through status line and
 * header to complete. The content stays empty until all of it is there. Tables of raw text set out
 * which lengths, chunks and ranges are accepted.
 */
#include "modules/webservice/http/ZRHTTPMessage.h"

#include "foundation/stream/ZRMemoryStream.h"
#include "support/Failures.h"
#include "support/Framework.h"

namespace zrcm {
namespace {

using Kind = ZRHTTPMessageKind;
constexpr ZR_SIZE_T kUnknown = ZRHTTPRange::kUnknown;

std::string Encoded(CZRHTTPMessage& message)
{
    std::string text;
    message.Encode(text);
    return text;
}

TEST(HTTPMessage, EncodesARequestWithAnOpaqueBody)
{
    CZRHTTPMessage message;
    message.SetMethod("POST");
    message.SetRequestURI("/x");
    EXPECT_EQ(Encoded(message), "POST /x HTTP/1.1\r\n\r\n");

    message.SetQuery("ver=1.00");
    // An unknown end is left out, giving "0-", and an unknown total below becomes "*".
    message.SetRange(0, kUnknown);
    message.SetContentRange({0, 1023, kUnknown});
    message.SetContentType("multipart/related");
    message.SetContent(ZRAsBytes("--body"));
    // The fields come out in alphabetical order and not in the order they were set. The body adds
    // no length field of its own.
    EXPECT_EQ(Encoded(message), "POST /x?ver=1.00 HTTP/1.1\r\n"
                                "content-range: bytes 0-1023/*\r\n"
                                "content-type: multipart/related\r\n"
                                "range: bytes 0-\r\n"
                                "\r\n"
                                "--body");
}

TEST(HTTPMessage, RefusesAnIncompleteOrBrokenRequestLine)
{
    CZRHTTPMessage message;
    message.SetMethod("GET");
    EXPECT_TRUE(test::Raises<EZRNullObjectException>([&] { Encoded(message); }));
    message.SetRequestURI("/");
    // The line break would end the request line early and turn the rest of the query into a header
    // field, so encoding has to fail.
    message.SetQuery("sid=a\r\nx-injected: 1");
    EXPECT_TRUE(test::Raises<EZRInvalidParamException>([&] { Encoded(message); }));
}

TEST(HTTPMessage, DecodesAResponseAsItGrowsAndStartsOverWhenItShrinks)
{
    CZRHTTPMessage message;
    std::string text;
    // The blank line in front is skipped. The first piece has no line end after the status, the
    // second ends that line, the third ends the header with 3 of 5 body bytes, and the fourth
    // brings the rest and more.
    for (const auto& [piece, kind] : {std::pair{"\r\nHTTP/1.0 206 Partial", Kind::Nothing},
                                      {"   Content\r\ncontent-", Kind::StatusLine},
                                      {"length: 5\r\n\r\nhel", Kind::Header},
                                      {"lo, and more", Kind::Complete}}) {
        // Decode gets all the text so far, not just the new piece.
        message.Decode(text += piece);
        EXPECT_EQ(message.GetMessageKind(), kind) << text;
    }
    EXPECT_EQ(message.GetVersion(), "1.0");
    EXPECT_EQ(message.GetStatusCode(), 206);
    // The reason was split between two pieces with three spaces at the seam, and they are reduced
    // to one.
    EXPECT_EQ(message.GetReason(), "Partial Content");
    EXPECT_EQ(ZRAsText(message.GetContent()), "hello");
    // GetBody returns everything after the header, whereas the content above stops at the 5 bytes
    // of the length field.
    EXPECT_EQ(CZRHTTPMessage::GetBody(text), "hello, and more");

    // This text is shorter than the one before, so it is taken as a new message and nothing of the
    // 206 response remains.
    message.Decode("HTTP/1.1 404 No\r\n\r\n");
    EXPECT_EQ(message.GetStatusCode(), 404);
    EXPECT_EQ(message.GetMessageKind(), Kind::Header);
    EXPECT_TRUE(message.GetContent().empty());
}

TEST(HTTPMessage, TakesABodyOnlyWhenItIsWhole)
{
    // The value is gzip, yet the body is read as chunks.
    const std::string chunked = "transfer-encoding: gzip\r\n\r\n";
    // Chunk sizes are hexadecimal, so 0000000A is 10 bytes. Nine digits are refused even for the
    // value 2, and so is an extension after the size. A line end after a chunk's data may be
    // missing: "ab1" is the data "ab" followed by the size 1. Without the closing chunk of size 0
    // the body is not whole, and no part of it is given.
    const std::tuple<std::string, Kind, std::string_view> cases[] = {
        {"\r\nno length", Kind::Header, ""},
        {"content-length: 2147483647\r\n\r\nshort", Kind::Header, ""},
        {"content-length: 3\r\ncontent-type: multipart/related; boundary=b\r\n\r\n--b", Kind::Complete,
         "--b"},
        {chunked + "2\r\nab\r\n0000000A\r\n0123456789\r\n0\r\n\r\n", Kind::Complete, "ab0123456789"},
        {chunked + "2\r\nab1\r\nc0\r\n", Kind::Complete, "abc"},
        {chunked + "2\r\nab\r\n", Kind::Header, ""},
        {chunked + "ffffffff\r\nab\r\n0\r\n", Kind::Header, ""},
        {chunked + "000000002\r\nab\r\n0\r\n", Kind::Header, ""},
        {chunked + "2;x=y\r\nab\r\n0\r\n", Kind::Header, ""},
    };
    for (const auto& [rest, kind, content] : cases) {
        CZRHTTPMessage message;
        message.Decode("HTTP/1.1 200 OK\r\n" + rest);
        EXPECT_EQ(message.GetMessageKind(), kind) << rest;
        EXPECT_EQ(ZRAsText(message.GetContent()), content) << rest;
    }
}

TEST(HTTPMessage, ReadsContentRanges)
{
    // A number that can't be read becomes unknown, as in "a-5/b", while a value without the dash
    // or the slash gives no range at all. An empty value gives a default range, which is not the
    // same as none.
    const std::pair<std::string_view, std::optional<ZRHTTPRange>> cases[] = {
        {"bytes 10-19/5000", ZRHTTPRange{10, 19, 5000}},
        {"BYTES 0 - 1023/*", ZRHTTPRange{0, 1023, kUnknown}},
        {"bytes a-5/b", ZRHTTPRange{kUnknown, 5, kUnknown}},
        {"", ZRHTTPRange{}},
        {"bytes */5000", std::nullopt},
        {"bytes 0-9", std::nullopt},
    };
    for (const auto& [value, range] : cases) {
        CZRHTTPMessage message;
        message.AddField(kContentRangeField, value, true);
        EXPECT_EQ(message.GetContentRange(), range) << value;
    }
}

TEST(HTTPMessage, StoresAResponseInTheTarget)
{
    constexpr std::string_view kMIMEBody = "content-type: text/x-inner\r\nmime-version: 1.0\r\n\r\n";
    test::Framework framework;
    framework.Load({"<ModuleMapping/>"});
    framework.params.SetTarget(&framework.Target());
    CZRHTTPMessage message;
    // The message has a length of 7 but no body of its own. The calls below are handed the body
    // separately.
    message.Decode("HTTP/1.1 201 Made\r\ncontent-length: 7\r\ncontent-type: text/x-outer\r\n\r\n");

    message.StoreStatusCode(framework.params, "Last");
    message.StoreBody(framework.params, "Last", kMIMEBody);
    EXPECT_EQ(framework.Text("Last.statusCode"), "201");
    // The stored body is cut to the length field: the first 7 characters of "content-type" are
    // "content".
    EXPECT_EQ(framework.Text("Last.body"), "content");
    EXPECT_EQ(framework.Text("Last.contentType"), "text/x-inner");

    CZRMemoryStream out;
    message.StoreResponse(framework.params, out, kMIMEBody);
    // Here the whole body is written, without the cut to 7 bytes.
    EXPECT_EQ(ZRAsText(out.GetBytes()), kMIMEBody);
    // A type named in the MIME header of the body wins over the one in the HTTP header. The plain
    // body below names none, so the outer type is used.
    EXPECT_EQ(framework.Text("contentType"), "text/x-inner");
    message.StoreResponse(framework.params, out, "<plain/>");
    EXPECT_EQ(framework.Text("contentType"), "text/x-outer");
    // A message without a content type overwrites the earlier value with an empty one, so no stale
    // type is left in the target.
    CZRHTTPMessage().StoreResponse(framework.params, out, "<plain/>");
    EXPECT_EQ(framework.Text("contentType"), "");
}

} // namespace
} // namespace zrcm
