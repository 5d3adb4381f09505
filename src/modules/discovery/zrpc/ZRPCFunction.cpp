#include "modules/discovery/zrpc/ZRPCFunction.h"

#include "framework/definitions/ZRDefineAttribute.h"
#include "xml/ZRXmlElement.h"

namespace zrcm {
namespace {

// The attribute has to be as long as the hex digits of that many bytes.
const CZRString& RequireHex(const CZRXmlElement& element, std::string_view name, size_t byteCount)
{
    const CZRString& text = element.GetAttribute(name);
    if (text.View().size() != 2 * byteCount)
        ZRRejectAttribute(kZRPCModule, element, name);
    return text;
}

} // namespace

void CZRPCFunction::Load(const CZRXmlElement& element)
{
    m_deviceTypeText = RequireHex(element, "deviceType", sizeof m_deviceType);
    m_deviceType = m_deviceTypeText.HexToByte().value_or(0);
    m_functionText = RequireHex(element, "function", m_function.size());
    m_functionText.HexToBinary(m_function);
    m_packetType = ZRRequireAttribute(kZRPCModule, element, "packetType").Bytes().front();
    m_deviceNumber = element.GetAttribute("deviceNumber");
    m_condition = element.GetAttribute("condition");

    m_onTimeout = element.GetAttributeBool("onTimeout", true);
    m_onError = element.GetAttributeBool("onError", true);
    m_onErrorWithData = element.GetAttributeBool("onErrorWithData", true);
    m_onUnsupported = element.GetAttributeBool("onUnsupported", true);
    m_errorWithDataOK = element.GetAttributeBool("errorWithDataOK");
    m_forceSetup = element.GetAttributeBool("forceSetup");
    m_saveDeviceNumber = element.GetAttributeBool("saveDeviceNumber");
    m_sendUnencryption = element.GetAttributeBool("sendUnencryption");

    for (const CZRXmlElement& field : element.ChildElements("FieldName")) {
        if (const CZRString& name = field.GetAttribute("name"); !name.IsEmpty())
            m_fieldPaths[name] = field.GetAttribute("propertyPath");
    }
}

bool CZRPCFunction::IsFieldEnabled(std::string_view name) const
{
    return m_fieldPaths.empty() || m_fieldPaths.contains(name);
}

std::string_view CZRPCFunction::GetFieldPropertyPath(std::string_view name) const
{
    const auto found = m_fieldPaths.find(name);
    return found == m_fieldPaths.end() ? std::string_view() : found->second.View();
}

} // namespace zrcm
