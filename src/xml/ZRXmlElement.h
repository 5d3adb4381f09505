#pragma once

#include "xml/ZRXmlAttribute.h"
#include "xml/ZRXmlCharacterData.h"
#include "xml/ZRXmlNamedNodeMap.h"
#include "xml/ZRXmlNodeList.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zrcm {

// How an attribute's value (left) is compared with a given text (right), byte by byte.
enum class ZRXmlComparison : int32_t {
    Less = 0,
    Greater = 1,
    LessOrEqual = 2,
    GreaterOrEqual = 3,
    Equal = 4,
    NotEqual = 5,
};

// The elements of a list, or those of one name, for range-for. It keeps a view of the name.
class CZRXmlElementRange
{
public:
    CZRXmlElementRange(const CZRXmlNodeList& nodes, std::optional<std::string_view> name);

    // Null when the range is empty.
    CZRXmlElement* First() const { return m_position.IsEnd() ? nullptr : &**this; }

    CZRXmlElementRange begin() const { return *this; }
    static std::default_sentinel_t end() { return {}; }

    CZRXmlElement& operator*() const { return *m_position.Get()->AsElement(); }
    void operator++();
    bool operator==(std::default_sentinel_t /*end*/) const { return m_position.IsEnd(); }

private:
    void SkipToMatch();

    CZRXmlNodeConstIterator m_position;
    std::optional<std::string_view> m_name;
};

// An element with its attributes and children. New nodes are made by its owner document; without one,
// SetAttribute raises EZRXmlException and the other operations that would add a node do nothing.
class CZRXmlElement final : public IZRXmlNode
{
public:
    ZRXmlNodeType GetNodeType() const override { return ZRXmlNodeType::Element; }
    const CZRString& GetNodeName() const override { return m_name; }
    void SetNodeName(std::string_view name) override;
    const CZRString& GetTagName() const { return m_name; }
    void SetTagName(std::string_view name) { SetNodeName(name); }

    // Erases the name and the attributes too; GetChildNodes()->Clear() removes only the children.
    void Clear() override;

    const CZRXmlNamedNodeMap* GetAttributes() const override { return &m_attributes; }
    CZRXmlNamedNodeMap* GetAttributes() override { return &m_attributes; }

    // Empty when the attribute is missing; GetAttributeNode tells the two apart.
    const CZRString& GetAttribute(std::string_view name) const;

    // The default stands in for a value that is missing, empty or not of the type.
    int32_t GetAttributeInt(std::string_view name, int32_t defaultValue = 0) const;
    bool GetAttributeBool(std::string_view name, bool defaultValue = false) const;
    CZRXmlAttribute* GetAttributeNode(std::string_view name) const;

    // An attribute that exists keeps its place; a new one goes last.
    void SetAttribute(std::string_view name, std::string_view value);

    // Both return whether the element had an attribute of that name.
    bool SetAttributeNode(std::unique_ptr<CZRXmlAttribute> attribute);
    bool RemoveAttribute(std::string_view name);

    const CZRXmlNodeList* GetChildNodes() const override { return &m_children; }
    CZRXmlNodeList* GetChildNodes() override { return &m_children; }

    // for (CZRXmlElement& field : packet.ChildElements("Field")) ...
    CZRXmlElementRange ChildElements() const { return {m_children, std::nullopt}; }
    CZRXmlElementRange ChildElements(std::string_view name) const { return {m_children, name}; }

    // Adds an empty element as the last child.
    CZRXmlElement* AppendElement(std::string_view name);

    // These search the children only, and return null when none matches.
    CZRXmlElement* GetFirstChildElement(std::string_view name) const;
    CZRXmlElement* GetChildByNameAndAttribute(std::string_view name, std::string_view attributeName,
                                              std::string_view attributeValue) const;

    // Follows "a/b/c" down from this element, taking the first child of each name and never backtracking.
    // With `create`, what is missing is added.
    CZRXmlElement* GetElementByPath(std::string_view path) const;
    CZRXmlElement* GetElementByPath(std::string_view path, bool create);

    // Every descendant of that name, in document order. The second form appends to a non-owning list.
    std::vector<CZRXmlElement*> GetElementsByTagName(std::string_view name) const;
    void GetElementsByTagName(std::string_view name, CZRXmlNodeList& result) const;

    // "The text" of an element is its first text child alone. Setting an empty text removes that child.
    CZRXmlText* GetFirstTextChild() const;
    const CZRString& GetText() const;
    void SetText(std::string_view text);

    // Deep copies. The source may belong to any document, and may be this element or a relative of it.
    CZRXmlElement& CopyFrom(const CZRXmlElement& other);
    void CopyChildren(const CZRXmlElement& other, bool replace);

    // Folds the other element into this one: its attributes win, and each child element is merged into the
    // first child of the same name (and the same value of the key attribute, if one is named). Texts,
    // comments and elements without such a partner are appended as copies.
    void Merge(const CZRXmlElement& other, std::string_view keyAttribute = {});

    // Removes every descendant that has the attribute with a value for which the comparison holds.
    void RemoveElementsByAttribute(std::string_view attributeName, std::string_view value,
                                   ZRXmlComparison comparison);

    // Writes the element without a declaration, laid out as its document says. A closed stream is opened
    // for writing and closed again.
    void Save(IZRStream& stream, bool escape) const;
    void Serialize(CZRXmlWriter& writer, int32_t depth, bool shallow, bool isInline) const override;

private:
    CZRString m_name;
    CZRXmlNamedNodeMap m_attributes;
    CZRXmlNodeList m_children{true};
};

} // namespace zrcm
