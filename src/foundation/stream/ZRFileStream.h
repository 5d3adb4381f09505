#pragma once

#include "foundation/stream/ZRStream.h"
#include "platform/File.h"

namespace zrcm {

// A stream over the file whose UTF-8 path is the stream's name. Others may read and write the file
// meanwhile. A file that cannot be opened, and any use of a closed stream, raise EZROpenException;
// a call that the system refuses raises EZRIOException. Both carry the path and the system's code.
class CZRFileStream : public IZRStream
{
public:
    CZRFileStream() = default;
    explicit CZRFileStream(std::string_view path) { SetFileName(path); }

    CZRString GetClassName() const override;
    ZR_CONST_STR GetStreamType() const override;

    // Closes an open file first. An unknown mode raises EZRInvalidParamException.
    void Open(ZR_OPEN_MODE mode) override;
    bool IsOpen() const override { return m_file.IsOpen(); }
    void Close() override { m_file.Close(); }

    // Reading and writing share one position.
    ZR_SIZE_T Read(std::span<uint8_t> buffer) override;
    void Write(ZRBytesView bytes) override;
    void Flush() override;
    void Seek(ZR_SIZE_T position) override;
    ZR_SIZE_T GetSize() override;

    // Closes the file and deletes it.
    void Clear() override;

    void SetFileName(std::string_view path) { SetName(path); }
    const CZRString& GetFileName() const { return GetName(); }

private:
    void RequireOpen() const;
    void Check(platform::SystemError error) const;

    platform::File m_file;
};

} // namespace zrcm
