#include "e2e/harness/Documents.h"

#include "e2e/harness/Element.h"
#include "e2e/harness/Stream.h"

#include <memory>

namespace zrcm::test {
namespace {

std::string Tagged(const std::string& tag, std::string_view content)
{
    return "<" + tag + ">" + std::string(content) + "</" + tag + ">";
}

std::string WithId(const std::string& tag, std::string_view id)
{
    return "<" + tag + " id=\"" + Escaped(id) + "\"/>";
}

std::string Request(const std::string& root, std::string_view groups)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>)" +
           Tagged(root, Tagged("DataInfo", Tagged("Data", groups)));
}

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

std::string GetData(std::string_view groups)
{
    return Request("GetData", groups);
}

std::string SetData(std::string_view groups)
{
    return Request("SetData", groups);
}

std::string ServiceRequest(std::string_view service)
{
    return GetData(WithId("Group", service));
}

std::string FieldsRequest(const std::vector<std::string>& fields)
{
    std::string children;
    for (const std::string& field : fields)
        children += "\n" + WithId("d", field);
    return GetData(R"(<Group id="GetData">)" + children + "\n</Group>");
}

std::string DirectRequest(const std::vector<std::string>& oids, std::string_view pduType)
{
    std::string groups;
    for (const std::string& oid : oids)
        groups += WithId("Group", "access=MIB;oid=" + oid + ";rtype=" + std::string(pduType));
    return GetData(groups);
}

std::string TimingElements(const Timing& timing)
{
    return Tagged("TimeOut", std::to_string(timing.timeOut)) + Tagged("Retry", std::to_string(timing.retry)) +
           Tagged("RetryInterval", std::to_string(timing.retryInterval));
}

std::string HandleSettings(const Timing& timing, std::string_view elements)
{
    return Tagged("DeviceHandleSetting", std::string(elements) + TimingElements(timing));
}

std::string ProbeSettings(std::string_view elements, const Timing& timing)
{
    return Tagged("Probe", std::string(elements) + TimingElements(timing));
}

std::string WatchSettings(const std::vector<std::string>& items, int intervalMs)
{
    std::string elements;
    for (const std::string& item : items)
        elements += "<" + item + " Interval=\"" + std::to_string(intervalMs) + "\">ON</" + item + ">";
    return Tagged("DeviceWatchSetting", elements);
}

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
