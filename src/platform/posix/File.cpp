#include "platform/File.h"

#include "platform/posix/FileError.h"
#include "platform/posix/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace zrcm::platform {
namespace {

// Indexed by FileAccess and by FileCreation.
constexpr std::array kAccessFlags = {O_RDONLY, O_WRONLY, O_RDWR};
constexpr std::array kCreationFlags = {0, O_CREAT, O_CREAT | O_TRUNC};

int Descriptor(intptr_t handle)
{
    return static_cast<int>(handle);
}

Result<size_t> Transfer(const auto& call)
{
    for (;;) {
        if (const ssize_t count = call(); count >= 0)
            return {static_cast<size_t>(count)};
        if (errno != EINTR)
            return {0, GetLastFileError()};
    }
}

} // namespace

SystemError File::Open(std::string_view path, FileAccess access, FileCreation creation)
{
    Close();
    const std::string native = ToNativePath(path);
    const int flags =
        kAccessFlags[static_cast<size_t>(access)] | kCreationFlags[static_cast<size_t>(creation)];
    m_handle = open(native.c_str(), flags | O_CLOEXEC, DEFFILEMODE);
    if (!IsOpen())
        return GetLastFileError(native);

    struct stat status = {};
    if (fstat(Descriptor(m_handle), &status) == 0 && !S_ISDIR(status.st_mode))
        return kNoError;
    Close();
    return kErrorAccessDenied;
}

void File::Close()
{
    if (IsOpen())
        close(Descriptor(m_handle));
    m_handle = kClosed;
}

Result<size_t> File::Read(std::span<uint8_t> buffer) const
{
    return Transfer([&] { return read(Descriptor(m_handle), buffer.data(), buffer.size()); });
}

Result<size_t> File::Write(std::span<const uint8_t> bytes) const
{
    return Transfer([&] { return write(Descriptor(m_handle), bytes.data(), bytes.size()); });
}

SystemError File::Flush() const
{
    return fsync(Descriptor(m_handle)) == 0 ? kNoError : GetLastFileError();
}

SystemError File::Seek(uint64_t position) const
{
    return lseek(Descriptor(m_handle), static_cast<off_t>(position), SEEK_SET) >= 0 ? kNoError
                                                                                    : GetLastFileError();
}

Result<uint64_t> File::GetSize() const
{
    struct stat status = {};
    if (fstat(Descriptor(m_handle), &status) != 0)
        return {0, GetLastFileError()};
    return {static_cast<uint64_t>(status.st_size)};
}

} // namespace zrcm::platform
