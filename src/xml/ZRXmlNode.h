#pragma once

#include "foundation/text/ZRString.h"
#include "foundation/thread/ZRLock.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace zrcm {

class CZRXmlDocument;
class CZRXmlElement;
class CZRXmlNamedNodeMap;
class CZRXmlNodeArena;
class CZRXmlNodeList;
class CZRXmlWriter;
class IZRStream;

enum class ZRXmlNodeType : uint32_t { Document = 0, Element = 1, Attribute = 2, Text = 3, Comment = 4 };

// A node of an XML tree. All names and values are UTF-8 and are compared byte for byte, prefix included.
//
// A node belongs to the list that holds it, or to a unique_ptr while it is detached. References to names and
// values last until the node is changed or removed. As with a pointer, const stops at the node itself: a
// search of a const node yields nodes that can be changed.
//
// Any number of threads may read or write out one tree at once; whoever changes a shared tree has to keep
// the others away.
class IZRXmlNode : public CZRLockableObject
{
public:
    // A qualified name cut at its first colon.
    struct NameParts
    {
        std::string_view prefix;
        std::string_view localName;
    };

    IZRXmlNode(const IZRXmlNode&) = delete;
    IZRXmlNode& operator=(const IZRXmlNode&) = delete;
    ~IZRXmlNode() override = default;

    // Destroys a detached node with its subtree.
    void Release() { delete this; }

    // A node's room comes from the heap, or from the arena of a load (CZRXmlNodeArena), and delete gives it
    // back where it came from.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t& tag) noexcept;
    static void* operator new(size_t /*size*/, void* pRoom) noexcept { return pRoom; }
    void operator delete(IZRXmlNode* pNode, std::destroying_delete_t);

    // Resets the node in place; each class says what that covers.
    virtual void Clear() = 0;

    virtual ZRXmlNodeType GetNodeType() const = 0;

    // This node if it is an element, else null.
    CZRXmlElement* AsElement();
    const CZRXmlElement* AsElement() const;

    // Only elements and attributes can be renamed; the others are "#document", "#text" and "#comment".
    virtual const CZRString& GetNodeName() const = 0;
    virtual void SetNodeName(std::string_view /*name*/) {}
    NameParts SplitName() const;
    CZRString GetLocalName() const;
    CZRString GetPrefix() const;
    void SetPrefix(std::string_view prefix);

    // The URI that the nearest declaration gives this node's prefix; empty when there is none.
    const CZRString& LookupNamespaceURI() const;

    // Documents and elements have no value of their own.
    virtual const CZRString& GetNodeValue() const { return EmptyString(); }
    virtual void SetNodeValue(std::string_view /*value*/) {}

    // Null for a document, a detached node and every attribute.
    IZRXmlNode* GetParentNode() const { return m_parent; }
    void SetParentNode(IZRXmlNode* pParent) { m_parent = pParent; }

    // The document that made the node; null for a document.
    CZRXmlDocument* GetOwnerDocument() const { return m_owner; }
    void SetOwnerDocument(CZRXmlDocument* pOwner) { m_owner = pOwner; }

    // Null unless the node is an element.
    virtual const CZRXmlNamedNodeMap* GetAttributes() const { return nullptr; }
    virtual CZRXmlNamedNodeMap* GetAttributes() { return nullptr; }

    // Null unless the node is an element or a document.
    virtual const CZRXmlNodeList* GetChildNodes() const { return nullptr; }
    virtual CZRXmlNodeList* GetChildNodes() { return nullptr; }

    // These three take the new child over and return it. They return null and leave it with the caller when
    // this node can have no children, or when the child to replace is not among them.
    template <std::derived_from<IZRXmlNode> Node>
    Node* AppendChild(std::unique_ptr<Node>&& child)
    {
        return LinkLast(child.get()) ? child.release() : nullptr;
    }
    template <std::derived_from<IZRXmlNode> Node>
    Node* PrependChild(std::unique_ptr<Node>&& child)
    {
        return LinkFirst(child.get()) ? child.release() : nullptr;
    }
    template <std::derived_from<IZRXmlNode> Node>
    Node* ReplaceChild(std::unique_ptr<Node>&& newChild, IZRXmlNode* pOldChild)
    {
        return LinkInstead(newChild.get(), pOldChild) ? newChild.release() : nullptr;
    }

    // Destroys the child; false when it is not a child of this node.
    bool RemoveChild(IZRXmlNode* pChild);

    // Compares type, name, value, attributes (in their order) and children.
    virtual bool IsEqualNode(const IZRXmlNode* pOther) const;

    // A pointer for the caller's own use; the tree never follows it.
    void* GetUserData() const { return m_userData; }
    void SetUserData(void* pData) { m_userData = pData; }
    void CopyUserData(const IZRXmlNode& other) { m_userData = other.m_userData; }

    // The node as text with nothing escaped, for messages. Shallow leaves the children out.
    CZRString GetXml(bool shallow = false) const;

    // Replaces the stream's content with the text of GetXml, and leaves the stream closed.
    void WriteXml(IZRStream& stream, bool shallow = false) const;

    // Writes the node `depth` levels in. An inline node stands among text and so gets no line of its own.
    virtual void Serialize(CZRXmlWriter& writer, int32_t depth, bool shallow, bool isInline) const = 0;

protected:
    IZRXmlNode() = default;

    static const CZRString& EmptyString();

    // Adds the elements of that name below this node, in document order.
    void CollectElementsByTagName(std::string_view name, std::vector<CZRXmlElement*>& found) const;

private:
    friend class CZRXmlNodeArena;

    const IZRXmlNode* FindAttributeUpward(std::string_view name) const;
    void Adopt(IZRXmlNode& child);
    bool LinkLast(IZRXmlNode* pChild);
    bool LinkFirst(IZRXmlNode* pChild);
    bool LinkInstead(IZRXmlNode* pNewChild, IZRXmlNode* pOldChild);

    IZRXmlNode* m_parent = nullptr;
    CZRXmlDocument* m_owner = nullptr;
    void* m_userData = nullptr;
    // The size of the node if an arena made it; 0 for a node on the heap.
    uint32_t m_arenaSize = 0;
};

} // namespace zrcm
