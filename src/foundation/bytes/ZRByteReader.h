#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/bytes/ZRByteOrder.h"

#include <optional>

namespace zrcm {

// A length-checked cursor over bytes from outside, which it does not own. A read that does not fit gives
// zero or nothing and fails the reader for good, so a parser may read a whole record and then ask IsOk once.
class CZRByteReader
{
public:
    explicit CZRByteReader(ZRBytesView bytes) : m_bytes(bytes) {}

    bool IsOk() const { return m_ok; }

    // Marks the input as malformed. A failed reader is at its end.
    void Fail();

    bool AtEnd() const { return GetRemaining() == 0; }
    size_t GetPosition() const { return m_position; }
    size_t GetRemaining() const { return m_bytes.size() - m_position; }

    // What has not been read yet, without reading it.
    ZRBytesView GetRest() const { return m_bytes.subspan(m_position); }
    std::optional<uint8_t> Peek() const;

    void Seek(size_t position);
    void Skip(size_t count) { Take(count); }

    ZRBytesView Take(size_t count);
    ZRBytesView TakeRest() { return Take(GetRemaining()); }
    std::string_view TakeText(size_t count) { return ZRAsText(Take(count)); }

    // The bytes before the next terminator, which is passed over and must be there.
    ZRBytesView TakeUntil(uint8_t terminator);

    // A reader for a nested value. It is failed too when the value does not fit.
    CZRByteReader TakeReader(size_t count);

    template <class Number>
    Number Read(ZRByteOrder order = ZRByteOrder::Big)
    {
        const ZRBytesView bytes = Take(sizeof(Number));
        return bytes.empty() ? Number{} : CZRByteOrder::Read<Number>(order, bytes.data());
    }

    uint8_t ReadU8() { return Read<uint8_t>(); }
    uint16_t ReadU16(ZRByteOrder order = ZRByteOrder::Big) { return Read<uint16_t>(order); }
    uint32_t ReadU32(ZRByteOrder order = ZRByteOrder::Big) { return Read<uint32_t>(order); }

private:
    ZRBytesView m_bytes;
    size_t m_position = 0;
    bool m_ok = true;
};

} // namespace zrcm
