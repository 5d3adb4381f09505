#pragma once

#include "foundation/system/ZRDynamicLibrary.h"
#include "foundation/thread/ZRLock.h"

#include <cstdint>
#include <string_view>

namespace zrcm {

// One channel of a device, as the library lists it.
struct ZRQBChannel
{
    uint32_t id;
    uint16_t attributes;
    uint16_t cardInfo;
};
static_assert(sizeof(ZRQBChannel) == 8);

// The device-access library that comes with a printer's driver. One call runs at a time, even a receive that
// waits. Printer names are in the system's ANSI code page.
class CZRQBAPIWrapper final : private CZRDynamicLibrary, public CZRLockableObject
{
public:
    // The wrapper's own results.
    static constexpr int32_t kSuccess = 0;
    static constexpr int32_t kLoadFailed = -3;
    static constexpr int32_t kEntryPointMissing = -5;
    static constexpr int32_t kNotInitialized = -13;
    static constexpr int32_t kNoPath = -15;
    // The library's answer to a call without a buffer, with which it gives the size it needs.
    static constexpr int32_t kBufferNeeded = -4;

    // The one for the whole process. It is never destroyed, since that would run the driver's code under the
    // loader's lock.
    static CZRQBAPIWrapper& GetInstance();

    ~CZRQBAPIWrapper() override { Unload(); }

    // The first library that loads stays, whatever file a later call names. `version` is the major version of
    // the file.
    int32_t Load(std::string_view folder, std::string_view fileName, uint32_t version);
    int32_t Unload();
    // Counted: the library is initialised from the first success to the last release.
    int32_t Initialize();
    int32_t Release();

    // The library's results, or `kNotInitialized`.
    int32_t GetDeviceID(uint32_t deviceId, const char* pPrinterName, void* pBuffer, uint32_t* pSize) const;
    int32_t GetAvailableChannel(uint32_t deviceId, const char* pPrinterName, ZRQBChannel* pChannels,
                                uint32_t* pCount) const;
    int32_t OpenChannel(uint32_t deviceId, const char* pPrinterName, uint32_t channelId) const;
    int32_t CloseChannel(int32_t channel) const;
    int32_t Send(int32_t channel, const void* pData, uint32_t size) const;
    int32_t Receive(int32_t channel, void* pBuffer, uint32_t* pSize, int32_t timeoutMs) const;
    int32_t GetStatus(int32_t channel, void* pBuffer, uint32_t* pSize) const;
    int32_t SetOption(uint32_t first, uint32_t second, void* pValue) const;
    int32_t GetOption(uint32_t first, uint32_t second, void* pValue, void* pSize) const;
    int32_t GetLocal(void* pValue) const;
    // Answers 0 for a library that is too old to have it.
    int32_t SendThrough(int32_t channel, const void* pData, uint32_t size) const;

private:
    struct EntryPoints
    {
        int32_t (*initialize)();
        int32_t (*release)();
        int32_t (*getDeviceID)(uint32_t, const char*, void*, uint32_t*);
        int32_t (*getAvailableChannel)(uint32_t, const char*, ZRQBChannel*, uint32_t*);
        int32_t (*openChannel)(uint32_t, const char*, uint32_t);
        int32_t (*closeChannel)(int32_t);
        int32_t (*send)(int32_t, const void*, uint32_t);
        int32_t (*receive)(int32_t, void*, uint32_t*, int32_t);
        int32_t (*getStatus)(int32_t, void*, uint32_t*);
        // Never called, but a library without it is not one of ours.
        void (*receiveCancel)();
        int32_t (*setOption)(uint32_t, uint32_t, void*);
        int32_t (*getOption)(uint32_t, uint32_t, void*, void*);
        int32_t (*getLocal)(void*);
        int32_t (*sendThrough)(int32_t, const void*, uint32_t);
    };

    EntryPoints resolveEntryPoints(uint32_t version) const;
    template <class Function, class... Arguments>
    int32_t call(Function EntryPoints::*entry, Arguments... arguments) const;

    EntryPoints m_entries{};
    uint32_t m_users = 0;
};

} // namespace zrcm
