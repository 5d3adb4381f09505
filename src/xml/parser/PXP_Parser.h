#pragma once

#include "xml/parser/PXP_Buffer.h"
#include "xml/parser/PXP_Reader.h"
#include "xml/parser/PXP_Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zrcm {

// A pull parser for one XML document at a time: Setup, SetInput, then Next until HasNext is false. It works
// in memory of a fixed size, raises nothing of its own, and never expands a declared entity.
//
// Texts are UTF-8 and last until the next call of Next or Setup. Outside the events that a getter is for,
// or with an index out of range, it gives an empty text, false or -1.
class PXP_Parser
{
public:
    // Resets the parser. Buffers whose limits are unchanged are kept. Both return false on failure, and
    // GetError tells why. The input must outlive the parsing.
    bool Setup(const PXP_Limits& limits);
    bool SetInput(PXP_InputStream* pInput);

    // Reads the next event. An error and the end of the document are final.
    PXP_Event Next();

    PXP_Event GetEventType() const { return m_state.event; }
    bool HasNext() const { return !IsAt(PXP_EVENT_ERROR) && !IsAt(PXP_EVENT_END_DOCUMENT); }
    PXP_Error GetError() const { return m_state.error; }
    uint32_t GetLine() const { return m_reader.GetLine(); }
    PXP_Encoding GetInputEncoding() const { return m_reader.GetEncoding(); }

    // For the XML declaration: the values as written.
    std::string_view GetVersion() const;
    std::string_view GetEncoding() const;

    // For texts, comments and CDATA sections, which come in pieces of about nCharDataSize bytes. Only the
    // pieces of a text are sure to end between characters.
    std::string_view GetText() const;
    bool IsWhitespace() const;
    bool IsContinued() const { return IsAtCharacterData() && m_state.continued; }

    // For start and end tags; an empty-element tag gives one of each.
    std::string_view GetName() const;
    std::string_view GetPrefix() const;

    // For tags: the declarations in scope, outermost first. A default declaration has no prefix.
    int32_t GetNamespaceCount() const;
    std::optional<std::string_view> GetNamespacePrefix(int32_t index) const;
    std::string_view GetNamespaceUri(int32_t index) const;

    // For any event: the URI of the innermost declaration of a prefix, or of the default namespace.
    std::optional<std::string_view> GetNamespace(std::optional<std::string_view> prefix) const;

    // For start tags. Namespace declarations are among the attributes, under their full names.
    int32_t GetAttributeCount() const;
    std::string_view GetAttributeName(int32_t index) const;
    std::string_view GetAttributePrefix(int32_t index) const;
    std::string_view GetAttributeNamespace(int32_t index) const;
    std::string_view GetAttributeValue(int32_t index) const;

private:
    static constexpr size_t kMaxVersion = 8;
    static constexpr size_t kMaxEncoding = 12;
    static constexpr size_t kMaxPrefix = 16;
    static constexpr size_t kMaxLocalName = 32;
    static constexpr size_t kMaxUri = 128;
    static constexpr size_t kMaxReference = 16;

    using Prefix = PXP_ShortText<kMaxPrefix>;
    using Replacement = PXP_ShortText<kMaxReference>;

    enum class Phase { Declaration, Prolog, Root, Epilog };

    struct PXP_NamespaceInfo
    {
        bool isDefault = true;
        Prefix prefix;
        PXP_ShortText<kMaxUri> uri;
    };

    struct PXP_ElementInfo
    {
        PXP_ShortText<kMaxLocalName> localName;
        size_t declarationCount = 0;
        const PXP_NamespaceInfo* binding = nullptr;
    };

    struct PXP_AttributeInfo
    {
        std::string_view name;
        std::string_view value;
        bool isPrefixed = false;
        const PXP_NamespaceInfo* binding = nullptr;
    };

    struct State
    {
        PXP_Event event = PXP_EVENT_START_DOCUMENT;
        PXP_Error error = PXP_NO_ERROR;
        Phase phase = Phase::Prolog;
        bool doctypeSeen = false;
        bool emptyElement = false;
        // More pieces of the current text, comment or section follow.
        bool continued = false;
        // Dashes or brackets that were read but may yet turn out to be the end of a comment or section.
        int32_t pendingMarks = 0;
        // What a reference stands for, until there is room to store it.
        Replacement pendingReplacement;
        PXP_ShortText<kMaxVersion> version;
        PXP_ShortText<kMaxEncoding> encoding;
    };

    bool IsAt(PXP_Event event) const { return m_state.event == event; }
    bool IsAtTag() const { return IsAt(PXP_EVENT_START_TAG) || IsAt(PXP_EVENT_END_TAG); }
    bool IsAtCharacterData() const;
    const PXP_NamespaceInfo* NamespaceAt(int32_t index) const;
    const PXP_AttributeInfo* AttributeAt(int32_t index) const;
    const PXP_NamespaceInfo* FindNamespace(std::optional<std::string_view> prefix) const;

    // The steps below return false once they have recorded an error. A whole construct is read up to its
    // closing ">", on which the cursor stays: nothing is read before it is needed.
    bool Fail(PXP_Error error);
    bool Check(PXP_Error error) { return error == PXP_NO_ERROR || Fail(error); }
    bool Require(bool wellFormed) { return wellFormed || Fail(PXP_SYNTAX_ERROR); }
    bool RequireRoom(bool fits) { return fits || Fail(PXP_BUFFER_OVERFLOW_ERROR); }
    bool RequireClose() { return Require(m_reader.Current() == '>'); }

    PXP_Event ReadEvent();
    PXP_Event ReadNextPiece();
    PXP_Event ReadMarkup();
    PXP_Event ReadBangMarkup();
    void PopElement();

    // PXP_ParserProlog.cpp
    bool ParseDeclaration();
    template <size_t Capacity>
    bool ParseDeclarationValue(std::string_view keyword, PXP_ShortText<Capacity>& value);
    bool SkipDoctype();
    bool SkipProcessingInstruction();

    // PXP_ParserText.cpp
    bool ParseText();
    bool ReadSomeText();
    void CompleteCharacter();
    bool ParseComment() { return ParseDelimited('-'); }
    bool ParseCData() { return ParseDelimited(']'); }
    bool ParseDelimited(char mark);
    bool ResolveReference(char delimiter, Replacement& replacement);
    bool DecodeCharReference(std::string_view number, Replacement& replacement);

    // PXP_ParserTags.cpp
    bool ParseStartTag();
    bool ParseElementName(Prefix& prefix, PXP_ElementInfo& element);
    bool ParseAttributes();
    bool ParseAttribute();
    bool ParseAttributeName(PXP_AttributeInfo& attribute);
    bool ParseAttributeValue(PXP_AttributeInfo& attribute);
    bool StoreValue(std::string_view bytes);
    bool ParseOpeningQuote(char& quote);
    bool ParseDeclaredPrefix(std::string_view name, PXP_NamespaceInfo& declaration);
    bool ResolveAttributePrefixes();
    bool ParseEndTag();

    State m_state;
    size_t m_charDataSize = 0;
    size_t m_attributeNameSize = 0;
    size_t m_attributeValueSize = 0;
    PXP_Reader m_reader;
    PXP_Buffer<char> m_charData;
    PXP_Buffer<char> m_attributeNames;
    PXP_Buffer<char> m_attributeValues;
    PXP_Buffer<PXP_AttributeInfo> m_attributes;
    PXP_Buffer<PXP_ElementInfo> m_elements;
    PXP_Buffer<PXP_NamespaceInfo> m_namespaces;
};

} // namespace zrcm
