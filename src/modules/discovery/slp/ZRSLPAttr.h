#pragma once

#include "foundation/text/ZRString.h"

#include <functional>
#include <map>

namespace zrcm {

class CZRVariant;
class CZRXmlElement;

enum class ZRSLPAttrType : uint32_t { Boolean, Integer, String, Opaque, HexUInt32LE, HexUInt32BE, Unknown };

// An "Attr" element: the property that receives an attribute of a reply, and as what.
class CZRSLPAttr
{
public:
    void Load(const CZRXmlElement& element);

    const CZRString& GetName() const { return m_name; }
    const CZRString& GetPropertyPath() const { return m_propertyPath; }
    ZRSLPAttrType GetType() const { return m_type; }

    // Leaves the value alone when the text's escapes are malformed, or the type is unknown.
    void Store(const CZRString& text, CZRVariant& value) const;

private:
    CZRString m_name;
    CZRString m_propertyPath;
    ZRSLPAttrType m_type = ZRSLPAttrType::Unknown;
};

// The attributes of all "AttrRply" elements. Of two with one name, the later stands.
class CZRSLPAttrRply
{
public:
    void Load(const CZRXmlElement& element);
    static CZRSLPAttr CreateAttr(const CZRXmlElement& element);

    // Null for a tag that is not defined. Case counts.
    const CZRSLPAttr* FindAttr(std::string_view name) const;
    bool IsEmpty() const { return m_attrs.empty(); }

private:
    std::map<CZRString, CZRSLPAttr, std::less<>> m_attrs;
};

} // namespace zrcm
