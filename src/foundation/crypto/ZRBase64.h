#pragma once

#include "foundation/ZRTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace zrcm {

class IZRStream;

// Base64 in the form that MIME uses (RFC 2045).
class CZRBase64
{
public:
    // CR LF follows every 76 characters, and once more at the end even of an empty text. Devices
    // get these bytes inside password fields, so they must stay.
    static std::string Encode(ZRBytesView bytes);
    // The same, appended to a text.
    static void Encode(ZRBytesView bytes, std::string& text);
    // The length of the text that Encode makes of so many bytes.
    static size_t GetEncodedSize(size_t byteCount);

    // Skips CR and LF and stops after the first padded group. Any other character outside the
    // alphabet, even a blank, gives nothing.
    static std::optional<ZRBytes> Decode(std::string_view text);

    // The same from the whole of one stream into another, which gets a single Write. A stream that
    // is closed is opened for the purpose and closed again. A missing stream raises
    // EZRInvalidParamException, except that Decode without an output only checks the text.
    static void Encode(IZRStream* pInput, IZRStream* pOutput);
    static bool Decode(IZRStream* pInput, IZRStream* pOutput);
};

} // namespace zrcm
