#include "xml/ZRXmlCharacterData.h"

namespace zrcm {

void CZRXmlCharacterData::SetNodeValue(std::string_view value)
{
    m_value.Assign(value);
}

void CZRXmlCharacterData::Clear()
{
    m_value.Truncate();
}

void CZRXmlCharacterData::CopyData(const CZRXmlCharacterData& other)
{
    CopyUserData(other);
    m_value = other.m_value;
}

const CZRString& CZRXmlText::GetNodeName() const
{
    static const CZRString kName("#text");
    return kName;
}

const CZRString& CZRXmlComment::GetNodeName() const
{
    static const CZRString kName("#comment");
    return kName;
}

} // namespace zrcm
