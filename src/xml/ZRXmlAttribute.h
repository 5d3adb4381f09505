#pragma once

#include "xml/ZRXmlNode.h"

namespace zrcm {

// A name and a value of an element. It has no parent, even while its element holds it.
class CZRXmlAttribute final : public IZRXmlNode
{
public:
    ZRXmlNodeType GetNodeType() const override { return ZRXmlNodeType::Attribute; }
    const CZRString& GetNodeName() const override { return m_name; }
    void SetNodeName(std::string_view name) override;
    const CZRString& GetNodeValue() const override { return m_value; }
    void SetNodeValue(std::string_view value) override;

    // Empties the value and keeps the name.
    void Clear() override;
    void CopyFrom(const CZRXmlAttribute& other);
    void Serialize(CZRXmlWriter& writer, int32_t depth, bool shallow, bool isInline) const override;

private:
    CZRString m_name;
    CZRString m_value;
};

} // namespace zrcm
