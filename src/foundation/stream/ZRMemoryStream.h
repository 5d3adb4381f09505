#pragma once

#include "foundation/stream/ZRStream.h"

#include <optional>

namespace zrcm {

// A stream in memory, in which packets and documents are assembled. Writing always appends; the
// one position is the read position.
//
// Room is granted in blocks of at least the block size, which is what GetCapacity counts. The
// bytes themselves are contiguous, so that seeking is free and GetBytes needs no copy.
class CZRMemoryStream : public IZRStream
{
public:
    static constexpr ZR_SIZE_T kDefaultBlockSize = 256;

    // Empty and closed.
    CZRMemoryStream() = default;
    // Holds a copy of the bytes, and is open for reading them and for appending.
    explicit CZRMemoryStream(ZRBytesView content);

    CZRString GetClassName() const override;
    ZR_CONST_STR GetStreamType() const override;

    // May be called on an open stream. An unknown mode raises EZROpenException, as do Read, Write
    // and Seek on a closed stream; in a mode that forbids them they raise EZRIOException.
    void Open(ZR_OPEN_MODE mode) override;
    bool IsOpen() const override { return m_open; }
    void Close() override { m_open = false; }

    // Raises EZRIOException on a stream that was never written to. Asking for more than is left
    // unsets the read position: bytes appended later are seen only after Seek or Open.
    ZR_SIZE_T Read(std::span<uint8_t> buffer) override;
    void Write(ZRBytesView bytes) override;
    void Flush() override {}
    void Seek(ZR_SIZE_T position) override;
    ZR_SIZE_T GetSize() override { return static_cast<ZR_SIZE_T>(m_content.size()); }

    // Also closes the stream.
    void Clear() override;

    // The whole content, in any state of the stream; valid until the content changes.
    ZRBytesView GetBytes() const { return m_content; }

    // Replaces the content by one empty block. The read position stays unset until Seek or Open.
    void Allocate(ZR_SIZE_T size);
    ZR_SIZE_T GetCapacity() const { return m_capacity.value_or(0); }
    void SetBlockSize(ZR_SIZE_T size) { m_blockSize = size; }
    void ReleaseBlocks();

private:
    void NewBlock(size_t size);
    void SetReadPosition(size_t position);
    void RequireOpen() const;
    void RequireReadable() const;

    ZRBytes m_content;
    std::optional<ZR_SIZE_T> m_capacity; // Unset while there is no block.
    std::optional<size_t> m_readPosition;
    ZR_SIZE_T m_blockSize = kDefaultBlockSize;
    ZR_OPEN_MODE m_mode = ZR_OPEN_APPEND;
    bool m_open = false;
};

} // namespace zrcm
