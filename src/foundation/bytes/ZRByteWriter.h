#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/bytes/ZRByteOrder.h"

#include <iterator>
#include <utility>

namespace zrcm {

// Builds a packet or record by appending to it.
class CZRByteWriter
{
public:
    size_t GetSize() const { return m_bytes.size(); }
    ZRBytesView GetBytes() const { return m_bytes; }

    // Hands the bytes over and leaves the writer empty.
    ZRBytes TakeBytes() { return std::exchange(m_bytes, {}); }

    // The bytes must not be the writer's own.
    void WriteBytes(ZRBytesView bytes) { std::copy(bytes.begin(), bytes.end(), Grow(bytes.size())); }
    void WriteText(std::string_view text) { WriteBytes(ZRAsBytes(text)); }
    void WriteZeros(size_t count) { Grow(count); }

    template <class Number>
    void Write(Number value, ZRByteOrder order = ZRByteOrder::Big)
    {
        CZRByteOrder::Write(value, order, Grow(sizeof value));
    }

    void WriteU8(uint8_t value) { m_bytes.push_back(value); }
    void WriteU16(uint16_t value, ZRByteOrder order = ZRByteOrder::Big) { Write(value, order); }
    void WriteU32(uint32_t value, ZRByteOrder order = ZRByteOrder::Big) { Write(value, order); }

    // Replaces a number written earlier, such as a length that was not known then.
    template <class Number>
    void Patch(size_t position, Number value, ZRByteOrder order = ZRByteOrder::Big)
    {
        m_bytes.resize(std::max(m_bytes.size(), position + sizeof value));
        CZRByteOrder::Write(value, order, &m_bytes[position]);
    }

private:
    uint8_t* Grow(size_t count)
    {
        const size_t oldSize = m_bytes.size();
        m_bytes.resize(oldSize + count);
        return m_bytes.data() + oldSize;
    }

    ZRBytes m_bytes;
};

} // namespace zrcm
