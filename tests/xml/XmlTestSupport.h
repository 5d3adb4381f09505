/*
 * Helpers that turn XML text into a document, a node back into text and a failure into its error
 * code, so that tests can compare plain strings and numbers.
 */
#pragma once

#include "foundation/error/ZROperation.h"
#include "xml/ZRXmlDocument.h"

#include <memory>
#include <string>
#include <string_view>

namespace zrcm::test {

inline std::unique_ptr<CZRXmlDocument> Parse(std::string_view text)
{
    auto document = std::make_unique<CZRXmlDocument>();
    document->LoadText(text);
    return document;
}

// A missing node gives "null", so a comparison fails with a readable text instead of a crash.
inline std::string Xml(const IZRXmlNode* pNode)
{
    return pNode ? std::string(pNode->GetXml().View()) : "null";
}

inline std::string Repeat(std::string_view text, size_t times)
{
    std::string repeated;
    while (times-- > 0)
        repeated += text;
    return repeated;
}

// The code of the EZRXmlException that the body raises; 0 for any other outcome.
template <class Body>
uint32_t XmlErrorOf(const Body& body)
{
    // ZRTry turns the exception into a value, and ZRAs gives null when it is of another type or
    // nothing was raised.
    const ZRFailure failure = ZRTry("test", body);
    const auto* pXml = ZRAs<EZRXmlException>(failure);
    return pXml ? pXml->GetXmlErrorCode() : 0;
}

} // namespace zrcm::test
