#include "platform/File.h"

#include "platform/win32/Path.h"

#include <windows.h>

#include <algorithm>
#include <array>

namespace zrcm::platform {
namespace {

// Indexed by FileAccess and by FileCreation.
constexpr std::array<DWORD, 3> kAccessRights = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
constexpr std::array<DWORD, 3> kDispositions = {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS};

HANDLE Handle(intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

DWORD LengthOf(size_t size)
{
    return static_cast<DWORD>(std::min<size_t>(size, MAXDWORD));
}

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
    DWORD count = 0;
    const SystemError error =
        ErrorOf(ReadFile(Handle(m_handle), buffer.data(), LengthOf(buffer.size()), &count, nullptr));
    return {count, error};
}

Result<size_t> File::Write(std::span<const uint8_t> bytes) const
{
    DWORD count = 0;
    const SystemError error =
        ErrorOf(WriteFile(Handle(m_handle), bytes.data(), LengthOf(bytes.size()), &count, nullptr));
    return {count, error};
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
