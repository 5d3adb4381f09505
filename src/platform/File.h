#pragma once

#include "platform/SystemError.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace zrcm::platform {

enum class FileAccess { Read, Write, ReadWrite };
enum class FileCreation { OpenExisting, OpenOrCreate, CreateOrTruncate };

// An open file, which others may read and write meanwhile. Paths are as in FileSystem.h.
class File
{
public:
    File() = default;
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Closes the present file first. A folder cannot be opened.
    [[nodiscard]] SystemError Open(std::string_view path, FileAccess access, FileCreation creation);
    bool IsOpen() const { return m_handle != kClosed; }
    void Close();

    // One system call each, so either may move fewer bytes than asked. Using an access that the
    // file was not opened for is kErrorAccessDenied.
    [[nodiscard]] Result<size_t> Read(std::span<uint8_t> buffer) const;
    [[nodiscard]] Result<size_t> Write(std::span<const uint8_t> bytes) const;

    [[nodiscard]] SystemError Flush() const;
    [[nodiscard]] SystemError Seek(uint64_t position) const;
    [[nodiscard]] Result<uint64_t> GetSize() const;

private:
    static constexpr intptr_t kClosed = -1;

    intptr_t m_handle = kClosed;
};

} // namespace zrcm::platform
