#include "foundation/bytes/ZRByteReader.h"

namespace zrcm {

void CZRByteReader::Fail()
{
    m_ok = false;
    m_position = m_bytes.size();
}

std::optional<uint8_t> CZRByteReader::Peek() const
{
    if (AtEnd())
        return std::nullopt;
    return m_bytes[m_position];
}

void CZRByteReader::Seek(size_t position)
{
    if (m_ok && position <= m_bytes.size())
        m_position = position;
    else
        Fail();
}

ZRBytesView CZRByteReader::Take(size_t count)
{
    if (count > GetRemaining()) {
        Fail();
        return {};
    }
    const ZRBytesView taken = m_bytes.subspan(m_position, count);
    m_position += count;
    return taken;
}

ZRBytesView CZRByteReader::TakeUntil(uint8_t terminator)
{
    const ZRBytesView taken = Take(ZRAsText(GetRest()).find(static_cast<char>(terminator)));
    Skip(1);
    return taken;
}

CZRByteReader CZRByteReader::TakeReader(size_t count)
{
    CZRByteReader nested(Take(count));
    nested.m_ok = m_ok;
    return nested;
}

} // namespace zrcm
