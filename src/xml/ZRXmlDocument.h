#pragma once

#include "xml/ZRXmlElement.h"
#include "xml/ZRXmlFormat.h"
#include "xml/ZRXmlNodeArena.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace zrcm {

// The top of an XML tree and the maker of its nodes. This header brings in all the node classes.
class CZRXmlDocument final : public IZRXmlNode
{
public:
    // The only version that is read, and the only encoding that is written.
    static constexpr std::string_view kVersion = "1.0";
    static constexpr std::string_view kEncoding = "utf-8";

    ZRXmlNodeType GetNodeType() const override { return ZRXmlNodeType::Document; }
    const CZRString& GetNodeName() const override;
    const CZRXmlNodeList* GetChildNodes() const override { return &m_children; }
    CZRXmlNodeList* GetChildNodes() override { return &m_children; }

    // Also compares version and encoding.
    bool IsEqualNode(const IZRXmlNode* pOther) const override;

    // Removes the children and resets version and encoding. The output settings stay.
    void Clear() override;

    // Replaces the content with the document in the stream (opened and closed again if it is closed) or in
    // the bytes of `text`: UTF-8, UTF-16, Shift_JIS or EUC-JP. White space between elements is kept as text.
    // A malformed document raises EZRXmlException and leaves the part that was read.
    void Load(IZRStream& stream);
    void LoadText(std::string_view text);

    // Writes the declaration and the tree, always in UTF-8. A closed stream is opened for writing and
    // closed again.
    void Save(IZRStream& stream) const;
    CZRString SaveText() const;
    void Serialize(CZRXmlWriter& writer, int32_t depth, bool shallow, bool isInline) const override;

    // New detached nodes. Names are not validated.
    std::unique_ptr<CZRXmlElement> CreateElement(std::string_view name);
    std::unique_ptr<CZRXmlAttribute> CreateAttribute(std::string_view name);
    std::unique_ptr<CZRXmlText> CreateTextNode(std::string_view text);
    std::unique_ptr<CZRXmlComment> CreateComment(std::string_view text);

    // A detached deep copy of a node of any document.
    std::unique_ptr<IZRXmlNode> ImportNode(const IZRXmlNode* pNode);

    // The root element, or null.
    CZRXmlElement* GetDocumentElement() const;

    // As CZRXmlElement::GetElementByPath, but the path begins with the name of the root.
    CZRXmlElement* GetElementByPath(std::string_view path) const;
    CZRXmlElement* GetElementByPath(std::string_view path, bool create);

    // Every element of that name, the root included, in document order, found under the document's lock.
    // The second form appends to a non-owning list.
    std::vector<CZRXmlElement*> GetElementsByTagName(std::string_view name) const;
    void GetElementsByTagName(std::string_view name, CZRXmlNodeList& result) const;

    // Becomes a deep copy of the other document, except for the line break and extra texts 2 and 4.
    CZRXmlDocument& CopyFrom(const CZRXmlDocument& other);

    // The root's operations of the same names. Merge makes a root if it needs one, and returns it.
    CZRXmlElement* Merge(const CZRXmlDocument& other, std::string_view keyAttribute = {});
    void RemoveElementsByAttribute(std::string_view attributeName, std::string_view value,
                                   ZRXmlComparison comparison);

    // What the declaration said. The tree is UTF-8 whatever the encoding says.
    const CZRString& GetVersion() const { return m_version; }
    void SetVersion(std::string_view version) { m_version = CZRString(version); }
    const CZRString& GetEncoding() const { return m_encoding; }
    void SetEncoding(std::string_view encoding) { m_encoding = CZRString(encoding); }

    const ZRXmlFormat& GetFormat() const { return m_format; }
    bool GetFormatOutput() const { return m_format.formatOutput; }
    void SetFormatOutput(bool on) { m_format.formatOutput = on; }
    bool GetTrimText() const { return m_format.trimText; }
    void SetTrimText(bool on) { m_format.trimText = on; }
    bool GetWriteLineBreaks() const { return m_format.writeLineBreaks; }
    void SetWriteLineBreaks(bool on) { m_format.writeLineBreaks = on; }
    const CZRString& GetLineBreak() const { return m_format.lineBreak; }
    void SetLineBreak(std::string_view text) { m_format.lineBreak = CZRString(text); }
    const CZRString& GetIndentUnit() const { return m_format.indentUnit; }
    void SetIndentUnit(std::string_view text) { m_format.indentUnit = CZRString(text); }
    CZRString GetIndent(int32_t depth) const;

    // Whether Save escapes < > & ' " in texts and attribute values; on at first.
    void SetEscape(bool on) { m_escape = on; }

    // Free texts for the owner's use; loading and saving ignore them.
    const CZRString& GetExtraText1() const { return m_extraTexts[0]; }
    const CZRString& GetExtraText2() const { return m_extraTexts[1]; }
    const CZRString& GetExtraText3() const { return m_extraTexts[2]; }
    const CZRString& GetExtraText4() const { return m_extraTexts[3]; }
    void SetExtraText1(std::string_view text) { m_extraTexts[0] = CZRString(text); }
    void SetExtraText2(std::string_view text) { m_extraTexts[1] = CZRString(text); }
    void SetExtraText3(std::string_view text) { m_extraTexts[2] = CZRString(text); }
    void SetExtraText4(std::string_view text) { m_extraTexts[3] = CZRString(text); }

private:
    CZRXmlElement& GetOrCreateRoot(std::string_view name);

    template <class Node>
    std::unique_ptr<Node> MakeNode();

    // While a load runs, the factories take their nodes from the arena. Nothing can take a node out of a
    // tree without destroying it, so once the children are gone so are all the nodes of the arena. It is
    // declared before the children, which go first.
    CZRXmlNodeArena m_loadedNodes;
    bool m_loading = false;
    CZRXmlNodeList m_children{true};
    CZRString m_version{kVersion};
    CZRString m_encoding{kEncoding};
    ZRXmlFormat m_format;
    bool m_escape = true;
    std::array<CZRString, 4> m_extraTexts;
};

} // namespace zrcm
