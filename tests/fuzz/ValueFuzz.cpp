// Any bytes from a device can be read as text in any character set, as a number and as a date, and nothing
// is raised. The first two bytes choose the character sets to convert between.

#include "foundation/value/ZRVariant.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zrcm;
    if (size < 2)
        return 0;
    const ZRBytesView bytes(data + 2, size - 2);

    CZRString text(bytes, static_cast<ZREncoding>(static_cast<int8_t>(data[0])));
    text.ConvertTo(static_cast<ZREncoding>(static_cast<int8_t>(data[1])), false);
    text.MidChars(text.GetLength() / 2).Trim();
    text.HexToUInt32();

    CZRVariant binary;
    binary.SetBinary(bytes);
    for (const CZRVariant& source : {binary, CZRVariant(text)}) {
        for (auto type = uint32_t{0}; type <= static_cast<uint32_t>(ZRVariantType::DateTime); ++type)
            CZRVariant().ConvertTo(static_cast<ZRVariantType>(type), source);
    }

    CZRDateTime date;
    CZRDateTime again;
    if (date.FromBinary(bytes) && !(again.FromBinary(date.ToBinary().Bytes()) && again == date))
        std::abort();
    return 0;
}
