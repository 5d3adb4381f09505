#pragma once

#include <cstdint>
#include <span>

namespace zrcm {

enum PXP_Event : int32_t {
    PXP_EVENT_ERROR = 0,
    PXP_EVENT_XML_DECLARATION = 1,
    PXP_EVENT_END_DOCUMENT = 2,
    PXP_EVENT_START_TAG = 3,
    PXP_EVENT_END_TAG = 4,
    PXP_EVENT_TEXT = 5,
    PXP_EVENT_PROCESSING_INSTRUCTION = 6,
    PXP_EVENT_COMMENT = 7,
    PXP_EVENT_CDATA = 8,
    PXP_EVENT_DOCTYPE = 9,
    PXP_EVENT_START_DOCUMENT = 10,
};

enum PXP_Error : int32_t {
    PXP_NO_ERROR = 0,
    PXP_SYNTAX_ERROR = 1,
    // The declared encoding contradicts the input, or is not one of the six known names.
    PXP_ENCODING_DISAGREEMENT_ERROR = 2,
    PXP_INPUT_STREAM_ERROR = 3,
    PXP_NOT_SUPPORT_ENCODING_ERROR = 4,
    PXP_MEMORY_ALLOCATION_ERROR = 5,
    // One of PXP_Limits, or the fixed length of a name, was exceeded.
    PXP_BUFFER_OVERFLOW_ERROR = 6,
};

enum PXP_Encoding : uint8_t {
    PXP_ENCODING_UTF8 = 0,
    PXP_ENCODING_UTF16LE = 1,
    PXP_ENCODING_UTF16BE = 2,
    PXP_ENCODING_SHIFT_JIS = 3,
    PXP_ENCODING_EUC_JP = 4,
    // Compatible with ASCII; the declaration that is being read will tell more.
    PXP_ENCODING_UNDETERMINED = 10,
};

// The sizes of the parser's buffers and tables, which never grow.
struct PXP_Limits
{
    // Bytes in one piece of a text, comment or CDATA section.
    int32_t nCharDataSize = 250;
    // Attributes of one tag.
    int32_t nMaxAttributes = 32;
    // Elements open at once.
    int32_t nMaxDepth = 100;
    // Bytes asked of the input at a time.
    int32_t nReadSize = 4096;
    // Namespace declarations in scope at once.
    int32_t nMaxNamespaces = 32;
    // Bytes of all attribute names, and of all values, of one tag; each counts one more than its length.
    int32_t nAttrNameSize = 512;
    int32_t nAttrValueSize = 1024;
    // Has no effect: document type declarations are skipped, so no entity is ever defined.
    int32_t nMaxEntities = 10;
};

// Where the parser gets its bytes.
class PXP_InputStream
{
public:
    virtual ~PXP_InputStream() = default;

    // Returns the number of bytes put into the buffer: 0 at the end of the data, -1 on failure.
    virtual int32_t Read(std::span<uint8_t> buffer) = 0;
};

} // namespace zrcm
