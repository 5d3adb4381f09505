#include "xml/ZRXmlDocument.h"

#include "foundation/error/ZROperation.h"
#include "xml/ZRXmlTreeSupport.h"
#include "xml/ZRXmlWriter.h"

#include <new>

namespace zrcm {

template <class Node>
std::unique_ptr<Node> CZRXmlDocument::MakeNode()
{
    std::unique_ptr<Node> node(m_loading ? m_loadedNodes.Make<Node>()
                                         : std::unique_ptr<Node>(new (std::nothrow) Node));
    if (!node)
        ZRRaise<EZRMemoryAllocException>(kStdModule);
    node->SetOwnerDocument(this);
    return node;
}

const CZRString& CZRXmlDocument::GetNodeName() const
{
    static const CZRString kName("#document");
    return kName;
}

bool CZRXmlDocument::IsEqualNode(const IZRXmlNode* pOther) const
{
    const auto* pDocument = dynamic_cast<const CZRXmlDocument*>(pOther);
    return pDocument && IZRXmlNode::IsEqualNode(pDocument) && m_version == pDocument->m_version &&
           m_encoding == pDocument->m_encoding;
}

void CZRXmlDocument::Clear()
{
    m_children.Clear();
    m_loadedNodes.Empty();
    SetVersion(kVersion);
    SetEncoding(kEncoding);
}

void CZRXmlDocument::Save(IZRStream& stream) const
{
    CZRXmlWriter::Save(*this, m_escape, stream);
}

CZRString CZRXmlDocument::SaveText() const
{
    return ZROperation(kStdModule, [&] { return CZRString(CZRXmlWriter::Write(*this, m_escape, false)); });
}

CZRString CZRXmlDocument::GetIndent(int32_t depth) const
{
    CZRString indent;
    for (int32_t level = 0; level < depth; ++level)
        indent += m_format.indentUnit;
    return indent;
}

std::unique_ptr<CZRXmlElement> CZRXmlDocument::CreateElement(std::string_view name)
{
    auto element = MakeNode<CZRXmlElement>();
    element->SetNodeName(name);
    return element;
}

std::unique_ptr<CZRXmlAttribute> CZRXmlDocument::CreateAttribute(std::string_view name)
{
    auto attribute = MakeNode<CZRXmlAttribute>();
    attribute->SetNodeName(name);
    return attribute;
}

std::unique_ptr<CZRXmlText> CZRXmlDocument::CreateTextNode(std::string_view text)
{
    auto node = MakeNode<CZRXmlText>();
    node->SetNodeValue(text);
    return node;
}

std::unique_ptr<CZRXmlComment> CZRXmlDocument::CreateComment(std::string_view text)
{
    auto comment = MakeNode<CZRXmlComment>();
    comment->SetNodeValue(text);
    return comment;
}

std::unique_ptr<IZRXmlNode> CZRXmlDocument::ImportNode(const IZRXmlNode* pNode)
{
    if (!pNode)
        ZRRaise<EZRXmlException>(kStdModule, EZRXmlException::kMissingNode);

    switch (pNode->GetNodeType()) {
    case ZRXmlNodeType::Document: {
        auto document = std::make_unique<CZRXmlDocument>();
        document->CopyFrom(*static_cast<const CZRXmlDocument*>(pNode));
        return document;
    }
    case ZRXmlNodeType::Element: {
        auto element = CreateElement(pNode->GetNodeName());
        element->CopyFrom(*pNode->AsElement());
        return element;
    }
    case ZRXmlNodeType::Attribute: {
        auto attribute = CreateAttribute(pNode->GetNodeName());
        attribute->SetNodeValue(pNode->GetNodeValue());
        return attribute;
    }
    case ZRXmlNodeType::Text: return CreateTextNode(pNode->GetNodeValue());
    case ZRXmlNodeType::Comment: return CreateComment(pNode->GetNodeValue());
    }
    return nullptr;
}

CZRXmlElement* CZRXmlDocument::GetDocumentElement() const
{
    return CZRXmlElementRange(m_children, std::nullopt).First();
}

CZRXmlElement& CZRXmlDocument::GetOrCreateRoot(std::string_view name)
{
    CZRXmlElement* pRoot = GetDocumentElement();
    return pRoot ? *pRoot : *AppendChild(CreateElement(name));
}

CZRXmlElement* CZRXmlDocument::GetElementByPath(std::string_view path) const
{
    CZRXmlElement* pRoot = GetDocumentElement();
    if (!pRoot || pRoot->GetTagName() != ZRTakePathSegment(path))
        return nullptr;
    return path.empty() ? pRoot : pRoot->GetElementByPath(path);
}

CZRXmlElement* CZRXmlDocument::GetElementByPath(std::string_view path, bool create)
{
    if (!create)
        return GetElementByPath(path);

    const std::string_view name = ZRTakePathSegment(path);
    CZRXmlElement& root = GetOrCreateRoot(name);
    if (root.GetTagName() != name)
        return nullptr;
    return path.empty() ? &root : root.GetElementByPath(path, true);
}

std::vector<CZRXmlElement*> CZRXmlDocument::GetElementsByTagName(std::string_view name) const
{
    const CZRThreadLock lock(*this);
    std::vector<CZRXmlElement*> found;
    CollectElementsByTagName(name, found);
    return found;
}

void CZRXmlDocument::GetElementsByTagName(std::string_view name, CZRXmlNodeList& result) const
{
    for (CZRXmlElement* pElement : GetElementsByTagName(name))
        result.Append(pElement);
}

CZRXmlDocument& CZRXmlDocument::CopyFrom(const CZRXmlDocument& other)
{
    if (&other == this)
        return *this;

    CopyUserData(other);
    m_version = other.m_version;
    m_encoding = other.m_encoding;
    m_escape = other.m_escape;
    SetFormatOutput(other.GetFormatOutput());
    SetTrimText(other.GetTrimText());
    SetWriteLineBreaks(other.GetWriteLineBreaks());
    SetIndentUnit(other.GetIndentUnit());
    SetExtraText1(other.GetExtraText1());
    SetExtraText3(other.GetExtraText3());
    CZRXmlChildCopies(*this, other.m_children).MoveTo(*this, true);
    return *this;
}

CZRXmlElement* CZRXmlDocument::Merge(const CZRXmlDocument& other, std::string_view keyAttribute)
{
    if (const CZRXmlElement* pOtherRoot = other.GetDocumentElement())
        GetOrCreateRoot(pOtherRoot->GetTagName()).Merge(*pOtherRoot, keyAttribute);
    return GetDocumentElement();
}

void CZRXmlDocument::RemoveElementsByAttribute(std::string_view attributeName, std::string_view value,
                                               ZRXmlComparison comparison)
{
    if (CZRXmlElement* pRoot = GetDocumentElement())
        pRoot->RemoveElementsByAttribute(attributeName, value, comparison);
}

} // namespace zrcm
