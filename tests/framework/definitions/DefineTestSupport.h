#pragma once

#include "foundation/stream/ZRMemoryStream.h"
#include "framework/definitions/ZRDefineLoader.h"
#include "xml/ZRXmlDocument.h"

#include <string>
#include <string_view>

namespace zrcm::test {

inline std::string Saved(const CZRDefineLoader& loader)
{
    CZRMemoryStream stream;
    loader.SaveBinary(stream);
    return std::string(ZRAsText(stream.GetBytes()));
}

// The root of a filed document as text.
inline std::string RootOf(const CZRDefineLoader& loader, std::string_view name)
{
    const CZRXmlDocument* pDocument = loader.GetDocument(name);
    return pDocument ? std::string(pDocument->GetDocumentElement()->GetXml().View()) : "missing";
}

} // namespace zrcm::test
