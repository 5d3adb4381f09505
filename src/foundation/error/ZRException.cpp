#include "foundation/error/ZRException.h"

#include <iterator>
#include <string>

namespace zrcm {
namespace {

constexpr std::string_view kParserErrorNames[] = {
    "PXP_NO_ERROR",
    "PXP_SYNTAX_ERROR",
    "PXP_ENCODING_DISAGREEMENT_ERROR",
    "PXP_INPUT_STREAM_ERROR",
    "PXP_NOT_SUPPORT_ENCODING_ERROR",
    "PXP_MEMORY_ALLOCATION_ERROR",
    "PXP_BUFFER_OVERFLOW_ERROR",
};

std::string_view ParserErrorName(uint32_t code)
{
    return code < std::size(kParserErrorNames) ? kParserErrorNames[code] : "Unknown";
}

// Codes are stored unsigned but shown signed.
std::string Signed(uint32_t code)
{
    return std::to_string(static_cast<int32_t>(code));
}

std::string Join(const auto&... pieces)
{
    std::string text;
    (text.append(std::string_view(pieces)), ...);
    return text;
}

std::string Remark(std::string_view text)
{
    return text.empty() ? std::string() : Join(" : ", text);
}

} // namespace

EZRException::EZRException(const ZRLocation& where, ZR_CONST_STR className, bool traced)
    : m_className(className),
      m_moduleName(where.moduleName),
      m_fileName(where.GetFileName()),
      m_line(where.source.line()),
      m_traced(traced)
{}

EZRUnexpectedException::EZRUnexpectedException(const ZRLocation& where, CZRString message)
    : EZRException(where, "EZRUnexpectedException"),
      m_message(std::move(message))
{}

EZRUnexpectedException::EZRUnexpectedException(const ZRLocation& where, int32_t signedCode)
    : EZRUnexpectedException(where)
{
    m_signedCode = signedCode;
}

EZRUnexpectedException::EZRUnexpectedException(const ZRLocation& where, uint32_t unsignedCode)
    : EZRUnexpectedException(where)
{
    m_unsignedCode = unsignedCode;
}

CZRString EZRUnexpectedException::ToString() const
{
    const auto errorCode = [](auto code) { return code == 0 ? "" : ": Error code=" + std::to_string(code); };
    return Join(GetClassName(), errorCode(m_unsignedCode), errorCode(m_signedCode), Remark(m_message));
}

EZRNotExistException::EZRNotExistException(const ZRLocation& where, CZRString name)
    : EZRException(where, "EZRNotExistException"),
      m_name(std::move(name))
{}

CZRString EZRNotExistException::ToString() const
{
    return Join(GetClassName(), ": Name=", m_name);
}

EZRUnsupportedException::EZRUnsupportedException(const ZRLocation& where, CZRString methodName)
    : EZRException(where, "EZRUnsupportedException"),
      m_methodName(std::move(methodName))
{}

CZRString EZRUnsupportedException::ToString() const
{
    return Join(GetClassName(), ": Method Name=", m_methodName);
}

EZRIOException::EZRIOException(const ZRLocation& where, CZRString filePath, uint32_t systemErrorCode)
    : EZRException(where, "EZRIOException"),
      m_filePath(std::move(filePath)),
      m_systemErrorCode(systemErrorCode)
{}

CZRString EZRIOException::ToString() const
{
    return Join(GetClassName(), ": File Path=", m_filePath, ": System ErrorCode=", Signed(m_systemErrorCode));
}

EZROpenException::EZROpenException(const ZRLocation& where, CZRString filePath, uint32_t systemErrorCode)
    : EZRException(where, "EZROpenException"),
      m_filePath(std::move(filePath)),
      m_systemErrorCode(systemErrorCode)
{}

CZRString EZROpenException::ToString() const
{
    return Join(GetClassName(), ": File path=", m_filePath, ": System ErrorCode=", Signed(m_systemErrorCode));
}

EZRErrorResultException::EZRErrorResultException(const ZRLocation& where, CZRString protocolName,
                                                 uint32_t resultCode)
    : EZRException(where, "EZRErrorResultException"),
      m_protocolName(std::move(protocolName)),
      m_resultCode(resultCode)
{}

CZRString EZRErrorResultException::ToString() const
{
    return Join(GetClassName(), ": ProtocolName=", m_protocolName, ": Result code=", Signed(m_resultCode));
}

EZRCommunicationException::EZRCommunicationException(const ZRLocation& where, uint32_t systemErrorCode,
                                                     CZRString address, bool traced)
    : EZRException(where, "EZRCommunicationException", traced),
      m_address(std::move(address)),
      m_systemErrorCode(systemErrorCode)
{}

CZRString EZRCommunicationException::ToString() const
{
    return Join(GetClassName(), ": Exception Address=", m_address,
                ": System ErrorCode=", Signed(m_systemErrorCode));
}

EZRXmlException::EZRXmlException(const ZRLocation& where, uint32_t xmlErrorCode, uint32_t parserErrorCode,
                                 CZRString text)
    : EZRException(where, "EZRXmlException"),
      m_xmlErrorCode(xmlErrorCode),
      m_parserErrorCode(parserErrorCode),
      m_text(std::move(text))
{}

CZRString EZRXmlException::ToString() const
{
    std::string text = Join(GetClassName(), ": Xml error code=", Signed(m_xmlErrorCode));
    if (m_xmlErrorCode == kParserFailed)
        text += Join(" : Parser error code=", Signed(m_parserErrorCode), "(",
                     ParserErrorName(m_parserErrorCode), ")");
    return Join(text, Remark(m_text), Remark(m_xml));
}

} // namespace zrcm
