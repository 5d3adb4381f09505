// XML output: the writer, and how each kind of node uses it.

#include "xml/ZRXmlWriter.h"

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStreamOpener.h"
#include "xml/ZRXmlDocument.h"

#include <utility>

namespace zrcm {
namespace {

// An empty result means that the byte stands for itself. Looking at single bytes is enough in
// UTF-8, where all bytes of a longer character are 0x80 or above.
constexpr std::string_view EscapeOf(char byte)
{
    switch (byte) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '\'': return "&apos;";
    case '"': return "&quot;";
    default: return {};
    }
}

constexpr bool IsTabOrLineFeed(char byte)
{
    return byte == '\t' || byte == '\n';
}

constexpr bool IsBlankOrControl(char byte)
{
    // Where char is signed, the byte 0xC3 is -61 and would pass as a control character without the
    // cast; accented letters at the edge of a text would then be cut.
    return static_cast<uint8_t>(byte) <= ' ' || byte == '\x7F';
}

std::string_view Trimmed(std::string_view text, bool (*isTrimmed)(char))
{
    while (!text.empty() && isTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

// Null for a node that no document owns.
const CZRXmlDocument* DocumentOf(const IZRXmlNode& node)
{
    const bool isDocument = node.GetNodeType() == ZRXmlNodeType::Document;
    return isDocument ? static_cast<const CZRXmlDocument*>(&node) : node.GetOwnerDocument();
}

void SerializeChildren(CZRXmlWriter& writer, const CZRXmlNodeList& children, int32_t depth, bool isInline)
{
    // This break ends the line of the parent's start tag or of the XML declaration. Child elements
    // and comments then end their own lines.
    if (!isInline)
        writer.WriteLineBreak();
    for (const IZRXmlNode& child : children)
        child.Serialize(writer, depth, false, isInline);
}

} // namespace

std::string CZRXmlWriter::Write(const IZRXmlNode& node, bool escape, bool shallow)
{
    // The writer holds the format by reference, so the defaults must live as long as it does.
    const ZRXmlFormat defaults;
    const CZRXmlDocument* pDocument = DocumentOf(node);
    CZRXmlWriter writer(pDocument ? pDocument->GetFormat() : defaults, escape);
    node.Serialize(writer, 0, shallow, false);
    // A member is not moved out by a plain return, so without the move the whole text would be
    // copied.
    return std::move(writer.m_output);
}

void CZRXmlWriter::Save(const IZRXmlNode& node, bool escape, IZRStream& stream)
{
    ZROperation(kStdModule, [&] {
        CZRStreamOpener opener(stream, ZR_OPEN_WRITE);
        stream.WriteText(Write(node, escape, false));
        opener.Close();
    });
}

CZRXmlWriter::Content CZRXmlWriter::TestContent(const CZRXmlNodeList& children) const
{
    // With formatting, "\n", an element, "\n" is Markup, and adding "x" anywhere makes it Text, so
    // the search must go on after markup. A single space counts as text too.
    Content content = Content::None;
    for (const IZRXmlNode& child : children) {
        if (child.GetNodeType() != ZRXmlNodeType::Text)
            content = Content::Markup;
        else if (!Trimmed(child.GetNodeValue(), IsTabOrLineFeed).empty())
            return Content::Text;
        // Stopping early is harmless here: without formatting no indents or line breaks are
        // written, so Markup and Text give the same output.
        if (content == Content::Markup && !m_format.formatOutput)
            return content;
    }
    return content;
}

void CZRXmlWriter::WriteMarkup(std::initializer_list<std::string_view> pieces)
{
    for (const std::string_view piece : pieces)
        m_output += piece;
}

void CZRXmlWriter::AppendEscaped(std::string_view text)
{
    // Marks the start of the run not yet written. For "a<b" the loop writes "a" and "&lt;" and
    // sets this to 2, and the last line adds "b". Without escaping the loop does not run and the
    // text goes out whole.
    size_t written = 0;
    for (size_t index = 0; m_escape && index < text.size(); ++index) {
        if (const std::string_view escape = EscapeOf(text[index]); !escape.empty()) {
            WriteMarkup({text.substr(written, index - written), escape});
            written = index + 1;
        }
    }
    m_output += text.substr(written);
}

void CZRXmlWriter::WriteText(std::string_view text)
{
    if (m_format.formatOutput)
        text = Trimmed(text, m_format.trimText ? IsBlankOrControl : IsTabOrLineFeed);
    AppendEscaped(text);
}

void CZRXmlWriter::WriteIndent(int32_t depth)
{
    for (int32_t level = 0; m_format.formatOutput && level < depth; ++level)
        m_output += m_format.indentUnit.View();
}

void CZRXmlWriter::WriteLineBreak()
{
    if (m_format.formatOutput && m_format.writeLineBreaks)
        m_output += m_format.lineBreak.View();
}

void CZRXmlDocument::Serialize(CZRXmlWriter& writer, int32_t depth, bool shallow, bool /*isInline*/) const
{
    writer.WriteMarkup({"<?xml"});
    if (!m_version.IsEmpty())
        writer.WriteMarkup({" version=\"", m_version, "\""});
    if (!m_encoding.IsEmpty()) {
        // The label must be true of the bytes, whatever the document was loaded from.
        const bool isTrue = ZREqualsNoCase(m_encoding, kEncoding);
        writer.WriteMarkup({" encoding=\"", isTrue ? m_encoding.View() : kEncoding, "\""});
    }
    writer.WriteMarkup({"?>"});

    // A shallow document is its declaration alone. The children keep the document's depth, so the
    // root element is not indented.
    const auto content = shallow ? CZRXmlWriter::Content::None : writer.TestContent(m_children);
    if (content != CZRXmlWriter::Content::None)
        SerializeChildren(writer, m_children, depth, content == CZRXmlWriter::Content::Text);
}

void CZRXmlElement::Serialize(CZRXmlWriter& writer, int32_t depth, bool shallow, bool isInline) const
{
    if (!isInline)
        writer.WriteIndent(depth);
    writer.WriteMarkup({"<", m_name});
    // Attributes belong to the start tag and are written for a shallow element as well.
    for (const IZRXmlNode& attribute : m_attributes)
        attribute.Serialize(writer, depth, false, true);

    const auto content = shallow ? CZRXmlWriter::Content::None : writer.TestContent(m_children);
    // An element that holds only "\n" is also written as an empty tag, with or without formatting.
    if (content == CZRXmlWriter::Content::None) {
        writer.WriteMarkup({"/>"});
    } else {
        const bool hasText = content == CZRXmlWriter::Content::Text;
        writer.WriteMarkup({">"});
        // Formatted, a child b in a gives "<a>", an indented "<b/>" and "</a>" on three lines.
        // With text beside it, all stays on one line as "<a>x<b/></a>", because added white space
        // would become part of the text.
        SerializeChildren(writer, m_children, depth + 1, hasText);
        if (!hasText)
            writer.WriteIndent(depth);
        writer.WriteMarkup({"</", m_name, ">"});
    }
    // The parent ends the line of an inline element, and a shallow one is a fragment that ends
    // without a break.
    if (!isInline && !shallow)
        writer.WriteLineBreak();
}

void CZRXmlAttribute::Serialize(CZRXmlWriter& writer, int32_t /*depth*/, bool /*shallow*/,
                                bool /*isInline*/) const
{
    writer.WriteMarkup({" ", m_name, "=\""});
    // Goes past WriteText on purpose of its trimming: white space at the ends of a value is kept
    // even in formatted output.
    writer.AppendEscaped(m_value);
    writer.WriteMarkup({"\""});
}

void CZRXmlText::Serialize(CZRXmlWriter& writer, int32_t /*depth*/, bool /*shallow*/, bool /*isInline*/) const
{
    writer.WriteText(GetNodeValue());
}

void CZRXmlComment::Serialize(CZRXmlWriter& writer, int32_t depth, bool shallow, bool isInline) const
{
    // Lines and indents follow the same rules as for an element, so a comment among text adds no
    // white space.
    if (!isInline)
        writer.WriteIndent(depth);
    writer.WriteMarkup({"<!--", GetNodeValue(), "-->"});
    if (!isInline && !shallow)
        writer.WriteLineBreak();
}

} // namespace zrcm
