#include "modules/snmp/ZRSNMPErrors.h"

#include "foundation/error/ZROperation.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "xml/ZRXmlDocument.h"

namespace zrcm {
namespace {

void MaskCommunities(CZRXmlElement& element)
{
    if (!element.GetAttribute("community").IsEmpty())
        element.SetAttribute("community", "***");
    for (CZRXmlElement& child : element.ChildElements())
        MaskCommunities(child);
}

} // namespace

void ZRRaiseSNMPError(const ZRLocation& where, int32_t code)
{
    ZRRaise<EZRErrorResultException>(where, "SNMP", static_cast<uint32_t>(code));
}

void ZRCheckSNMPResult(const ZRLocation& where, snmp::Result result)
{
    // Only a stop aborts the library, and it may do so before the transport below has seen the stop.
    if (result == snmp::kAborted)
        ZRRaise<EZRStopFunctionException>(where);
    if (result != snmp::kOk)
        ZRRaise<EZRErrorResultException>(where, "SNMP(@snmpapi)", static_cast<uint32_t>(result));
}

void ZRRaiseSNMPDefinitionError(const ZRLocation& where, const CZRXmlElement& element,
                                std::string_view attribute)
{
    CZRXmlDocument scratch;
    const auto copy = scratch.CreateElement(element.GetTagName());
    MaskCommunities(copy->CopyFrom(element));
    ZRRaise<EZRDefineFormatException>(where, copy->GetXml(), attribute);
}

const CZRString& ZRRequireSNMPAttribute(const ZRLocation& where, const CZRXmlElement& element,
                                        std::string_view attribute)
{
    const CZRString& value = element.GetAttribute(attribute);
    if (value.IsEmpty())
        ZRRaiseSNMPDefinitionError(where, element, attribute);
    return value;
}

} // namespace zrcm
