#include "platform/LogChannel.h"

#include "platform/win32/FileCalls.h"
#include "platform/win32/TrustedFolders.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <memory>

namespace zrcm::platform {
namespace {

using OwnedHandle = std::unique_ptr<void, decltype(&CloseHandle)>;
using MappedView = std::unique_ptr<void, decltype(&UnmapViewOfFile)>;

// ShellExecute answers an error number up to this one.
constexpr intptr_t kLastShellError = 32;

std::wstring MailslotPath(std::string_view name)
{
    return LR"(\\.\mailslot\)" + ToWide(name);
}

} // namespace

bool HasGlobalNames()
{
    OSVERSIONINFOW version{sizeof version};
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           version.dwMajorVersion >= 5;
}

bool CreateMarkerMutex(std::string_view name, bool requireNew)
{
    const std::wstring wideName = ToWide(name);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, wideName.c_str());
    if (mutex && requireNew && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    return mutex != nullptr;
}

bool MarkerMutexExists(std::string_view name)
{
    return OwnedHandle(OpenMutexW(SYNCHRONIZE, FALSE, ToWide(name).c_str()), CloseHandle) != nullptr;
}

bool PublishSharedBytes(std::string_view name, std::span<const uint8_t> bytes)
{
    const std::wstring wideName = ToWide(name);
    OwnedHandle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                           static_cast<DWORD>(bytes.size()), wideName.c_str()),
                        CloseHandle);
    if (!mapping || GetLastError() == ERROR_ALREADY_EXISTS)
        return false;
    const MappedView view(MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, bytes.size()), UnmapViewOfFile);
    if (!view)
        return false;
    std::ranges::copy(bytes, static_cast<uint8_t*>(view.get()));
    // The open handle is what keeps the bytes alive.
    return mapping.release() != nullptr;
}

std::vector<uint8_t> ReadSharedBytes(std::string_view name, size_t size)
{
    const OwnedHandle mapping(OpenFileMappingW(FILE_MAP_READ, FALSE, ToWide(name).c_str()), CloseHandle);
    const MappedView view(mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, size) : nullptr,
                          UnmapViewOfFile);
    if (!view)
        return {};
    const auto* pBytes = static_cast<const uint8_t*>(view.get());
    return {pBytes, pBytes + size};
}

bool StartHiddenProgram(std::string_view fileName, std::string_view parameters)
{
    const auto path = FindTrustedFile(ToWide(fileName));
    if (!path)
        return false;
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", path->c_str(), ToWide(parameters).c_str(), nullptr, SW_HIDE);
    return reinterpret_cast<intptr_t>(result) > kLastShellError;
}

bool Mailslot::Create(std::string_view name, uint32_t readTimeoutMs)
{
    m_handle =
        reinterpret_cast<intptr_t>(CreateMailslotW(MailslotPath(name).c_str(), 0, readTimeoutMs, nullptr));
    return IsOpen();
}

bool Mailslot::Open(std::string_view name)
{
    m_handle = reinterpret_cast<intptr_t>(CreateFileW(MailslotPath(name).c_str(), GENERIC_WRITE,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return IsOpen();
}

void Mailslot::Close()
{
    if (IsOpen())
        CloseHandle(Handle(m_handle));
    m_handle = kClosed;
}

bool Mailslot::Write(std::span<const uint8_t> message) const
{
    const auto [count, error] = WriteHandle(m_handle, message);
    return !error && count == message.size();
}

Result<size_t> Mailslot::Read(std::span<uint8_t> buffer) const
{
    return ReadHandle(m_handle, buffer);
}

Result<size_t> Mailslot::GetNextSize() const
{
    DWORD size = 0;
    const SystemError error = ErrorOf(GetMailslotInfo(Handle(m_handle), nullptr, &size, nullptr, nullptr));
    return {size == MAILSLOT_NO_MESSAGE ? 0 : size, error};
}

} // namespace zrcm::platform
