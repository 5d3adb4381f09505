#include <zrcm/zrcm.h>

#include <gmock/gmock.h>

#include <string>

namespace zrcm {
namespace {

using namespace std::string_literals;

class MIMEExports : public testing::Test
{
protected:
    ~MIMEExports() override { ZRDeleteMIMEUtil(mime); }

    // The whole of a buffer that was handed out, which is then freed.
    template <class Byte>
    std::string Take(Byte*& pBuffer, int32_t length)
    {
        std::string content(reinterpret_cast<const char*>(pBuffer), static_cast<size_t>(length));
        ZRMIMEDeleteBuffer(mime, reinterpret_cast<void**>(&pBuffer));
        EXPECT_EQ(pBuffer, nullptr);
        return content;
    }

    ZRMIMEUtil* mime = ZRCreateMIMEUtil();
    char* pFirst = nullptr;
    char* pSecond = nullptr;
    uint8_t* pData = nullptr;
    int32_t size = -1;
    int32_t secondSize = -1;
};

TEST_F(MIMEExports, PartsSurviveEncodingJoiningSplittingAndDecoding)
{
    ASSERT_EQ(ZRMIMEAdd(mime, "a", "\0\xFF\n", 3), ZR_OK);
    ASSERT_EQ(ZRMIMEAdd(mime, "empty", "", 0), ZR_OK);
    ASSERT_EQ(ZRMIMEEncode(mime, &pFirst, &size), ZR_OK);
    const std::string document = Take(pFirst, size);
    ASSERT_EQ(ZRMIMEJoinData(mime, "<x/>", document.c_str(), &pFirst, &size), ZR_OK);
    const std::string joined = Take(pFirst, size);
    EXPECT_EQ(joined, "<x/>\n" + document);

    ASSERT_EQ(ZRMIMESplitData(mime, joined.c_str(), &pFirst, &size, &pSecond, &secondSize), ZR_OK);
    EXPECT_EQ(Take(pFirst, size), "<x/>\0"s);
    EXPECT_EQ(Take(pSecond, secondSize), document + '\0');

    ZRMIMEClear(mime);
    EXPECT_EQ(ZRMIMEGetCount(mime), 0);
    ASSERT_EQ(ZRMIMEDecode(mime, document.c_str()), ZR_OK);
    EXPECT_STREQ(ZRMIMEGetIDName(mime, 2), "empty");
    ASSERT_EQ(ZRMIMEGetData(mime, "a", &pData, &size), ZR_OK);
    EXPECT_EQ(Take(pData, size), "\0\xFF\n"s);
    ASSERT_EQ(ZRMIMEGetData(mime, "empty", &pData, &size), ZR_OK);
    EXPECT_EQ(Take(pData, size), "");
    EXPECT_EQ(ZRMIMEDelete(mime, "a"), ZR_OK);
    EXPECT_EQ(ZRMIMEGetCount(mime), 1);
}

TEST_F(MIMEExports, ATextWithoutADocumentSplitsIntoItselfAndAnEmptyText)
{
    ASSERT_EQ(ZRMIMESplitData(mime, "abc", &pFirst, &size, &pSecond, &secondSize), ZR_OK);
    EXPECT_EQ(Take(pFirst, size), "abc\0"s);
    EXPECT_EQ(Take(pSecond, secondSize), "\0"s);
}

TEST_F(MIMEExports, EachFailureHasItsCode)
{
    EXPECT_EQ(ZRMIMEGetData(mime, "a", &pData, &size), ZR_ERROR_NO_SUCH_PART);
    EXPECT_EQ(ZRMIMEDelete(mime, "a"), ZR_ERROR_NO_SUCH_PART);
    EXPECT_EQ(ZRMIMEAdd(mime, "a", "x", -1), ZR_ERROR_FAILED);
    EXPECT_EQ(ZRMIMEDecode(mime, "mime-version: 2.0\r\n\r\n"), ZR_ERROR_FAILED);
    EXPECT_EQ(ZRMIMEGetIDName(nullptr, 1), nullptr);
    ZRMIMEClear(nullptr);
    ZRMIMEDeleteBuffer(mime, nullptr);

    const std::vector<int32_t> results = {
        ZRMIMEGetCount(nullptr),
        ZRMIMEAdd(nullptr, "a", "x", 1),
        ZRMIMEAdd(mime, "a", nullptr, 0),
        ZRMIMEAdd(mime, "a\r\nb: c", "x", 1),
        ZRMIMEGetData(mime, "a", &pData, nullptr),
        ZRMIMEDelete(mime, nullptr),
        ZRMIMEEncode(mime, nullptr, &size),
        ZRMIMEDecode(mime, nullptr),
        ZRMIMEJoinData(mime, "a", nullptr, &pFirst, &size),
        ZRMIMESplitData(mime, "a", &pFirst, &size, &pSecond, nullptr),
    };
    EXPECT_THAT(results, testing::Each(ZR_ERROR_INVALID_ARGUMENT));
}

} // namespace
} // namespace zrcm
