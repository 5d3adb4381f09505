#include "modules/webservice/soap/ZRSOAPXml.h"

#include "xml/ZRXmlDocument.h"

#include <algorithm>
#include <bit>

namespace zrcm {
namespace {

struct CharacterRange
{
    char32_t first;
    char32_t last;
};

// The productions Char, NameStartChar and NameChar of XML 1.0.
constexpr CharacterRange kTextCharacters[] = {
    {'\t', '\n'}, {'\r', '\r'}, {' ', 0xD7FF}, {0xE000, 0xFFFD}, {0x10000, 0x10FFFF},
};
constexpr CharacterRange kNameStartCharacters[] = {
    {':', ':'},       {'A', 'Z'},       {'_', '_'},       {'a', 'z'},
    {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2FF},    {0x370, 0x37D},
    {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF},
    {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF},
};
constexpr CharacterRange kFurtherNameCharacters[] = {
    {'-', '.'}, {'0', '9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040},
};

bool IsIn(std::span<const CharacterRange> ranges, char32_t character)
{
    return std::ranges::any_of(ranges, [&](const CharacterRange& range) {
        return character >= range.first && character <= range.last;
    });
}

// Takes one UTF-8 character off the front of a text that is not empty. A malformed one reads as zero, which
// XML allows nowhere.
char32_t TakeCharacter(std::string_view& text)
{
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<uint8_t>(text.front());
    const auto length = static_cast<size_t>(std::countl_one(lead));
    text.remove_prefix(1);
    if (length == 0)
        return lead;
    if (length == 1 || length >= std::size(kSmallestOfLength) || length - 1 > text.size())
        return 0;

    char32_t character = lead & (0x7FU >> length);
    for (const uint8_t trail : ZRAsBytes(text.substr(0, length - 1))) {
        if (std::countl_one(trail) != 1)
            return 0;
        character = (character << 6) | (trail & 0x3FU);
    }
    text.remove_prefix(length - 1);
    return character >= kSmallestOfLength[length] ? character : 0;
}

} // namespace

CZRXmlElement* CZRSOAPXml::findChildElement(const IZRXmlNode* pNode, std::string_view name)
{
    if (!pNode || !pNode->GetChildNodes())
        return nullptr;
    for (CZRXmlElement& child : CZRXmlElementRange(*pNode->GetChildNodes(), std::nullopt)) {
        if (ZREqualsNoCase(child.GetTagName(), name))
            return &child;
        if (CZRXmlElement* pFound = findChildElement(&child, name))
            return pFound;
    }
    return nullptr;
}

CZRXmlElement* CZRSOAPXml::FindNested(const IZRXmlNode* pNode, std::initializer_list<std::string_view> names)
{
    CZRXmlElement* pFound = nullptr;
    for (const std::string_view name : names) {
        pFound = findChildElement(pNode, name);
        pNode = pFound;
    }
    return pFound;
}

CZRString CZRSOAPXml::getElementText(const CZRXmlElement* pElement)
{
    CZRString text;
    if (!pElement)
        return text;
    for (const IZRXmlNode& child : *pElement->GetChildNodes()) {
        if (child.GetNodeType() == ZRXmlNodeType::Text)
            text += child.GetNodeValue();
    }
    return text;
}

void CZRSOAPXml::AppendText(CZRXmlElement* pElement, std::string_view text)
{
    if (pElement && !text.empty())
        pElement->AppendChild(pElement->GetOwnerDocument()->CreateTextNode(text));
}

bool CZRSOAPXml::IsText(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (!IsIn(kTextCharacters, TakeCharacter(bytes)))
            return false;
    }
    return true;
}

bool CZRSOAPXml::IsName(std::string_view bytes)
{
    if (bytes.empty() || !IsIn(kNameStartCharacters, TakeCharacter(bytes)))
        return false;
    while (!bytes.empty()) {
        const char32_t character = TakeCharacter(bytes);
        if (!IsIn(kNameStartCharacters, character) && !IsIn(kFurtherNameCharacters, character))
            return false;
    }
    return true;
}

} // namespace zrcm
