#include "framework/definitions/ZRDefineContainerWriter.h"

#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/error/ZROperation.h"
#include "framework/definitions/ZRDefineContainer.h"
#include "script/ZRScriptCollection.h"
#include "xml/ZRXmlDocument.h"

#include <map>
#include <string>

namespace zrcm {
namespace {

using container::Record;
using container::Token;

constexpr size_t kMaxEntrySize = UINT8_MAX;
constexpr size_t kMaxTextSize = UINT16_MAX;
constexpr size_t kMaxIndex = UINT16_MAX;

// Builds the payload of one document record.
class DocumentWriter
{
public:
    ZRBytes writeDocument(const CZRXmlDocument& document)
    {
        writeTaggedString(Token::Version, document.GetVersion());
        writeTaggedString(Token::Encoding, document.GetEncoding());
        writeChildNodes(*document.GetChildNodes());
        writeToken(Token::End);

        m_table.WriteU8(0);
        m_table.WriteBytes(m_tokens.GetBytes());
        return m_table.TakeBytes();
    }

private:
    void writeChildNodes(const CZRXmlNodeList& children)
    {
        for (const IZRXmlNode& child : children) {
            if (const CZRXmlElement* pElement = child.AsElement())
                writeElement(*pElement);
            else if (child.GetNodeType() == ZRXmlNodeType::Text)
                writeTaggedString(Token::Text, child.GetNodeValue());
        }
    }

    void writeElement(const CZRXmlElement& element)
    {
        writeIndexedToken(Token::StartElement, element.GetTagName());
        for (const IZRXmlNode& attribute : *element.GetAttributes())
            writeAttribute(attribute.GetNodeName(), ZRInvertBits(attribute.GetNodeValue()));
        writeChildNodes(*element.GetChildNodes());
        writeIndexedToken(Token::EndElement, element.GetTagName());
    }

    void writeAttribute(std::string_view name, std::string_view storedValue)
    {
        if (storedValue.empty()) {
            writeIndexedToken(Token::EmptyAttribute, name);
        } else if (storedValue.size() <= kMaxEntrySize) {
            writeIndexedToken(Token::IndexedAttribute, name);
            writeStringRef(storedValue);
        } else {
            writeIndexedToken(Token::InlineAttribute, name);
            writeText(storedValue);
        }
    }

    void writeToken(Token token) { m_tokens.WriteU8(static_cast<uint8_t>(token)); }
    void writeStringRef(std::string_view text) { m_tokens.WriteU16(registerString(text)); }

    void writeIndexedToken(Token token, std::string_view text)
    {
        writeToken(token);
        writeStringRef(text);
    }

    // An empty text takes no token.
    void writeTaggedString(Token token, std::string_view text)
    {
        if (text.empty())
            return;
        writeToken(token);
        writeText(text);
    }

    void writeText(std::string_view text)
    {
        if (text.size() > kMaxTextSize)
            ZRRaise<EZRInvalidParamException>(kFrameworkModule);
        m_tokens.WriteU16(static_cast<uint16_t>(text.size()));
        m_tokens.WriteText(text);
    }

    uint16_t registerString(std::string_view text)
    {
        if (const auto known = m_indexes.find(text); known != m_indexes.end())
            return known->second;
        // A length of 0 would end the table.
        if (text.empty() || text.size() > kMaxEntrySize)
            ZRRaise<EZRInvalidParamException>(kFrameworkModule);
        if (m_indexes.size() > kMaxIndex)
            ZRRaise<EZRMemoryAllocException>(kFrameworkModule);

        const auto index = static_cast<uint16_t>(m_indexes.size());
        m_indexes.emplace(text, index);
        m_table.WriteU8(static_cast<uint8_t>(text.size()));
        m_table.WriteText(text);
        return index;
    }

    CZRByteWriter m_table;
    CZRByteWriter m_tokens;
    std::map<std::string, uint16_t, std::less<>> m_indexes;
};

void writeRecord(CZRByteWriter& output, Record type, ZRBytesView payload)
{
    output.WriteU8(static_cast<uint8_t>(type));
    output.WriteU32(static_cast<uint32_t>(payload.size()));
    output.WriteZeros(container::kRecordReserved);
    output.WriteBytes(payload);
}

} // namespace

ZRBytes ZRWriteDefineContainer(const ZRDefineDocuments& documents, const CZRScriptCollection& scripts)
{
    CZRByteWriter output;
    output.WriteText(container::kMagic);
    output.WriteU8(container::kVersion);
    output.WriteU8(0);
    output.WriteZeros(container::kHeaderReserved);

    for (const auto& [name, document] : documents)
        writeRecord(output, Record::Document, DocumentWriter().writeDocument(*document));
    for (const CZRScript* pScript : scripts)
        writeRecord(output, Record::Script, pScript->GetData());
    return output.TakeBytes();
}

} // namespace zrcm
