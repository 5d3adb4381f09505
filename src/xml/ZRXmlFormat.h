#pragma once

#include "foundation/text/ZRString.h"

namespace zrcm {

// How a document is laid out when it is written. Unless formatOutput is on, no other field has an effect.
struct ZRXmlFormat
{
    // One element a line, indented, with white space taken off the ends of texts.
    bool formatOutput = false;
    // When off, texts lose only their outer tabs and line feeds.
    bool trimText = true;
    bool writeLineBreaks = true;
    CZRString indentUnit{"\t"};
    CZRString lineBreak{"\r\n"};
};

} // namespace zrcm
