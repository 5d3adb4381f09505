#include "foundation/stream/ZRMemoryStream.h"

#include "foundation/error/ZROperation.h"

#include <algorithm>

namespace zrcm {
namespace {

// Also stands in for a path in the exceptions.
constexpr ZR_CONST_STR kStreamType = "Memory";

} // namespace

CZRMemoryStream::CZRMemoryStream(ZRBytesView content) : m_mode(ZR_OPEN_READWRITE), m_open(true)
{
    CZRMemoryStream::Write(content);
}

CZRString CZRMemoryStream::GetClassName() const
{
    return "CZRMemoryStream";
}

ZR_CONST_STR CZRMemoryStream::GetStreamType() const
{
    return kStreamType;
}

void CZRMemoryStream::Open(ZR_OPEN_MODE mode)
{
    switch (mode) {
    case ZR_OPEN_READ:
    case ZR_OPEN_READWRITE: SetReadPosition(0); break;
    case ZR_OPEN_WRITE:
    case ZR_OPEN_READWRITE_CREATE: ReleaseBlocks(); break;
    case ZR_OPEN_APPEND: break;
    default: ZRRaise<EZROpenException>(kStdModule, kStreamType, 0U);
    }
    m_mode = mode;
    m_open = true;
}

ZR_SIZE_T CZRMemoryStream::Read(std::span<uint8_t> buffer)
{
    RequireReadable();
    if (!m_capacity)
        ZRRaise<EZRIOException>(kStdModule, kStreamType, 0U);
    if (!m_readPosition)
        return 0;

    const ZRBytesView rest = GetBytes().subspan(*m_readPosition);
    const size_t count = std::min(rest.size(), buffer.size());
    std::copy_n(rest.begin(), count, buffer.begin());
    if (count < buffer.size())
        m_readPosition.reset();
    else
        *m_readPosition += count;
    return static_cast<ZR_SIZE_T>(count);
}

void CZRMemoryStream::Write(ZRBytesView bytes)
{
    RequireOpen();
    if (m_mode == ZR_OPEN_READ || bytes.size() > kMaxStreamSize - m_content.size())
        ZRRaise<EZRIOException>(kStdModule, kStreamType, 0U);

    ZROperation(kStdModule, [&] { m_content.insert(m_content.end(), bytes.begin(), bytes.end()); });
    if (!m_capacity) {
        NewBlock(m_content.size());
        m_readPosition = 0;
    } else if (m_content.size() > *m_capacity) {
        NewBlock(m_content.size() - *m_capacity);
    }
}

void CZRMemoryStream::Seek(ZR_SIZE_T position)
{
    RequireReadable();
    if (position > m_content.size())
        ZRRaise<EZRIOException>(kStdModule, kStreamType, 0U);
    SetReadPosition(position);
}

void CZRMemoryStream::Clear()
{
    Close();
    ReleaseBlocks();
}

void CZRMemoryStream::Allocate(ZR_SIZE_T size)
{
    if (size > kMaxStreamSize)
        ZRRaise<EZRIOException>(kStdModule, kStreamType, 0U);
    ReleaseBlocks();
    ZROperation(kStdModule, [&] { m_content.reserve(size); });
    NewBlock(size);
}

void CZRMemoryStream::ReleaseBlocks()
{
    m_content = ZRBytes();
    m_capacity.reset();
    m_readPosition.reset();
}

void CZRMemoryStream::NewBlock(size_t size)
{
    const size_t capacity = GetCapacity() + std::max<size_t>(size, m_blockSize);
    m_capacity = static_cast<ZR_SIZE_T>(std::min<size_t>(capacity, kMaxStreamSize));
}

void CZRMemoryStream::SetReadPosition(size_t position)
{
    if (m_capacity)
        m_readPosition = position;
}

void CZRMemoryStream::RequireOpen() const
{
    if (!m_open)
        ZRRaise<EZROpenException>(kStdModule, kStreamType, 0U);
}

void CZRMemoryStream::RequireReadable() const
{
    RequireOpen();
    if (m_mode == ZR_OPEN_WRITE || m_mode == ZR_OPEN_APPEND)
        ZRRaise<EZRIOException>(kStdModule, kStreamType, 0U);
}

} // namespace zrcm
