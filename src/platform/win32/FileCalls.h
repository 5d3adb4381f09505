// What the calls on files and on things like files have in common.

#pragma once

#include "platform/SystemError.h"
#include "platform/win32/Wide.h"

#include <windows.h>

#include <algorithm>
#include <span>

namespace zrcm::platform {

// A path for the wide calls. One with a zero byte becomes empty, which names nothing.
inline std::wstring ToNativePath(std::string_view path)
{
    return path.find('\0') == std::string_view::npos ? ToWide(path) : std::wstring();
}

// The outcome of the call that has just returned.
inline SystemError ErrorOf(BOOL succeeded)
{
    return succeeded ? kNoError : GetLastError();
}

// The portable headers keep a handle as an integer.
inline HANDLE Handle(intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

inline Result<size_t> ReadHandle(intptr_t handle, std::span<uint8_t> buffer)
{
    auto count = static_cast<DWORD>(std::min<size_t>(buffer.size(), MAXDWORD));
    const SystemError error = ErrorOf(ReadFile(Handle(handle), buffer.data(), count, &count, nullptr));
    return {count, error};
}

inline Result<size_t> WriteHandle(intptr_t handle, std::span<const uint8_t> bytes)
{
    auto count = static_cast<DWORD>(std::min<size_t>(bytes.size(), MAXDWORD));
    const SystemError error = ErrorOf(WriteFile(Handle(handle), bytes.data(), count, &count, nullptr));
    return {count, error};
}

} // namespace zrcm::platform
