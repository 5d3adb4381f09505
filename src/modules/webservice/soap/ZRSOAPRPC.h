#pragma once

#include "xml/ZRXmlElement.h"

namespace zrcm {

// Marks an element of a template that stands for a whole XML document, and names the property that holds it.
inline constexpr std::string_view kPropertyPathAttribute = "zrcm:propertyPath";

// The commands that need more than their templates.
enum class ZRSOAPCommand { Other, Command, GetData, GetFile, SetFile, TransferWithData };

// An "RPC" element of the definitions, which must outlive this view of it.
struct ZRSOAPRPC
{
    // Raises EZRInvalidParamException without "rpcCommand", or for a "Command" without "command".
    explicit ZRSOAPRPC(const CZRXmlElement& element);

    const CZRXmlElement& definition;
    ZRSOAPCommand command = ZRSOAPCommand::Other;
    // The last segment of the action URI.
    CZRString action;
    const CZRXmlElement* pReplyTemplate = nullptr;
};

} // namespace zrcm
