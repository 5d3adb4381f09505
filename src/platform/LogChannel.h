#pragma once

#include "platform/SystemError.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// The named objects through which a traced process meets its log receiver. Names are UTF-8. The receiver is
// a Windows program, so on POSIX everything here fails.
namespace zrcm::platform {

inline constexpr SystemError kErrorReadTimedOut = 121;
inline constexpr SystemError kErrorBufferTooSmall = 122;

// Whether a name may begin with "Global\" to be seen from every session.
bool HasGlobalNames();

// Makes an unowned mutex that lasts as long as the process. Only its existence means anything.
bool CreateMarkerMutex(std::string_view name, bool requireNew);
bool MarkerMutexExists(std::string_view name);

// Shares a copy of the bytes for as long as the process lasts. False when the name is taken.
bool PublishSharedBytes(std::string_view name, std::span<const uint8_t> bytes);
// Empty when nothing of that name and at least that size is shared.
std::vector<uint8_t> ReadSharedBytes(std::string_view name, size_t size);

// Starts, without a window, a program that lies beside this library, beside the host program or among the
// system's. No other folder is searched.
bool StartHiddenProgram(std::string_view fileName, std::string_view parameters);

// One end of a channel for whole messages. Create and Open need a closed end.
class Mailslot
{
public:
    Mailslot() = default;
    ~Mailslot() { Close(); }
    Mailslot(const Mailslot&) = delete;
    Mailslot& operator=(const Mailslot&) = delete;

    // The reading end, and a writing end of a mailslot that exists.
    bool Create(std::string_view name, uint32_t readTimeoutMs);
    bool Open(std::string_view name);
    bool IsOpen() const { return m_handle != kClosed; }
    void Close();

    bool Write(std::span<const uint8_t> message) const;
    // With kErrorBufferTooSmall the message stays, and GetNextSize tells what it needs.
    Result<size_t> Read(std::span<uint8_t> buffer) const;
    Result<size_t> GetNextSize() const;

private:
    static constexpr intptr_t kClosed = -1;

    intptr_t m_handle = kClosed;
};

} // namespace zrcm::platform
