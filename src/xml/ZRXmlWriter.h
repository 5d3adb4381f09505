#pragma once

#include "xml/ZRXmlFormat.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zrcm {

class CZRXmlNodeList;
class IZRStream;
class IZRXmlNode;

// Collects the text of one node and its subtree. All the state of a write is here and none in the tree,
// which is what lets several threads write the same document.
class CZRXmlWriter
{
public:
    // The layout is that of the node's document, or the default if it has none.
    static std::string Write(const IZRXmlNode& node, bool escape, bool shallow);

    // Writes the whole node, opening and closing the stream if it is closed.
    static void Save(const IZRXmlNode& node, bool escape, IZRStream& stream);

    // What a list of children means for the layout.
    enum class Content {
        // Nothing but tabs and line feeds, which are then left out.
        None,
        // Elements or comments, which can each have a line.
        Markup,
        // Text, around which no white space may be added.
        Text,
    };
    // Without formatting, markup and text are written alike, so there the first child that is not a blank
    // text decides, and a long list is not read twice.
    Content TestContent(const CZRXmlNodeList& children) const;

    void WriteMarkup(std::initializer_list<std::string_view> pieces);
    void AppendEscaped(std::string_view text);

    // Escapes the text, and trims it if the output is formatted.
    void WriteText(std::string_view text);

    // These two write nothing unless the format asks for it.
    void WriteIndent(int32_t depth);
    void WriteLineBreak();

private:
    CZRXmlWriter(const ZRXmlFormat& format, bool escape) : m_format(format), m_escape(escape) {}

    const ZRXmlFormat& m_format;
    bool m_escape;
    std::string m_output;
};

} // namespace zrcm
