#include "framework/definitions/ZRDefineContainerReader.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/error/ZROperation.h"
#include "framework/definitions/ZRDefineContainer.h"
#include "script/ZRScriptCollection.h"
#include "xml/ZRXmlDocument.h"

#include <optional>
#include <utility>
#include <vector>

namespace zrcm {
namespace {

using container::Record;
using container::Token;

// Trees are copied, written and destroyed recursively.
constexpr size_t kMaxDepth = 256;

void Require(bool wellFormed, const CZRString& path)
{
    if (!wellFormed)
        ZRRaise<EZRIOException>(kFrameworkModule, path, 0U);
}

// Reads one document record. The record may end early, without its terminator or with elements open.
class DocumentReader
{
public:
    DocumentReader(ZRBytesView payload, const CZRString& path, ZRDefineDocuments& documents)
        : m_reader(payload),
          m_path(path),
          m_documents(documents)
    {}

    // Returns the number of bytes up to and including the terminator.
    size_t analyzesDocument()
    {
        while (const size_t length = readByteOrEnd())
            m_strings.push_back(readBytes(length));
        while (const uint8_t opcode = readByteOrEnd())
            analyzesToken(static_cast<Token>(opcode));
        return m_reader.GetPosition();
    }

private:
    void analyzesToken(Token token)
    {
        const bool afterRoot = m_document && m_openElements.empty();
        Require(!afterRoot, m_path);
        switch (token) {
        case Token::DocumentName: m_name = readText(); break;
        case Token::Version: m_version = readText(); break;
        case Token::Encoding: m_encoding = readText(); break;
        case Token::StartElement: startElement(readString()); break;
        default: Require(m_document != nullptr, m_path); analyzesContent(token, *m_openElements.back());
        }
    }

    void analyzesContent(Token token, CZRXmlElement& element)
    {
        switch (token) {
        case Token::EndElement:
            Require(ZREqualsNoCase(element.GetTagName(), CZRString(readString())), m_path);
            m_openElements.pop_back();
            break;
        case Token::IndexedAttribute:
        case Token::InlineAttribute:
        case Token::EmptyAttribute: analyzesAttribute(token, element); break;
        case Token::Text: element.AppendChild(m_document->CreateTextNode(readText())); break;
        // An unknown opcode has no operands.
        default: break;
        }
    }

    void analyzesAttribute(Token token, CZRXmlElement& element)
    {
        auto attribute = m_document->CreateAttribute(readString());
        if (token != Token::EmptyAttribute) {
            const std::string_view stored = token == Token::IndexedAttribute ? readString() : readText();
            attribute->SetNodeValue(ZRInvertBits(stored));
        }
        element.SetAttributeNode(std::move(attribute));
    }

    void startElement(std::string_view tagName)
    {
        Require(m_openElements.size() < kMaxDepth, m_path);
        m_openElements.push_back(m_document ? m_openElements.back()->AppendElement(tagName)
                                            : startDocument(tagName));
    }

    // Files the document in place of any other of its name, and returns its root.
    CZRXmlElement* startDocument(std::string_view tagName)
    {
        auto document = std::make_unique<CZRXmlDocument>();
        document->SetVersion(m_version);
        document->SetEncoding(m_encoding);
        CZRXmlElement* pRoot = document->AppendChild(document->CreateElement(tagName));
        m_document = document.get();
        m_documents.insert_or_assign(CZRString(m_name.value_or(tagName)), std::move(document));
        return pRoot;
    }

    uint8_t readByteOrEnd() { return m_reader.AtEnd() ? 0 : m_reader.ReadU8(); }
    std::string_view readText() { return readBytes(m_reader.ReadU16()); }

    std::string_view readBytes(size_t count)
    {
        const std::string_view bytes = m_reader.TakeText(count);
        Require(m_reader.IsOk(), m_path);
        return bytes;
    }

    // Reads an index and gives the table's entry.
    std::string_view readString()
    {
        const size_t index = m_reader.ReadU16();
        Require(m_reader.IsOk() && index < m_strings.size(), m_path);
        return m_strings[index];
    }

    CZRByteReader m_reader;
    const CZRString& m_path;
    ZRDefineDocuments& m_documents;
    std::vector<std::string_view> m_strings;
    std::optional<std::string_view> m_name;
    std::string_view m_version = CZRXmlDocument::kVersion;
    std::string_view m_encoding = CZRXmlDocument::kEncoding;
    // Null until the root starts.
    CZRXmlDocument* m_document = nullptr;
    std::vector<CZRXmlElement*> m_openElements;
};

void analyzesHeader(CZRByteReader& reader)
{
    const bool isKnown = reader.TakeText(container::kMagic.size()) == container::kMagic &&
                         reader.ReadU8() <= container::kVersion && reader.ReadU8() == 0;
    reader.Skip(container::kHeaderReserved);
    if (!isKnown || !reader.IsOk())
        ZRRaise<EZRUnsupportedException>(kFrameworkModule, "analyzesHeader");
}

void analyzesScript(ZRBytesView image, CZRScriptCollection& scripts)
{
    CZRScript script;
    script.Load(image, true);
    if (!script.GetName().IsEmpty())
        scripts.Create(script.GetName())->Assign(script);
}

} // namespace

void ZRReadDefineContainer(ZRBytesView bytes, const CZRString& path, ZRDefineDocuments& documents,
                           CZRScriptCollection& scripts)
{
    CZRByteReader reader(bytes);
    analyzesHeader(reader);
    while (!reader.AtEnd()) {
        const auto type = static_cast<Record>(reader.ReadU8());
        const size_t size = reader.ReadU32();
        reader.Skip(container::kRecordReserved);
        const size_t start = reader.GetPosition();
        const ZRBytesView payload = reader.Take(size);
        Require(reader.IsOk() && (type == Record::Document || type == Record::Script), path);

        // The next record follows a document's terminator, even if the size claims more.
        if (type == Record::Document)
            reader.Seek(start + DocumentReader(payload, path, documents).analyzesDocument());
        else
            analyzesScript(payload, scripts);
    }
}

} // namespace zrcm
