#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zrcm {

enum class ZRByteOrder : int32_t { Little = 1, Big = 2 };

// Moves numbers between memory and bytes in a given order. Nothing is checked here: bytes from outside go
// through CZRByteReader.
class CZRByteOrder
{
public:
    static constexpr ZRByteOrder GetHostOrder()
    {
        return std::endian::native == std::endian::little ? ZRByteOrder::Little : ZRByteOrder::Big;
    }

    // Copies the bytes, reversed unless the order is the host's. The two ranges must not overlap.
    static void Convert(ZRByteOrder order, size_t count, const void* pSource, void* pDestination)
    {
        const auto* pFrom = static_cast<const uint8_t*>(pSource);
        auto* pTo = static_cast<uint8_t*>(pDestination);
        if (order == GetHostOrder())
            std::copy_n(pFrom, count, pTo);
        else
            std::reverse_copy(pFrom, pFrom + count, pTo);
    }

    template <class Number>
    static Number Read(ZRByteOrder order, const void* pBytes)
    {
        static_assert(std::is_arithmetic_v<Number>);
        Number value{};
        Convert(order, sizeof value, pBytes, &value);
        return value;
    }

    template <class Number>
    static void Write(Number value, ZRByteOrder order, void* pBytes)
    {
        static_assert(std::is_arithmetic_v<Number>);
        Convert(order, sizeof value, &value, pBytes);
    }

    static constexpr auto ReadI8 = Read<int8_t>;
    static constexpr auto ReadU8 = Read<uint8_t>;
    static constexpr auto ReadI16 = Read<int16_t>;
    static constexpr auto ReadU16 = Read<uint16_t>;
    static constexpr auto ReadInt = Read<int32_t>;
    static constexpr auto ReadUInt = Read<uint32_t>;
    static constexpr auto Read32 = Read<int32_t>;
    static constexpr auto ReadU32 = Read<uint32_t>;
    static constexpr auto ReadI64 = Read<int64_t>;
    static constexpr auto ReadU64 = Read<uint64_t>;
    static constexpr auto ReadF32 = Read<float>;
    static constexpr auto ReadF64 = Read<double>;

    static constexpr auto WriteI16 = Write<int16_t>;
    static constexpr auto WriteU16 = Write<uint16_t>;
    static constexpr auto WriteI32 = Write<int32_t>;
    static constexpr auto WriteU32 = Write<uint32_t>;
    static constexpr auto WriteI64 = Write<int64_t>;
    static constexpr auto WriteU64 = Write<uint64_t>;
    static constexpr auto WriteF32 = Write<float>;
    static constexpr auto WriteF64 = Write<double>;
};

} // namespace zrcm
