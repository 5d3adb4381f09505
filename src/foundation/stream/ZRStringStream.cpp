#include "foundation/stream/ZRStringStream.h"

#include <algorithm>

namespace zrcm {

CZRString CZRStringStream::GetClassName() const
{
    return "CZRStringStream";
}

ZR_CONST_STR CZRStringStream::GetStreamType() const
{
    return "CZRStringStream";
}

void CZRStringStream::Open(ZR_OPEN_MODE mode)
{
    if (mode == ZR_OPEN_WRITE || mode == ZR_OPEN_READWRITE_CREATE)
        Clear();
    m_open = true;
    m_position = 0;
}

ZR_SIZE_T CZRStringStream::Read(std::span<uint8_t> buffer)
{
    if (m_position >= GetSize())
        return 0;
    const ZRBytesView rest = m_content.Bytes().subspan(m_position);
    const auto count = static_cast<ZR_SIZE_T>(std::min(rest.size(), buffer.size()));
    std::copy_n(rest.begin(), count, buffer.begin());
    m_position += count;
    return count;
}

void CZRStringStream::Write(ZRBytesView bytes)
{
    m_content.Append(ZRBytesView(bytes.begin(), std::ranges::find(bytes, 0)));
}

ZR_SIZE_T CZRStringStream::GetSize()
{
    return static_cast<ZR_SIZE_T>(m_content.GetByteLength());
}

void CZRStringStream::Clear()
{
    m_content.Empty();
}

void CZRStringStream::SetString(std::string_view text)
{
    m_content.Assign(text);
}

} // namespace zrcm
