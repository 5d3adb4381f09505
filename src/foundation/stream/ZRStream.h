#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/text/ZRString.h"

#include <span>
#include <string_view>

namespace zrcm {

enum ZR_OPEN_MODE : uint32_t {
    ZR_OPEN_READ = 0,             // Reads what is there, from its start.
    ZR_OPEN_WRITE = 1,            // Discards what is there.
    ZR_OPEN_APPEND = 2,           // Writes after what is there.
    ZR_OPEN_READWRITE = 3,        // Reads from the start and writes, keeping what is there.
    ZR_OPEN_READWRITE_CREATE = 4, // Reads and writes, discarding what is there.
};

// No stream holds more bytes than this, so that every size and position also fits a signed count.
inline constexpr ZR_SIZE_T kMaxStreamSize = 0x7FFFFFFF;

// A sequence of bytes: memory, a file, a text, or a module's connection to a device. Streams take
// no lock; whoever shares one between threads serialises the calls.
class IZRStream
{
public:
    virtual ~IZRStream() = default;
    IZRStream(const IZRStream&) = delete;
    IZRStream& operator=(const IZRStream&) = delete;

    virtual CZRString GetClassName() const = 0;
    virtual ZR_CONST_STR GetStreamType() const = 0;

    virtual void Open(ZR_OPEN_MODE mode) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    // Returns the number of bytes copied into the buffer, 0 at the end of the content.
    virtual ZR_SIZE_T Read(std::span<uint8_t> buffer) = 0;
    virtual void Write(ZRBytesView bytes) = 0;
    virtual void Flush() = 0;

    // The position counts from the start of the content.
    virtual void Seek(ZR_SIZE_T position) = 0;
    virtual ZR_SIZE_T GetSize() = 0;

    // Discards the content.
    virtual void Clear() = 0;

    // Deletes a stream that was made with new.
    virtual void Destroy() { delete this; }

    void WriteText(std::string_view text) { Write(ZRAsBytes(text)); }

    void SetName(std::string_view name) { m_name = CZRString(name); }
    const CZRString& GetName() const { return m_name; }
    void SetPath(std::string_view path) { m_path = CZRString(path); }
    const CZRString& GetPath() const { return m_path; }

protected:
    IZRStream() = default;

private:
    CZRString m_name;
    CZRString m_path;
};

} // namespace zrcm
