// The definitions container: a set of documents and compiled scripts as one run of bytes. Integers are
// big-endian.
//
//   container  "ZRCM", u8 version, u8 0, 58 reserved bytes, then records to the end
//   record     u8 type, u32 size of the payload, 11 reserved bytes, payload
//   script     the compiled image, unchanged
//   document   string table {u8 length, bytes}... ended by 0, then tokens ended by 0
//
// In tokens, an index is a u16 position in the record's table, and a text is a u16 length and the bytes.
// Attribute values are stored with every bit inverted (`ZRInvertBits`); names and texts as they are.

#pragma once

#include "foundation/ZRTypes.h"

#include <string_view>

namespace zrcm::container {

inline constexpr std::string_view kMagic = "ZRCM";
inline constexpr uint8_t kVersion = 1;
inline constexpr size_t kHeaderReserved = 58;
inline constexpr size_t kRecordReserved = 11;

enum class Record : uint8_t { Document = 1, Script = 2 };

enum class Token : uint8_t {
    End = 0x00,
    // These three take a text and stand before the root. The name, which is read but never written, files
    // the document under something other than its root's tag.
    DocumentName = 0x01,
    Version = 0x02,
    Encoding = 0x03,
    // Both take the index of the tag name.
    StartElement = 0x10,
    EndElement = 0x11,
    // The index of the name, and then the value's index, the value as a text, or nothing.
    IndexedAttribute = 0x20,
    InlineAttribute = 0x21,
    EmptyAttribute = 0x22,
    Text = 0x30,
};

} // namespace zrcm::container
