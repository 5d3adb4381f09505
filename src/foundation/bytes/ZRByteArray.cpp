#include "foundation/bytes/ZRByteArray.h"

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStreamOpener.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace zrcm {
namespace {

void Require(bool condition, const ZRLocation& where = kStdModule)
{
    if (!condition)
        ZRRaise<EZRInvalidParamException>(where);
}

bool IsWithin(int64_t offset, int64_t count, int32_t limit)
{
    return offset >= 0 && count >= 0 && offset + count <= limit;
}

int32_t ToCount(size_t size)
{
    Require(std::in_range<int32_t>(size));
    return static_cast<int32_t>(size);
}

} // namespace

CZRByteArray::CZRByteArray(ZRBytesView bytes)
{
    Write(0, bytes);
}

CZRByteArray::CZRByteArray(const CZRByteArray& other)
{
    Assign(other);
}

CZRByteArray& CZRByteArray::operator=(const CZRByteArray& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

CZRByteArray::CZRByteArray(CZRByteArray&& other) noexcept
{
    *this = std::move(other);
}

CZRByteArray& CZRByteArray::operator=(CZRByteArray&& other) noexcept
{
    m_data = std::move(other.m_data);
    m_length = std::exchange(other.m_length, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    return *this;
}

void CZRByteArray::SetLength(int32_t length)
{
    Require(IsWithin(0, length, m_capacity));
    m_length = length;
}

ZRBytesView CZRByteArray::GetBuffer(int32_t offset, int32_t count) const
{
    if (!m_data)
        return {};
    const int64_t size = count < 0 ? int64_t{m_length} - offset : count;
    Require(IsWithin(offset, size, m_length));
    return Bytes().subspan(static_cast<size_t>(offset), static_cast<size_t>(size));
}

int32_t CZRByteArray::StringLength(int32_t offset) const
{
    if (offset < 0 || offset >= m_length)
        return 0;
    const ZRBytesView rest = GetBuffer(offset);
    return static_cast<int32_t>(std::ranges::find(rest, 0) - rest.begin());
}

void CZRByteArray::Allocate(int32_t capacity)
{
    Require(capacity >= 0);
    if (m_data && capacity == m_capacity)
        return;
    Free();
    m_data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(capacity)]());
    if (!m_data)
        ZRRaise<EZRMemoryAllocException>(kStdModule);
    m_capacity = capacity;
}

void CZRByteArray::Zero()
{
    std::ranges::fill(Storage(), uint8_t{0});
    m_length = 0;
}

void CZRByteArray::Free()
{
    m_data.reset();
    m_length = 0;
    m_capacity = 0;
}

void CZRByteArray::Assign(const CZRByteArray& other)
{
    if (other.m_capacity == 0) {
        Free();
        return;
    }
    Allocate(other.m_capacity);
    std::memmove(m_data.get(), other.m_data.get(), static_cast<size_t>(m_capacity));
    m_length = other.m_length;
}

void CZRByteArray::Write(int32_t offset, ZRBytesView bytes)
{
    const int32_t count = ToCount(bytes.size());
    if (!m_data && count > 0)
        Allocate(count);
    Require(IsWithin(offset, count, m_capacity));
    if (count == 0)
        return;
    // The source may lie in this array.
    std::memmove(m_data.get() + offset, bytes.data(), bytes.size());
    m_length = std::max(m_length, offset + count);
}

void CZRByteArray::Write(int32_t offset, const uint8_t* pBytes, int32_t count)
{
    Require(pBytes && count >= 0);
    Write(offset, {pBytes, static_cast<size_t>(count)});
}

void CZRByteArray::Read(int32_t offset, std::span<uint8_t> destination) const
{
    const ZRBytesView source = GetBuffer(offset, ToCount(destination.size()));
    Require(offset >= 0 && source.size() == destination.size());
    std::ranges::copy(source, destination.begin());
}

void CZRByteArray::Read(int32_t offset, uint8_t* pDestination, int32_t count) const
{
    Require(pDestination != nullptr);
    Read(offset, {pDestination, count < 0 ? GetBuffer(offset).size() : static_cast<size_t>(count)});
}

void CZRByteArray::ReadStream(IZRStream& stream)
{
    const CZRStreamOpener opener(stream, ZR_OPEN_READ);
    Allocate(ToCount(stream.GetSize()));
    // A memory stream that was never written refuses to be read at all.
    SetLength(m_capacity == 0 ? 0 : ToCount(stream.Read(Storage())));
}

bool CZRByteArray::Equals(const CZRByteArray& other) const
{
    return other.m_data && Equals(other.Bytes());
}

bool CZRByteArray::Equals(ZRBytesView bytes) const
{
    return m_data && std::ranges::equal(Bytes(), bytes);
}

} // namespace zrcm
