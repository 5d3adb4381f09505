#pragma once

#include "foundation/bytes/ZRByteArray.h"
#include "foundation/bytes/ZRByteOrder.h"

#include <array>

namespace zrcm {

// The bytes of a command or of its reply.
class CZRLocalCommandData final : public CZRByteArray
{
public:
    using CZRByteArray::CZRByteArray;

    size_t GetSize() const { return Bytes().size(); }

    // The number with which every reply begins. Too short a reply raises `EZRInvalidParamException`.
    int32_t GetResult() const
    {
        std::array<uint8_t, sizeof(int32_t)> bytes{};
        Read(0, bytes);
        return CZRByteOrder::Read<int32_t>(ZRByteOrder::Big, bytes.data());
    }
};

} // namespace zrcm
