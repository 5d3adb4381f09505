#include "modules/transport/qbapi/ZRQBAPIWrapper.h"

#include "foundation/error/ZROperation.h"
#include "foundation/system/ZRFileUtility.h"
#include "modules/transport/qbapi/ZRMDQBAPI.h"

#include <utility>

namespace zrcm {
namespace {

constexpr uint32_t kFirstVersionWithSendThrough = 6;

} // namespace

CZRQBAPIWrapper& CZRQBAPIWrapper::GetInstance()
{
    static auto* const pInstance = new CZRQBAPIWrapper;
    return *pInstance;
}

int32_t CZRQBAPIWrapper::Load(std::string_view folder, std::string_view fileName, uint32_t version)
{
    if (folder.empty() || fileName.empty())
        return kNoPath;
    const CZRThreadLock lock(*this);
    if (IsLoaded())
        return kSuccess;

    if (ZRTry(kQBAPIModule, [&] { CZRDynamicLibrary::Load(CZRFileUtility::CombinePath(folder, fileName)); }))
        return kLoadFailed;
    if (ZRTry(kQBAPIModule, [&] { m_entries = resolveEntryPoints(version); })) {
        Free();
        return kEntryPointMissing;
    }
    return kSuccess;
}

int32_t CZRQBAPIWrapper::Unload()
{
    const CZRThreadLock lock(*this);
    if (std::exchange(m_users, 0) > 0)
        m_entries.release();
    Free();
    return kSuccess;
}

int32_t CZRQBAPIWrapper::Initialize()
{
    const CZRThreadLock lock(*this);
    if (!IsLoaded())
        return kNotInitialized;
    const int32_t result = m_users == 0 ? m_entries.initialize() : kSuccess;
    if (result == kSuccess)
        ++m_users;
    return result;
}

int32_t CZRQBAPIWrapper::Release()
{
    const CZRThreadLock lock(*this);
    if (m_users > 0 && --m_users == 0)
        m_entries.release();
    return kSuccess;
}

CZRQBAPIWrapper::EntryPoints CZRQBAPIWrapper::resolveEntryPoints(uint32_t version) const
{
    const auto resolve = [&]<class Function>(Function*& pEntry, std::string_view name) {
        pEntry = GetFunction<Function>(name);
    };
    EntryPoints entries{};
    resolve(entries.initialize, "QBInitialize");
    resolve(entries.release, "QBRelease");
    resolve(entries.getDeviceID, "QBGetDeviceID");
    resolve(entries.getAvailableChannel, "QBGetAvailableChannel");
    resolve(entries.openChannel, "QBOpenChannel");
    resolve(entries.closeChannel, "QBCloseChannel");
    resolve(entries.send, "QBSend");
    resolve(entries.receive, "QBReceive");
    resolve(entries.getStatus, "QBGetStatus");
    resolve(entries.receiveCancel, "QBReceiveCancel");
    resolve(entries.setOption, "QBSetOption");
    resolve(entries.getOption, "QBGetOption");
    resolve(entries.getLocal, "QBGetLocal");
    if (version >= kFirstVersionWithSendThrough)
        resolve(entries.sendThrough, "QBSendThrough");
    return entries;
}

template <class Function, class... Arguments>
int32_t CZRQBAPIWrapper::call(Function EntryPoints::*entry, Arguments... arguments) const
{
    const CZRThreadLock lock(*this);
    if (m_users == 0)
        return kNotInitialized;
    const Function function = m_entries.*entry;
    return function ? function(arguments...) : kSuccess;
}

int32_t CZRQBAPIWrapper::GetDeviceID(uint32_t deviceId, const char* pPrinterName, void* pBuffer,
                                     uint32_t* pSize) const
{
    return call(&EntryPoints::getDeviceID, deviceId, pPrinterName, pBuffer, pSize);
}

int32_t CZRQBAPIWrapper::GetAvailableChannel(uint32_t deviceId, const char* pPrinterName,
                                             ZRQBChannel* pChannels, uint32_t* pCount) const
{
    return call(&EntryPoints::getAvailableChannel, deviceId, pPrinterName, pChannels, pCount);
}

int32_t CZRQBAPIWrapper::OpenChannel(uint32_t deviceId, const char* pPrinterName, uint32_t channelId) const
{
    return call(&EntryPoints::openChannel, deviceId, pPrinterName, channelId);
}

int32_t CZRQBAPIWrapper::CloseChannel(int32_t channel) const
{
    return call(&EntryPoints::closeChannel, channel);
}

int32_t CZRQBAPIWrapper::Send(int32_t channel, const void* pData, uint32_t size) const
{
    return call(&EntryPoints::send, channel, pData, size);
}

int32_t CZRQBAPIWrapper::Receive(int32_t channel, void* pBuffer, uint32_t* pSize, int32_t timeoutMs) const
{
    return call(&EntryPoints::receive, channel, pBuffer, pSize, timeoutMs);
}

int32_t CZRQBAPIWrapper::GetStatus(int32_t channel, void* pBuffer, uint32_t* pSize) const
{
    return call(&EntryPoints::getStatus, channel, pBuffer, pSize);
}

int32_t CZRQBAPIWrapper::SetOption(uint32_t first, uint32_t second, void* pValue) const
{
    return call(&EntryPoints::setOption, first, second, pValue);
}

int32_t CZRQBAPIWrapper::GetOption(uint32_t first, uint32_t second, void* pValue, void* pSize) const
{
    return call(&EntryPoints::getOption, first, second, pValue, pSize);
}

int32_t CZRQBAPIWrapper::GetLocal(void* pValue) const
{
    return call(&EntryPoints::getLocal, pValue);
}

int32_t CZRQBAPIWrapper::SendThrough(int32_t channel, const void* pData, uint32_t size) const
{
    return call(&EntryPoints::sendThrough, channel, pData, size);
}

} // namespace zrcm
