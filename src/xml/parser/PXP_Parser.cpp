#include "xml/parser/PXP_Parser.h"

#include <algorithm>
#include <utility>

namespace zrcm {
namespace {

// A piece of text runs over its limit to finish its last character.
constexpr size_t kCharacterOverrun = 3;

// A limit that leaves no room for anything would stall the parser.
size_t AtLeastOne(int32_t limit)
{
    return static_cast<size_t>(std::max(limit, 1));
}

PXP_Event EventIf(bool parsed, PXP_Event event)
{
    return parsed ? event : PXP_EVENT_ERROR;
}

} // namespace

bool PXP_Parser::Setup(const PXP_Limits& limits)
{
    m_state = {};
    m_charDataSize = AtLeastOne(limits.nCharDataSize);
    m_attributeNameSize = AtLeastOne(limits.nAttrNameSize);
    m_attributeValueSize = AtLeastOne(limits.nAttrValueSize);

    // The last name or value may fill its buffer, and then puts its terminator after it.
    const bool allocated = m_reader.Setup(AtLeastOne(limits.nReadSize)) &&
                           m_charData.Allocate(m_charDataSize + kCharacterOverrun) &&
                           m_attributeNames.Allocate(m_attributeNameSize + 1) &&
                           m_attributeValues.Allocate(m_attributeValueSize + 1) &&
                           m_attributes.Allocate(static_cast<size_t>(std::max(limits.nMaxAttributes, 0))) &&
                           m_elements.Allocate(static_cast<size_t>(std::max(limits.nMaxDepth, 0))) &&
                           m_namespaces.Allocate(static_cast<size_t>(std::max(limits.nMaxNamespaces, 0)));
    return allocated || Fail(PXP_MEMORY_ALLOCATION_ERROR);
}

bool PXP_Parser::SetInput(PXP_InputStream* pInput)
{
    if (!HasNext() || !Check(pInput ? m_reader.SetInput(*pInput) : PXP_INPUT_STREAM_ERROR))
        return false;
    m_state.phase = m_reader.StartsWithDeclaration() ? Phase::Declaration : Phase::Prolog;
    return true;
}

PXP_Event PXP_Parser::Next()
{
    if (HasNext())
        m_state.event = ReadEvent();
    return m_state.event;
}

bool PXP_Parser::Fail(PXP_Error error)
{
    m_state.error = error;
    m_state.event = PXP_EVENT_ERROR;
    return false;
}

PXP_Event PXP_Parser::ReadEvent()
{
    if (std::exchange(m_state.emptyElement, false))
        return PXP_EVENT_END_TAG;
    if (m_state.continued)
        return ReadNextPiece();
    if (m_state.phase == Phase::Declaration)
        return EventIf(ParseDeclaration(), PXP_EVENT_XML_DECLARATION);
    if (IsAt(PXP_EVENT_END_TAG))
        PopElement();

    m_reader.Accept('>');
    if (m_state.phase != Phase::Root)
        m_reader.SkipWhitespace();
    if (m_reader.Accept('<'))
        return ReadMarkup();
    if (m_state.phase == Phase::Root)
        return EventIf(ParseText(), PXP_EVENT_TEXT);
    return EventIf(Require(m_state.phase == Phase::Epilog && m_reader.IsEnd()), PXP_EVENT_END_DOCUMENT);
}

PXP_Event PXP_Parser::ReadNextPiece()
{
    if (IsAt(PXP_EVENT_COMMENT))
        return EventIf(ParseComment(), PXP_EVENT_COMMENT);
    if (IsAt(PXP_EVENT_CDATA))
        return EventIf(ParseCData(), PXP_EVENT_CDATA);
    return EventIf(ParseText(), PXP_EVENT_TEXT);
}

// After "<".
PXP_Event PXP_Parser::ReadMarkup()
{
    if (m_reader.Accept('!'))
        return ReadBangMarkup();
    if (m_reader.Accept('?'))
        return EventIf(SkipProcessingInstruction(), PXP_EVENT_PROCESSING_INSTRUCTION);
    if (m_reader.Accept('/'))
        return EventIf(Require(m_state.phase == Phase::Root) && ParseEndTag(), PXP_EVENT_END_TAG);
    return EventIf(Require(m_state.phase != Phase::Epilog) && ParseStartTag(), PXP_EVENT_START_TAG);
}

// After "<!".
PXP_Event PXP_Parser::ReadBangMarkup()
{
    if (m_reader.Accept('-'))
        return EventIf(Require(m_reader.Accept('-')) && ParseComment(), PXP_EVENT_COMMENT);
    if (m_state.phase == Phase::Root)
        return EventIf(Require(m_reader.Accept("[CDATA[")) && ParseCData(), PXP_EVENT_CDATA);
    return EventIf(Require(m_state.phase == Phase::Prolog) && SkipDoctype(), PXP_EVENT_DOCTYPE);
}

void PXP_Parser::PopElement()
{
    m_namespaces.Pop(m_elements.Top().declarationCount);
    m_elements.Pop();
    if (m_elements.Size() == 0)
        m_state.phase = Phase::Epilog;
}

std::string_view PXP_Parser::GetVersion() const
{
    return IsAt(PXP_EVENT_XML_DECLARATION) ? m_state.version.View() : "";
}

std::string_view PXP_Parser::GetEncoding() const
{
    return IsAt(PXP_EVENT_XML_DECLARATION) ? m_state.encoding.View() : "";
}

bool PXP_Parser::IsAtCharacterData() const
{
    return IsAt(PXP_EVENT_TEXT) || IsAt(PXP_EVENT_COMMENT) || IsAt(PXP_EVENT_CDATA);
}

std::string_view PXP_Parser::GetText() const
{
    return IsAtCharacterData() ? PXP_View(m_charData) : "";
}

bool PXP_Parser::IsWhitespace() const
{
    return IsAtCharacterData() && std::ranges::all_of(GetText(), PXP_IsWhitespace);
}

std::string_view PXP_Parser::GetName() const
{
    return IsAtTag() ? m_elements.Top().localName.View() : "";
}

std::string_view PXP_Parser::GetPrefix() const
{
    return IsAtTag() && m_elements.Top().binding ? m_elements.Top().binding->prefix.View() : "";
}

int32_t PXP_Parser::GetNamespaceCount() const
{
    return IsAtTag() ? static_cast<int32_t>(m_namespaces.Size()) : -1;
}

const PXP_Parser::PXP_NamespaceInfo* PXP_Parser::NamespaceAt(int32_t index) const
{
    const bool inRange = index >= 0 && index < GetNamespaceCount();
    return inRange ? &m_namespaces.Items()[static_cast<size_t>(index)] : nullptr;
}

std::optional<std::string_view> PXP_Parser::GetNamespacePrefix(int32_t index) const
{
    const PXP_NamespaceInfo* pDeclaration = NamespaceAt(index);
    if (!pDeclaration || pDeclaration->isDefault)
        return std::nullopt;
    return pDeclaration->prefix.View();
}

std::string_view PXP_Parser::GetNamespaceUri(int32_t index) const
{
    const PXP_NamespaceInfo* pDeclaration = NamespaceAt(index);
    return pDeclaration ? pDeclaration->uri.View() : "";
}

const PXP_Parser::PXP_NamespaceInfo* PXP_Parser::FindNamespace(std::optional<std::string_view> prefix) const
{
    const auto inScope = m_namespaces.Items();
    const auto found =
        std::find_if(inScope.rbegin(), inScope.rend(), [&](const PXP_NamespaceInfo& candidate) {
            return candidate.isDefault ? !prefix : prefix == candidate.prefix.View();
        });
    return found == inScope.rend() ? nullptr : &*found;
}

std::optional<std::string_view> PXP_Parser::GetNamespace(std::optional<std::string_view> prefix) const
{
    if (const PXP_NamespaceInfo* pDeclaration = FindNamespace(prefix))
        return pDeclaration->uri.View();
    return std::nullopt;
}

int32_t PXP_Parser::GetAttributeCount() const
{
    return IsAt(PXP_EVENT_START_TAG) ? static_cast<int32_t>(m_attributes.Size()) : -1;
}

const PXP_Parser::PXP_AttributeInfo* PXP_Parser::AttributeAt(int32_t index) const
{
    const bool inRange = index >= 0 && index < GetAttributeCount();
    return inRange ? &m_attributes.Items()[static_cast<size_t>(index)] : nullptr;
}

std::string_view PXP_Parser::GetAttributeName(int32_t index) const
{
    const PXP_AttributeInfo* pAttribute = AttributeAt(index);
    return pAttribute ? pAttribute->name : "";
}

std::string_view PXP_Parser::GetAttributePrefix(int32_t index) const
{
    const PXP_AttributeInfo* pAttribute = AttributeAt(index);
    return pAttribute && pAttribute->binding ? pAttribute->binding->prefix.View() : "";
}

std::string_view PXP_Parser::GetAttributeNamespace(int32_t index) const
{
    const PXP_AttributeInfo* pAttribute = AttributeAt(index);
    return pAttribute && pAttribute->binding ? pAttribute->binding->uri.View() : "";
}

std::string_view PXP_Parser::GetAttributeValue(int32_t index) const
{
    const PXP_AttributeInfo* pAttribute = AttributeAt(index);
    return pAttribute ? pAttribute->value : "";
}

} // namespace zrcm
