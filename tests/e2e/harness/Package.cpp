#include "e2e/harness/Package.h"

#include "e2e/harness/Stream.h"

#include <memory>

namespace zrcm::test {
namespace {

auto CreateMIMEUtil()
{
    return std::unique_ptr<ZRMIMEUtil, decltype(&ZRDeleteMIMEUtil)>(ZRCreateMIMEUtil(), ZRDeleteMIMEUtil);
}

// Copies a buffer that a MIME function handed out, and frees it.
std::string Take(ZRMIMEUtil* pMime, void* pBuffer, int32_t size)
{
    std::string copy(static_cast<const char*>(pBuffer), size);
    ZRMIMEDeleteBuffer(pMime, &pBuffer);
    return copy;
}

} // namespace

Package Package::Split(const std::string& text)
{
    const auto mime = CreateMIMEUtil();
    char* pXml = nullptr;
    char* pDocument = nullptr;
    int32_t xmlSize = 0;
    int32_t size = 0;
    Require(ZRMIMESplitData(mime.get(), text.c_str(), &pXml, &xmlSize, &pDocument, &size), "ZRMIMESplitData");
    Package package{Take(mime.get(), pXml, xmlSize - 1), {}};
    const std::string document = Take(mime.get(), pDocument, size);
    if (document.front() == '\0')
        return package;

    Require(ZRMIMEDecode(mime.get(), document.c_str()), "ZRMIMEDecode");
    for (int32_t index = 1; index <= ZRMIMEGetCount(mime.get()); ++index) {
        const char* pName = ZRMIMEGetIDName(mime.get(), index);
        uint8_t* pData = nullptr;
        Require(ZRMIMEGetData(mime.get(), pName, &pData, &size), "ZRMIMEGetData");
        package.parts[pName] = Take(mime.get(), pData, size);
    }
    return package;
}

std::string Package::Join() const
{
    const auto mime = CreateMIMEUtil();
    for (const auto& [name, data] : parts)
        Require(ZRMIMEAdd(mime.get(), name.c_str(), data.data(), static_cast<int32_t>(data.size())),
                "ZRMIMEAdd");

    char* pText = nullptr;
    int32_t size = 0;
    Require(ZRMIMEEncode(mime.get(), &pText, &size), "ZRMIMEEncode");
    const std::string document = Take(mime.get(), pText, size);
    Require(ZRMIMEJoinData(mime.get(), xml.c_str(), document.c_str(), &pText, &size), "ZRMIMEJoinData");
    return Take(mime.get(), pText, size - 1);
}

} // namespace zrcm::test
