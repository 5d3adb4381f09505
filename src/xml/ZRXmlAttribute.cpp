#include "xml/ZRXmlAttribute.h"

namespace zrcm {

void CZRXmlAttribute::SetNodeName(std::string_view name)
{
    m_name.Assign(name);
}

void CZRXmlAttribute::SetNodeValue(std::string_view value)
{
    m_value.Assign(value);
}

void CZRXmlAttribute::Clear()
{
    m_value.Truncate();
}

void CZRXmlAttribute::CopyFrom(const CZRXmlAttribute& other)
{
    CopyUserData(other);
    m_name = other.m_name;
    m_value = other.m_value;
}

} // namespace zrcm
