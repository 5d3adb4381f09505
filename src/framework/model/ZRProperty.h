#pragma once

#include "foundation/text/ZRString.h"
#include "foundation/value/ZRVariant.h"
#include "foundation/value/ZRVariantObjectIF.h"
#include "framework/ZRApiObject.h"
#include "framework/ZRHolders.h"
#include "framework/model/ZRPropertyCollection.h"

#include <cstdint>
#include <string_view>

namespace zrcm {

class CZRXmlElement;

// A node of a target's property tree: a value with a name and ordered children
// (`for (CZRProperty* pChild : property)`). The controller makes and deletes it. It takes no lock; whoever
// uses a target's tree holds the target's.
class CZRProperty : public CZRVariant, public CZRApiObject
{
public:
    // Devices decide how many rows a table has and how long their indexes are, and a tree is walked
    // recursively. Making a node beyond either limit raises `EZRInvalidParamException`.
    static constexpr uint32_t kMaxDepth = 160;
    static constexpr uint32_t kMaxDescendants = 100000;

    // The parent outlives the node.
    CZRProperty(CZRCMApi* pApi, CZRProperty* pParent);
    ~CZRProperty() override;

    // Deletes a root with its tree. A child goes through its parent's `RemoveChild`.
    void Release();

    // The value as an object that a `CZRVariant` can stand for. Writing through it sets the modified flag as
    // the source has it.
    IZRVariantObjectIF& AsObject() { return m_object; }

    const CZRString& GetName() const { return m_name; }
    // The parent goes on finding the node by its first name.
    void SetName(std::string_view name) { m_name = name; }
    // The names from the root down, joined by ".". A target's root has none, so the path starts with ".".
    CZRString GetPath() const;

    // A variable node's children are rows that come and go, and `Clear` removes them.
    bool IsVariable() const { return m_variable; }
    void SetVariable(bool variable) { m_variable = variable; }

    // These four cover the node and all below it. `Clear` keeps the children of a node that is not variable,
    // so a property may exist without having a value.
    bool IsEmpty() const;
    bool IsModify() const;
    void Clear();
    void ResetModify();

    // The node at a path of names joined by ".", or null; with `create`, missing nodes are made. An empty
    // path or name gives null, but a trailing "." is ignored.
    CZRProperty* GetProperty(std::string_view path, bool create = false);

    CZRProperty* FindChild(std::string_view name) const;
    // An empty name stands for the number of children; one in use raises `EZRInvalidParamException`.
    CZRProperty& CreateChild(std::string_view name = {});
    void RemoveChild(std::string_view name);
    void RemoveAllChildren();

    uint32_t GetChildCount() const { return m_children ? m_children->GetCount() : 0; }
    CZRPropertyIterator GetIterator();
    CZRPropertyConstIterator GetConstIterator() const;
    CZRPropertyCollection::Position begin() const;
    CZRPropertyCollection::Position end() const;

    // Takes over every node of the source, empty values and modified flags included, and keeps the others.
    void Marge(const CZRProperty& source);
    // Becomes a deep copy of the source, which may lie in the same tree.
    void Copy(const CZRProperty& source);
    using CZRVariant::Copy;
    CZRProperty& operator=(const CZRProperty& source);
    CZRProperty* GetThis() { return this; }
    const CZRProperty* GetThis() const { return this; }

    // Binds the node to an element of the "PropertyRoot" document, whose "Property" elements prescribe its
    // children. They are made now; for an "auto" node when a path first leads through it; for a "variable"
    // one never.
    void BindDefineNode(const CZRXmlElement* pDefinition);
    void ExpandDefineNode();

    // One line for each node, indented by `level` tabs and more. An unnamed node shows the label.
    CZRString Dump(uint32_t level = 0, std::string_view label = "<root>") const;

    // Hooks for the properties of a custom factory: just before deletion, and at the end of `Copy`.
    virtual void OnDelete() {}
    virtual void OnCopy(const CZRProperty* /*pSource*/) {}

private:
    void CopyAttributes(const CZRProperty& source);
    ZRPropertyCollectionPtr CopyChildrenOf(const CZRProperty& source);

    CZRVariantAdapter m_object{this};
    CZRString m_name;
    CZRProperty* const m_parent;
    CZRProperty& m_root;
    const uint32_t m_depth;
    // Kept by the root only.
    uint32_t m_descendants = 0;
    // Null until the first child is made.
    ZRPropertyCollectionPtr m_children;
    const CZRXmlElement* m_definition = nullptr;
    bool m_variable = false;
    bool m_auto = false;
};

} // namespace zrcm
