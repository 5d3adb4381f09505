// Start tags with their attributes and namespace declarations, and end tags.

#include "xml/parser/PXP_Parser.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr std::string_view kDefaultDeclaration = "xmlns";
constexpr std::string_view kPrefixDeclaration = "xmlns:";
constexpr std::string_view kReservedPrefix = "xml";
// Attributes such as xml:lang need no declaration and keep their whole name.
constexpr std::string_view kReservedAttribute = "xml:";

constexpr bool CanStartName(char byte)
{
    return byte != '>' && byte != '<' && byte != ':';
}

constexpr bool EndsElementName(char byte)
{
    return PXP_IsWhitespace(byte) || byte == '/' || byte == '>' || byte == PXP_Reader::kEnd;
}

} // namespace

// After "<".
bool PXP_Parser::ParseStartTag()
{
    m_state.phase = Phase::Root;
    m_attributes.Clear();
    m_attributeNames.Clear();
    m_attributeValues.Clear();

    const size_t outerDeclarations = m_namespaces.Size();
    Prefix prefix;
    PXP_ElementInfo element;
    if (!Require(CanStartName(m_reader.Current())) || !RequireRoom(!m_elements.IsFull()) ||
        !ParseElementName(prefix, element) || !ParseAttributes())
        return false;
    m_state.emptyElement = m_reader.Accept('/');

    const bool isPrefixed = !prefix.View().empty();
    element.declarationCount = m_namespaces.Size() - outerDeclarations;
    element.binding = FindNamespace(isPrefixed ? std::optional(prefix.View()) : std::nullopt);
    m_elements.Push(element);
    return RequireClose() && Require(element.binding || !isPrefixed) && ResolveAttributePrefixes();
}

// Of a name with several colons, the last two parts count. The local part must not be empty: "< />" is
// no element, and would be saved as "</>".
bool PXP_Parser::ParseElementName(Prefix& prefix, PXP_ElementInfo& element)
{
    bool isFirstColon = true;
    for (; !EndsElementName(m_reader.Current()); m_reader.Advance()) {
        if (m_reader.Current() != ':') {
            if (!RequireRoom(element.localName.Append(m_reader.Current())))
                return false;
            continue;
        }
        if (!prefix.Assign(element.localName.View()))
            return Fail(isFirstColon ? PXP_BUFFER_OVERFLOW_ERROR : PXP_SYNTAX_ERROR);
        element.localName.Clear();
        isFirstColon = false;
    }
    return Require(!element.localName.View().empty());
}

// Reads up to the ">" or "/" that ends the tag.
bool PXP_Parser::ParseAttributes()
{
    for (;;) {
        const bool isSeparated = m_reader.SkipWhitespace();
        const char byte = m_reader.Current();
        if (byte == '>' || byte == '/')
            return true;
        if (!Require(isSeparated && byte != '<') || !ParseAttribute())
            return false;
    }
}

bool PXP_Parser::ParseAttribute()
{
    PXP_AttributeInfo attribute;
    if (!ParseAttributeName(attribute))
        return false;

    const std::string_view name = attribute.name;
    const bool isDeclaration = name == kDefaultDeclaration || name.starts_with(kPrefixDeclaration);
    attribute.isPrefixed =
        !isDeclaration && !name.starts_with(kReservedAttribute) && name.find(':') != std::string_view::npos;

    PXP_NamespaceInfo declaration;
    if (name.starts_with(kPrefixDeclaration) && !ParseDeclaredPrefix(name, declaration))
        return false;
    const auto earlier = m_attributes.Items();
    if (!ParseAttributeValue(attribute) || !RequireRoom(!m_attributes.IsFull()) ||
        !Require(std::ranges::find(earlier, name, &PXP_AttributeInfo::name) == earlier.end()))
        return false;
    m_attributes.Push(attribute);

    if (isDeclaration) {
        if (!RequireRoom(declaration.uri.Assign(attribute.value) && !m_namespaces.IsFull()))
            return false;
        m_namespaces.Push(declaration);
    }
    return true;
}

bool PXP_Parser::ParseAttributeName(PXP_AttributeInfo& attribute)
{
    const size_t start = m_attributeNames.Size();
    for (; !PXP_IsWhitespace(m_reader.Current()) && m_reader.Current() != '='; m_reader.Advance()) {
        if (!Require(!m_reader.IsEnd()) || !RequireRoom(m_attributeNames.Size() < m_attributeNameSize))
            return false;
        m_attributeNames.Push(m_reader.Current());
    }
    attribute.name = PXP_View(m_attributeNames, start);
    if (!Require(!attribute.name.empty()))
        return false;
    m_attributeNames.Push('\0');
    return true;
}

bool PXP_Parser::ParseDeclaredPrefix(std::string_view name, PXP_NamespaceInfo& declaration)
{
    const std::string_view prefix = name.substr(kPrefixDeclaration.size());
    declaration.isDefault = false;
    return Require(!prefix.starts_with(kReservedPrefix)) && RequireRoom(declaration.prefix.Assign(prefix));
}

// Moves past "=" and the quote after it.
bool PXP_Parser::ParseOpeningQuote(char& quote)
{
    m_reader.SkipWhitespace();
    if (!Require(m_reader.Accept('=')))
        return false;
    m_reader.SkipWhitespace();
    quote = m_reader.Current();
    return Require(m_reader.Accept('"') || m_reader.Accept('\''));
}

// White space becomes blanks, except where a reference stands for it.
bool PXP_Parser::ParseAttributeValue(PXP_AttributeInfo& attribute)
{
    const size_t start = m_attributeValues.Size();
    char quote = 0;
    if (!ParseOpeningQuote(quote) || !RequireRoom(start < m_attributeValueSize))
        return false;

    Replacement replacement;
    while (m_reader.Current() != quote) {
        const char byte = m_reader.Current();
        if (!Require(byte != '<' && byte != PXP_Reader::kEnd))
            return false;
        if (byte == '&') {
            if (!ResolveReference(quote, replacement) || !StoreValue(replacement.View()))
                return false;
            continue;
        }
        if (!StoreValue({PXP_IsWhitespace(byte) ? " " : &byte, 1}))
            return false;
        m_reader.Advance();
        if (byte == '\r')
            m_reader.Accept('\n');
    }
    m_reader.Advance();
    attribute.value = PXP_View(m_attributeValues, start);
    m_attributeValues.Push('\0');
    return true;
}

bool PXP_Parser::StoreValue(std::string_view bytes)
{
    if (!RequireRoom(m_attributeValues.Size() + bytes.size() <= m_attributeValueSize))
        return false;
    m_attributeValues.Append(bytes);
    return true;
}

// Runs at the end of the tag, because a declaration may follow the attribute that uses it.
bool PXP_Parser::ResolveAttributePrefixes()
{
    for (PXP_AttributeInfo& attribute : m_attributes.Items()) {
        if (!attribute.isPrefixed)
            continue;
        const size_t colon = attribute.name.find(':');
        attribute.binding = FindNamespace(attribute.name.substr(0, colon));
        if (!Require(attribute.binding != nullptr))
            return false;
        attribute.name.remove_prefix(colon + 1);
    }
    return true;
}

// After "</". The element stays open until the next event is asked for.
bool PXP_Parser::ParseEndTag()
{
    const PXP_ElementInfo& element = m_elements.Top();
    const bool isPrefixed = element.binding && !element.binding->isDefault;
    const bool matches =
        CanStartName(m_reader.Current()) &&
        (!isPrefixed || (m_reader.Accept(element.binding->prefix.View()) && m_reader.Accept(':'))) &&
        m_reader.Accept(element.localName.View());
    if (!Require(matches))
        return false;
    m_reader.SkipWhitespace();
    return RequireClose();
}

} // namespace zrcm
