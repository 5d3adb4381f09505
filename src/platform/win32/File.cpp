#include "platform/File.h"

#include "platform/win32/FileCalls.h"

#include <windows.h>

#include <array>

namespace zrcm::platform {
namespace {

// Indexed by FileAccess and by FileCreation.
constexpr std::array<DWORD, 3> kAccessRights = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
constexpr std::array<DWORD, 3> kDispositions = {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS};

} // namespace

SystemError File::Open(std::string_view path, FileAccess access, FileCreation creation)
{
    Close();
    const std::wstring native = ToNativePath(path);
    m_handle = reinterpret_cast<intptr_t>(CreateFileW(
        native.c_str(), kAccessRights[static_cast<size_t>(access)], FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, kDispositions[static_cast<size_t>(creation)], FILE_ATTRIBUTE_NORMAL, nullptr));
    return ErrorOf(IsOpen());
}

void File::Close()
{
    if (IsOpen())
        CloseHandle(Handle(m_handle));
    m_handle = kClosed;
}

Result<size_t> File::Read(std::span<uint8_t> buffer) const
{
    return ReadHandle(m_handle, buffer);
}

Result<size_t> File::Write(std::span<const uint8_t> bytes) const
{
    return WriteHandle(m_handle, bytes);
}

SystemError File::Flush() const
{
    return ErrorOf(FlushFileBuffers(Handle(m_handle)));
}

SystemError File::Seek(uint64_t position) const
{
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(position);
    return ErrorOf(SetFilePointerEx(Handle(m_handle), distance, nullptr, FILE_BEGIN));
}

Result<uint64_t> File::GetSize() const
{
    LARGE_INTEGER size{};
    const SystemError error = ErrorOf(GetFileSizeEx(Handle(m_handle), &size));
    return {static_cast<uint64_t>(size.QuadPart), error};
}

} // namespace zrcm::platform
