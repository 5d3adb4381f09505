/*
 * Checks the container that stores byte data under ids and turns it into a multipart document and
 * back. Most tests build a document with Encoded, pass it to Decode, as it is or altered, and
 * compare what TakeItems draws out of the utility. TakeItems empties the utility, so one instance
 * can serve several rounds in a test.
 */
#include "modules/webservice/mime/ZRMIMEUtility.h"

#include "foundation/text/ZRString.h"
#include "modules/webservice/mime/ZRMIMEMessage.h"
#include "support/Lab.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zrcm {
namespace {

using Items = std::vector<std::pair<std::string, ZRBytes>>;

ZRBytes AllByteValues()
{
    ZRBytes bytes(256);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

// The id "all" occurs twice on purpose: items are kept in order and are not merged by id.
const Items kItems = {{"all", AllByteValues()}, {"empty", {}}, {"all", {1}}, {"", {2}}};

std::string Encoded(const Items& items)
{
    CZRMIMEUtility utility;
    for (const auto& [id, data] : items)
        EXPECT_TRUE(utility.Add(id, data));
    return utility.Encode();
}

Items TakeItems(CZRMIMEUtility& utility)
{
    Items items;
    // Position 1 is the first item, and deleting it moves the next one up. GetData and Delete go
    // by id and act on the first match, which keeps duplicates in order. Delete gets the copied
    // id, since the pointer may lead into the item being removed.
    while (const char* id = utility.GetIDName(1)) {
        items.emplace_back(id, *utility.GetData(id));
        EXPECT_TRUE(utility.Delete(items.back().first));
    }
    return items;
}

TEST(MIMEUtility, WritesTheDocumentThatCallersKnow)
{
    CZRString document = Encoded({{"a", {'h', 'i'}}, {"b", {}}});
    CZRMIMEMessage message;
    // IsMIME also reads the header into the message, which makes the boundary available for the
    // replacement.
    ASSERT_TRUE(message.IsMIME(document));
    document.Replace(message.GetBoundary(), "B");

    const std::string fields =
        "content-transfer-encoding: base64\r\ncontent-type: text/plane; charset=US-ASCII\r\n\r\n";
    EXPECT_EQ(document.View(), "content-type: multipart/related; boundary=B\r\nmime-version: 1.0\r\n\r\n"
                               "--B\r\ncontent-id: a\r\n" +
                                   fields + "aGk=\r\n\r\n--B\r\ncontent-id: b\r\n" + fields +
                                   "\r\n\r\n--B--");
}

TEST(MIMEUtility, ReadsBackWhatItWrote)
{
    CZRMIMEUtility utility;
    // Decode has to drop this item, or it would turn up among those read back.
    utility.Add("earlier", {});
    for (const Items& items : {kItems, Items()}) {
        EXPECT_TRUE(utility.Decode(Encoded(items)));
        EXPECT_EQ(TakeItems(utility), items);
    }
}

TEST(MIMEUtility, AgreesWithPythonsEmailPackage)
{
    // The new document differs in form but not in data: the boundary contains a blank, and the
    // base64 text of the 256 bytes, 344 characters, is broken into several lines.
    constexpr auto kDecodeAndEncodeAnew = R"(
import email, email.policy, sys
from email.mime.application import MIMEApplication
from email.mime.multipart import MIMEMultipart
copy = MIMEMultipart("related", boundary="=_a boundary")
for part in email.message_from_binary_file(sys.stdin.buffer).get_payload():
    copy.attach(MIMEApplication(part.get_payload(decode=True)))
    copy.get_payload()[-1]["Content-ID"] = part["Content-ID"]
sys.stdout.buffer.write(copy.as_bytes(policy=email.policy.SMTP))
)";
    const auto python = test::Lab().Run({"python3", "-c", kDecodeAndEncodeAnew}, Encoded(kItems));
    ASSERT_EQ(python.status, 0) << python.errors;
    CZRMIMEUtility utility;
    EXPECT_TRUE(utility.Decode(python.output));
    EXPECT_EQ(TakeItems(utility), kItems);
}

TEST(MIMEUtility, TellsADamagedDocumentFromATextThatIsNone)
{
    const std::string document = Encoded({{"a", {1}}, {"b", {2}}});
    CZRMIMEUtility utility;
    // Without the end of the close delimiter the second part is unfinished, while the first one
    // stays available.
    EXPECT_FALSE(utility.Decode(document.substr(0, document.size() - 5)));
    EXPECT_EQ(TakeItems(utility), (Items{{"a", {1}}}));

    CZRString notBase64 = document;
    // "AQ==" is the byte 1 in base64. Text that cannot be decoded costs the item its data but not
    // its place, and the items after it are still read.
    notBase64.Replace("AQ==", "A Q=");
    EXPECT_FALSE(utility.Decode(notBase64));
    EXPECT_EQ(TakeItems(utility), (Items{{"a", {}}, {"b", {2}}}));

    // A text that is no MIME document counts as success without items, so callers have to look at
    // the count as well.
    for (const auto text : {"", "<GetData/>", "a\r\n\r\nb"}) {
        EXPECT_TRUE(utility.Decode(text)) << text;
        EXPECT_EQ(utility.GetCount(), 0) << text;
    }
}

TEST(MIMEUtility, RefusesIdsThatWouldBreakTheHeader)
{
    CZRMIMEUtility utility;
    for (const auto id : {"a\rb", "a\nb", "a\"b"})
        EXPECT_FALSE(utility.Add(id, {})) << id;
    // Quotes are accepted around the whole id and become part of it, so the lookups of a plain a
    // below fail.
    EXPECT_TRUE(utility.Add("\"a\"", {}));

    // Position 0 gives the first item, just as 1 does.
    EXPECT_STREQ(utility.GetIDName(0), "\"a\"");
    EXPECT_EQ(utility.GetIDName(2), nullptr);
    EXPECT_EQ(utility.GetIDName(-1), nullptr);
    EXPECT_FALSE(utility.GetData("a"));
    EXPECT_FALSE(utility.Delete("a"));
}

TEST(MIMEUtility, SplitsWhatItJoined)
{
    const std::string document = Encoded(kItems);
    const std::string joined = CZRMIMEUtility::JoinData("<a/>", document);
    EXPECT_EQ(CZRMIMEUtility::SplitData(joined).xml, "<a/>");
    EXPECT_EQ(CZRMIMEUtility::SplitData(joined).document, document);
    // A text that was not joined comes back whole as the XML, even if it is a MIME document
    // itself.
    EXPECT_EQ(CZRMIMEUtility::SplitData(document).xml, document);
    EXPECT_EQ(CZRMIMEUtility::SplitData("<a/>").document, "");
}

} // namespace
} // namespace zrcm
