// XML input: builds a document's tree from the events of the pull parser.

#include "xml/ZRXmlDocument.h"

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStreamOpener.h"
#include "xml/parser/PXP_Parser.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zrcm {
namespace {

// Callers see these limits: a document that exceeds one is refused as malformed.
constexpr PXP_Limits kLimits{.nCharDataSize = 32704};

// Feeds the parser from a stream.
class CZRXmlStream final : public PXP_InputStream
{
public:
    explicit CZRXmlStream(IZRStream& stream) : m_stream(stream) {}

    int32_t Read(std::span<uint8_t> buffer) override { return static_cast<int32_t>(m_stream.Read(buffer)); }

private:
    IZRStream& m_stream;
};

// Feeds the parser from memory.
class TextInput final : public PXP_InputStream
{
public:
    explicit TextInput(std::string_view text) : m_rest(ZRAsBytes(text)) {}

    int32_t Read(std::span<uint8_t> buffer) override
    {
        const size_t count = std::min(buffer.size(), m_rest.size());
        std::ranges::copy(m_rest.first(count), buffer.begin());
        m_rest = m_rest.subspan(count);
        return static_cast<int32_t>(count);
    }

private:
    ZRBytesView m_rest;
};

// Marks a document as loading for the length of a scope.
class LoadingScope
{
public:
    explicit LoadingScope(bool& loading) : m_loading(loading) { m_loading = true; }
    ~LoadingScope() { m_loading = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool& m_loading;
};

// One load of one document.
class TreeBuilder
{
public:
    // The name of the source goes into exceptions.
    TreeBuilder(CZRXmlDocument& document, std::string_view sourceName)
        : m_document(document),
          m_sourceName(sourceName)
    {}

    void Build(PXP_InputStream& input)
    {
        m_document.Clear();
        if (m_parser.Setup(kLimits) && m_parser.SetInput(&input)) {
            while (m_parser.HasNext())
                OnEvent(m_parser.Next());
        }
        if (m_parser.GetError() != PXP_NO_ERROR)
            Raise(EZRXmlException::kParserFailed);
    }

private:
    [[noreturn]] void Raise(uint32_t code) const
    {
        ZRRaise<EZRXmlException>(kStdModule, code, static_cast<uint32_t>(m_parser.GetError()), m_sourceName,
                                 m_lastElement, m_parser.GetLine());
    }

    void OnEvent(PXP_Event event)
    {
        // Adjacent pieces of text and CDATA make one node, which is added when something else follows.
        if (event == PXP_EVENT_TEXT || event == PXP_EVENT_CDATA) {
            m_text += m_parser.GetText();
            return;
        }
        if (!m_text.empty()) {
            m_parent->AppendChild(m_document.CreateTextNode(m_text));
            m_text.clear();
        }

        switch (event) {
        case PXP_EVENT_XML_DECLARATION: OnDeclaration(); break;
        case PXP_EVENT_START_TAG: OnStartTag(); break;
        case PXP_EVENT_END_TAG: OnEndTag(); break;
        case PXP_EVENT_COMMENT: OnComment(); break;
        default: break;
        }
    }

    void OnDeclaration()
    {
        m_document.SetVersion(m_parser.GetVersion());
        if (m_parser.GetVersion() != CZRXmlDocument::kVersion)
            Raise(EZRXmlException::kBadVersion);
        m_document.SetEncoding(m_parser.GetEncoding());
    }

    void OnStartTag()
    {
        m_lastElement = m_parent->AppendChild(
            m_document.CreateElement(Qualify(m_parser.GetPrefix(), m_parser.GetName())));
        m_parent = m_lastElement;

        // The tag's own namespace declarations go first. The parser lists them again among the attributes,
        // so there are no more attributes than it counts.
        m_lastElement->GetAttributes()->Reserve(m_parser.GetAttributeCount());
        for (int32_t index = m_namespaceCounts.back(); index < m_parser.GetNamespaceCount(); ++index) {
            const auto prefix = m_parser.GetNamespacePrefix(index);
            AddAttribute(prefix ? Qualify("xmlns", *prefix) : "xmlns", m_parser.GetNamespaceUri(index));
        }
        m_namespaceCounts.push_back(m_parser.GetNamespaceCount());

        for (int32_t index = 0; index < m_parser.GetAttributeCount(); ++index) {
            AddAttribute(Qualify(m_parser.GetAttributePrefix(index), m_parser.GetAttributeName(index)),
                         m_parser.GetAttributeValue(index));
        }
    }

    void OnEndTag()
    {
        m_parent = m_parent->GetParentNode();
        m_namespaceCounts.pop_back();
    }

    void OnComment()
    {
        m_comment += m_parser.GetText();
        if (!m_parser.IsContinued()) {
            m_parent->AppendChild(m_document.CreateComment(m_comment));
            m_comment.clear();
        }
    }

    void AddAttribute(std::string_view name, std::string_view value)
    {
        if (m_lastElement->GetAttribute(name).IsEmpty())
            m_lastElement->SetAttribute(name, value);
    }

    // The result lasts until the next call.
    std::string_view Qualify(std::string_view prefix, std::string_view name)
    {
        return prefix.empty() ? name : m_qualifiedName.assign(prefix).append(":").append(name);
    }

    CZRXmlDocument& m_document;
    CZRString m_sourceName;
    PXP_Parser m_parser;
    IZRXmlNode* m_parent = &m_document;
    CZRXmlElement* m_lastElement = nullptr;
    // How many declarations are in scope in the document and in each open element.
    std::vector<int32_t> m_namespaceCounts{0};
    std::string m_text;
    std::string m_comment;
    std::string m_qualifiedName;
};

} // namespace

void CZRXmlDocument::Load(IZRStream& stream)
{
    ZROperation(kStdModule, [&] {
        const CZRStreamOpener opener(stream, ZR_OPEN_READ);
        CZRXmlStream input(stream);
        const LoadingScope loading(m_loading);
        TreeBuilder(*this, stream.GetName()).Build(input);
    });
}

void CZRXmlDocument::LoadText(std::string_view text)
{
    ZROperation(kStdModule, [&] {
        TextInput input(text);
        const LoadingScope loading(m_loading);
        TreeBuilder(*this, {}).Build(input);
    });
}

} // namespace zrcm
