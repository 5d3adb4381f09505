#pragma once

#include "xml/ZRXmlNode.h"

namespace zrcm {

// What texts and comments share: a value and nothing else.
class CZRXmlCharacterData : public IZRXmlNode
{
public:
    const CZRString& GetNodeValue() const override { return m_value; }
    void SetNodeValue(std::string_view value) override;

    // Empties the value.
    void Clear() override;

protected:
    void CopyData(const CZRXmlCharacterData& other);

private:
    CZRString m_value;
};

// A run of text, with its references resolved.
class CZRXmlText final : public CZRXmlCharacterData
{
public:
    ZRXmlNodeType GetNodeType() const override { return ZRXmlNodeType::Text; }
    const CZRString& GetNodeName() const override;
    void CopyFrom(const CZRXmlText& other) { CopyData(other); }
    void Serialize(CZRXmlWriter& writer, int32_t depth, bool shallow, bool isInline) const override;
};

// A comment. Its value is written as it stands, unchecked and unescaped.
class CZRXmlComment final : public CZRXmlCharacterData
{
public:
    ZRXmlNodeType GetNodeType() const override { return ZRXmlNodeType::Comment; }
    const CZRString& GetNodeName() const override;
    void CopyFrom(const CZRXmlComment& other) { CopyData(other); }
    void Serialize(CZRXmlWriter& writer, int32_t depth, bool shallow, bool isInline) const override;
};

} // namespace zrcm
