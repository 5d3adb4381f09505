#include "modules/transport/qbapi/ZRQBAPI.h"

#include "foundation/error/ZROperation.h"
#include "foundation/system/ZRFileUtility.h"
#include "foundation/system/ZRSystemUtility.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"
#include "modules/transport/qbapi/ZRMDQBAPI.h"

#include <algorithm>
#include <utility>

namespace zrcm {
namespace {

constexpr int32_t kMinTimeoutMs = 10000;

// The codes of `EZROpenException`.
constexpr uint32_t kNotOpenError = 0;
constexpr uint32_t kNoLibraryError = 1;

constexpr int32_t kSystemFolderId = 0x25; // CSIDL_SYSTEM

// Whoever may configure a print queue writes this name, and must not get to choose where code is loaded from.
bool IsBareFileName(std::string_view name)
{
    return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool LoadDriverLibrary(CZRQBAPIWrapper& library, std::string_view printerName)
{
    CZRString fileName;
    CZRSystemUtility::GetPrinterData(printerName, "PrinterDriverData", "QBAPIB6Name", fileName);
    if (!IsBareFileName(fileName))
        return false;

    CZRString folder;
    CZRSystemUtility::FindPrinterDriver(printerName, folder);
    if (folder.IsEmpty())
        folder = CZRFileUtility::GetSpecialFolder(kSystemFolderId);

    const platform::FileVersion version =
        CZRSystemUtility::GetFileVersion(CZRFileUtility::CombinePath(folder, fileName));
    const uint32_t majorVersion = version.mostSignificant >> 16;
    return library.Load(folder, fileName, majorVersion) == CZRQBAPIWrapper::kSuccess;
}

} // namespace

void CZRQBAPI::CallMethod(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/)
{
    ZRRaise<EZRUnsupportedException>(
        kQBAPIModule,
        "void CZRQBAPI::CallMethod( CZRModuleInstance* pInstance, CZRModuleParamCollection* pParams)");
}

void CZRQBAPI::Open(ZR_OPEN_MODE /*mode*/)
{
    ZROperation(kQBAPIModule, [&] {
        const ZRQBAPITargetInfo target = getTargetInfo();
        const CZRThreadLock lock(*this);
        if (m_open)
            return;
        getParams();

        CZRQBAPIWrapper& library = CZRQBAPIWrapper::GetInstance();
        if (!LoadDriverLibrary(library, target.printerName) ||
            library.Initialize() != CZRQBAPIWrapper::kSuccess)
            ZRRaise<EZROpenException>(kQBAPIModule, GetClassName(), kNoLibraryError);
        m_open = true;
    });
}

bool CZRQBAPI::IsOpen() const
{
    const CZRThreadLock lock(*this);
    return m_open;
}

void CZRQBAPI::Close()
{
    ZROperation(kQBAPIModule, [&] {
        const CZRThreadLock lock(*this);
        m_reply.clear();
        if (std::exchange(m_open, false))
            CZRQBAPIWrapper::GetInstance().Release();
    });
}

ZR_SIZE_T CZRQBAPI::Read(std::span<uint8_t> buffer)
{
    return ZROperation(kQBAPIModule, [&] {
        const CZRThreadLock lock(*this);
        requireOpen();
        if (m_reply.size() <= buffer.size())
            std::ranges::copy(m_reply, buffer.begin());
        return static_cast<ZR_SIZE_T>(m_reply.size());
    });
}

void CZRQBAPI::Write(ZRBytesView bytes)
{
    ZROperation(kQBAPIModule, [&] {
        const ZRQBAPITargetInfo target = getTargetInfo();
        const CZRThreadLock lock(*this);
        requireOpen();
        runCommand(CZRQBAPIDevice(CZRQBAPIWrapper::GetInstance(), target, m_timeoutMs), bytes);
    });
}

void CZRQBAPI::getParams()
{
    m_command = GetInstance().GetParams().GetMethodName();
    m_timeoutMs = std::max(CZRModuleSettings(GetInstance()).GetConstInt("timeout", 0), kMinTimeoutMs);
}

ZRQBAPITargetInfo CZRQBAPI::getTargetInfo() const
{
    CZRTarget* pTarget = GetInstance().GetParams().GetTarget();
    if (!pTarget)
        return {};
    const CZRTargetLock lock(pTarget);
    return {pTarget->GetPrinterName(), pTarget->GetPortType(), pTarget->GetUseProtocol()};
}

void CZRQBAPI::requireOpen() const
{
    if (!m_open)
        ZRRaise<EZROpenException>(kQBAPIModule, GetClassName(), kNotOpenError);
}

void CZRQBAPI::runCommand(const CZRQBAPIDevice& device, ZRBytesView data)
{
    if (m_command == "QBRecvCancel" || (m_command == "QBSend" && data.empty()))
        return;

    if (m_command == "QBGetDeviceID")
        m_reply = device.getDeviceID();
    else if (m_command == "QBGetStatus")
        m_reply = device.getStatus();
    else if (m_command == "QBGetAvailableChannel")
        m_reply = device.getAvailableChannel();
    else if (m_command == "QBSendRecv")
        m_reply = device.sendRecv(data);
    else if (m_command == "QBSend")
        m_reply = device.send(data);
    else if (m_command == "QBRecvSync")
        m_reply = device.recvSync();
    else if (m_command == "QBRecvAsync")
        m_reply.clear();
    else
        ZRRaise<EZRUnsupportedException>(kQBAPIModule, GetClassName());
}

} // namespace zrcm
