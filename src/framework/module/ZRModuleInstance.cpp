#include "framework/module/ZRModuleInstance.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/module/ZRModule.h"

#include <chrono>
#include <utility>

namespace zrcm {

CZRModuleInstance::CZRModuleInstance(CZRCMApi* pApi) : CZRApiObject(pApi)
{
    m_params.SetOwnerInstance(this);
}

CZRModuleInstance& CZRModuleInstance::operator=(const CZRModuleInstance& source)
{
    if (this != &source)
        Copy(source);
    return *this;
}

CZRModuleInstance::~CZRModuleInstance()
{
    RemoveAll();
}

void CZRModuleInstance::Release()
{
    RequireController().DeleteModuleInstance(this);
}

void CZRModuleInstance::Initialize(std::unique_ptr<IZRModInstanceIF> object, const CZRModInstanceInfo& info,
                                   const CZRModuleParamCollection& params)
{
    m_info = &info;
    m_object = object.release();
    ZROperation(kFrameworkModule, [&] {
        m_params.Copy(params);
        GetRunningObject().CreateInstance(*this, m_params);
    });
}

CZRModuleInstance& CZRModuleInstance::Copy(const CZRModuleInstance& source)
{
    CopyApi(source);
    m_info = source.m_info;
    SetInstanceIF(source.GetInstanceIF());
    SetStopped(source.IsStopped());
    m_params.Copy(source.m_params);
    return *this;
}

const CZRModInstanceInfo& CZRModuleInstance::GetInstanceInfo() const
{
    if (!m_info)
        ZRRaise<EZRNullObjectException>(kFrameworkModule);
    return *m_info;
}

CZRModuleInstance* CZRModuleInstance::GetFirstChild() const
{
    return GetCount() > 0 ? *begin() : nullptr;
}

CZRModuleInstance* CZRModuleInstance::PrepareFirstChild()
{
    CZRModuleInstance* pChild = GetFirstChild();
    if (pChild)
        pChild->m_params.Copy(m_params);
    return pChild;
}

void CZRModuleInstance::CallMethod()
{
    ZROperation(kFrameworkModule, [&] {
        IZRModInstanceIF& object = GetRunningObject();
        EvaluateCondition(GetInstanceInfo().GetOnStartMethod());
        object.CallMethod(*this, m_params);
        EvaluateCondition(GetInstanceInfo().GetOnEndMethod());
    });
}

void CZRModuleInstance::CallMethod(std::string_view methodName)
{
    m_params.SetMethodName(methodName);
    CallMethod();
}

IZRStream& CZRModuleInstance::GetSendStream()
{
    return GetRunningObject().GetSendStream();
}

IZRStream& CZRModuleInstance::GetRecvStream()
{
    return GetRunningObject().GetRecvStream();
}

void CZRModuleInstance::SetLastPacketStatus(ZRCM_PACKET_STATUS status)
{
    GetRunningObject().SetLastPacketStatus(status);
}

bool CZRModuleInstance::IsLastPacketFromStranger() const
{
    return GetRunningObject().IsLastPacketFromStranger();
}

bool CZRModuleInstance::EvaluateCondition(std::string_view scriptName, const CZRScriptParams* pArgs)
{
    return m_params.GetController()->EvaluateScriptCondition(scriptName, this, &m_params, pArgs);
}

void CZRModuleInstance::PostProgress(std::string_view eventCode, uint32_t value)
{
    if (m_params.GetProgressListener())
        m_params.GetController()->PostCallbackProgress(*this, m_params, m_params.GetTarget(), eventCode,
                                                       value);
}

void CZRModuleInstance::Stop()
{
    ZROperation(kFrameworkModule, [&] {
        const std::lock_guard tearDown(m_tearDownMutex);
        if (IsStopped())
            return;
        IZRModInstanceIF& object = GetRunningObject();

        CZRFirstFailure failures(kFrameworkModule);
        for (CZRModuleInstance* pChild : *this)
            failures.Run([&] { pChild->Stop(); });
        SetStopped(true);
        failures.Run([&] { object.Stop(*this, m_params); });
        failures.RethrowIfFailed();
    });
}

void CZRModuleInstance::Destroy()
{
    ZROperation(kFrameworkModule, [&] {
        const std::lock_guard tearDown(m_tearDownMutex);
        CZRFirstFailure failures(kFrameworkModule);
        for (CZRModuleInstance* pChild : *this)
            failures.Run([&] { pChild->Destroy(); });
        if (std::unique_ptr<IZRModInstanceIF> object{GetInstanceIF()}) {
            failures.Run(
                [&] { GetInstanceInfo().GetModule()->DestroyInstance(std::move(object), *this, m_params); });
            SetInstanceIF(nullptr);
        }
        failures.RethrowIfFailed();
    });
}

void CZRModuleInstance::SetStopped(bool stopped)
{
    const std::lock_guard lock(m_stateMutex);
    m_stopped = stopped;
    m_stateChanged.notify_all();
}

void CZRModuleInstance::RaiseIfStopped() const
{
    if (IsStopped())
        ZRRaise<EZRStopFunctionException>(kFrameworkModule);
}

void CZRModuleInstance::SleepUnlessStopped(int32_t milliseconds) const
{
    std::unique_lock lock(m_stateMutex);
    m_stateChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return IsStopped(); });
    lock.unlock();
    RaiseIfStopped();
}

void CZRModuleInstance::Pin()
{
    const std::lock_guard lock(m_stateMutex);
    ++m_pins;
}

// The notification is sent under the lock, because the waiter goes on to delete the condition variable.
void CZRModuleInstance::Unpin()
{
    const std::lock_guard lock(m_stateMutex);
    --m_pins;
    m_stateChanged.notify_all();
}

void CZRModuleInstance::WaitUntilUnpinned()
{
    std::unique_lock lock(m_stateMutex);
    m_stateChanged.wait(lock, [&] { return m_pins == 0; });
}

IZRModInstanceIF& CZRModuleInstance::GetRunningObject() const
{
    IZRModInstanceIF* pObject = GetInstanceIF();
    if (!pObject)
        ZRRaise<EZRNullObjectException>(kFrameworkModule);
    RaiseIfStopped();
    return *pObject;
}

CZRModuleInstance* CZRModuleInstance::NewElement(std::string_view /*key*/)
{
    return new CZRModuleInstance;
}

} // namespace zrcm
