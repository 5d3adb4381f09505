/*
 * Checks both directions of the XOP package: serializing a root document with its extracted
 * contents to MIME text, and reading such text back. Writing puts the data out as it was given,
 * while reading decodes the parts after the root from Base64. Text that is no package makes
 * Deserialize return false, but a package that is broken inside raises an exception.
 */
#include "modules/webservice/soap/ZRXOP.h"

#include "foundation/stream/ZRMemoryStream.h"
#include "modules/webservice/mime/ZRMIMEMessage.h"
#include "support/Failures.h"
#include "xml/ZRXmlDocument.h"

namespace zrcm {
namespace {

// The text stops after the root part without a closing boundary, so a test must append the rest.
// The upper-case START also checks that parameter names ignore case.
const std::string kRootPart = "content-type: multipart/related; START=\"root\"; boundary=b\r\n"
                              "mime-version: 1.0\r\n\r\n"
                              "--b\r\ncontent-id: root\r\n\r\n<Envelope/>\r\n";

TEST(XOP, WritesTheRootAndThenTheContentsByTheirIds)
{
    CZRXmlDocument document;
    document.LoadText("<a><b/></a>");
    CZRXOP package;
    package.SetXOPInfoset(document);
    package.AddExtractedContent("<3>").SetData(ZRAsBytes("replaced"));
    // Asking again for id 3 returns the content that exists already, so "raw" replaces the earlier
    // data and the output has one such part.
    CZRMemoryStream file(ZRAsBytes("raw"));
    package.AddExtractedContent("<3>").ReadStream(file);
    CExtractedContent& labelled = package.AddExtractedContent("<1>");
    labelled.SetContentType("text/plane");
    labelled.SetTransferEncoding("base64");
    // The encoding is only a label: YQ== appears unchanged in the output and is not encoded a
    // second time.
    labelled.SetData(ZRAsBytes("YQ=="));

    CZRString text = package.Serialize();
    CZRMIMEMessage message;
    // The boundary is not known beforehand, so it is parsed from the result and replaced by B to
    // give a fixed text to compare.
    ASSERT_TRUE(message.IsMIME(text));
    text.Replace(message.GetBoundary(), "B");
    EXPECT_EQ(text.View(),
              "content-type: multipart/related; type=\"application/xop+xml\"; "
              "start=\"zrsoapMessageStartID\"; startinfo=\"application/soap+xml\"; boundary=B\r\n"
              "mime-version: 1.0\r\n\r\n"
              "--B\r\ncontent-id: zrsoapMessageStartID\r\n"
              "content-type: application/xop+xml; charset=utf-8; type=\"application/soap+xml\"\r\n\r\n"
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><a><b/></a>\r\n"
              "--B\r\ncontent-id: <1>\r\ncontent-transfer-encoding: base64\r\n"
              "content-type: text/plane\r\n\r\nYQ==\r\n"
              "--B\r\ncontent-id: <3>\r\n\r\nraw\r\n"
              "--B--");
}

TEST(XOP, TakesEveryPartButTheRootForBase64)
{
    CZRXOP package;
    EXPECT_FALSE(package.Deserialize("<Envelope/>"));
    // The first part calls itself binary and is decoded all the same. Its line break is skipped,
    // so YW and Jj join to YWJj, which is abc.
    ASSERT_TRUE(package.Deserialize(kRootPart +
                                    "--b\r\ncontent-id: 1\r\ncontent-transfer-encoding: binary\r\n\r\n"
                                    "YW\r\nJj\r\n--b\r\ncontent-id: 2\r\n\r\n--b--"));
    CZRXmlDocument document;
    package.GetXOPInfoset(document);
    EXPECT_EQ(document.GetDocumentElement()->GetTagName().View(), "Envelope");
    ASSERT_EQ(package.GetExtractedContents().size(), 2U);
    EXPECT_EQ(ZRAsText(package.FindExtractedContent("1")->GetData()), "abc");
    EXPECT_TRUE(package.FindExtractedContent("2")->GetData().empty());
}

TEST(XOP, RefusesADamagedPackage)
{
    // In turn: data that is not Base64, a part with no closing boundary, and a root that nothing
    // closes.
    for (const char* pRest :
         {"--b\r\ncontent-id: 1\r\n\r\nnot Base64!\r\n--b--", "--b\r\ncontent-id: 1\r\n\r\nYWJj", ""})
        EXPECT_TRUE(test::Raises<EZRErrorResultException>([&] { CZRXOP().Deserialize(kRootPart + pRest); }))
            << pRest;
}

} // namespace
} // namespace zrcm
