#include "modules/transport/local/ZRLocalCommandFormat.h"

#include "framework/definitions/ZRDefineAttribute.h"
#include "modules/transport/local/ZRMDLocalManager.h"
#include "xml/ZRXmlElement.h"

namespace zrcm {
namespace {

const CZRLocalDataFormat* findDataFormat(const std::vector<CZRLocalDataFormat>& formats,
                                         std::optional<int32_t> result)
{
    for (const CZRLocalDataFormat& format : formats) {
        if (format.Matches(result))
            return &format;
    }
    return nullptr;
}

} // namespace

void CZRLocalCommandFormat::Analyzes(const CZRXmlElement& element)
{
    m_name = ZRRequireAttribute(kLocalModule, element, "name");
    m_propertyPath = ZRRequireAttribute(kLocalModule, element, "propertyPath");
    m_function = ZRRequireAttribute(kLocalModule, element, "function");
    for (const CZRXmlElement& child : element.ChildElements()) {
        if (child.GetTagName() == "SendDataFormat")
            m_sendFormats.emplace_back().Analyzes(child);
        else if (child.GetTagName() == "RecvDataFormat")
            m_recvFormats.emplace_back().Analyzes(child);
    }
}

const CZRLocalDataFormat* CZRLocalCommandFormat::findSendDataFormat() const
{
    return findDataFormat(m_sendFormats, std::nullopt);
}

const CZRLocalDataFormat* CZRLocalCommandFormat::findRecvDataFormat(std::optional<int32_t> result) const
{
    return findDataFormat(m_recvFormats, result);
}

} // namespace zrcm
