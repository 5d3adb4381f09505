#include "modules/transport/local/ZRLocalDefinition.h"

#include "foundation/error/ZROperation.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "xml/ZRXmlElement.h"

namespace zrcm {

void ZRRejectLocalAttribute(const CZRXmlElement& element, std::string_view name, std::source_location source)
{
    ZRRaise<EZRDefineFormatException>({kLocalModule, source}, element.GetXml(), name);
}

const CZRString& ZRRequireLocalAttribute(const CZRXmlElement& element, std::string_view name,
                                         std::source_location source)
{
    const CZRString& value = element.GetAttribute(name);
    if (value.IsEmpty())
        ZRRejectLocalAttribute(element, name, source);
    return value;
}

} // namespace zrcm
