#pragma once

#include "foundation/ZRTypes.h"

#include <memory>
#include <span>

namespace zrcm {

class IZRStream;

// A byte buffer of fixed capacity: reads are checked against the length, writes against the capacity, and
// whatever is out of range raises EZRInvalidParamException. It never grows, so call Allocate before filling
// it; only a write into an array without storage allocates, exactly what it writes.
class CZRByteArray
{
public:
    CZRByteArray() = default;
    // A copy of `bytes` with no spare capacity; no bytes give no storage.
    explicit CZRByteArray(ZRBytesView bytes);
    CZRByteArray(const CZRByteArray& other);
    CZRByteArray& operator=(const CZRByteArray& other);
    CZRByteArray(CZRByteArray&& other) noexcept;
    CZRByteArray& operator=(CZRByteArray&& other) noexcept;
    virtual ~CZRByteArray() = default;

    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetLength() const { return m_length; }
    // Declares how much of the storage is in use, after it was filled directly.
    void SetLength(int32_t length);

    // The bytes in use.
    ZRBytesView Bytes() const { return {m_data.get(), static_cast<size_t>(m_length)}; }
    // The whole capacity, for filling directly.
    std::span<uint8_t> Storage() { return {m_data.get(), static_cast<size_t>(m_capacity)}; }
    // Null without storage.
    uint8_t* GetData() { return m_data.get(); }
    const uint8_t* GetData() const { return m_data.get(); }
    // A range of the bytes in use; a negative count means up to their end. An array without storage gives
    // an empty view, whatever was asked.
    ZRBytesView GetBuffer(int32_t offset, int32_t count = -1) const;
    // The number of bytes from `offset` to the first zero byte or the end; 0 outside the bytes in use.
    int32_t StringLength(int32_t offset) const;

    // Replaces the storage by zeroed bytes of length 0, unless it has that capacity already: then the
    // content stays.
    void Allocate(int32_t capacity);
    // Clears the storage and the length, and keeps the capacity.
    void Zero();
    void Free();
    // Takes over the other's capacity as well as its content.
    void Assign(const CZRByteArray& other);

    // A write that ends past the length extends it. The pointer forms refuse null even for a count of 0.
    void Write(int32_t offset, ZRBytesView bytes);
    void Write(int32_t offset, const uint8_t* pBytes, int32_t count);
    void Append(ZRBytesView bytes) { Write(m_length, bytes); }
    void Append(const uint8_t* pBytes, int32_t count) { Write(m_length, pBytes, count); }

    // Fills all of `destination`. In the pointer form a negative count means up to the end.
    void Read(int32_t offset, std::span<uint8_t> destination) const;
    void Read(int32_t offset, uint8_t* pDestination, int32_t count) const;

    // Loads the stream from its present position. A closed stream is opened for that and closed again.
    void ReadStream(IZRStream& stream);

    // An array without storage equals nothing, not even another such array.
    bool Equals(const CZRByteArray& other) const;
    bool Equals(ZRBytesView bytes) const;

private:
    std::unique_ptr<uint8_t[]> m_data;
    int32_t m_length = 0;
    int32_t m_capacity = 0;
};

} // namespace zrcm
