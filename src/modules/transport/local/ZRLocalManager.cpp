#include "modules/transport/local/ZRLocalManager.h"

#include "foundation/stream/ZRStreamOpener.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"
#include "modules/transport/local/ZRMDLocalManager.h"

#include <utility>

namespace zrcm {
namespace {

// The child runs the command that its method name gives when the data is written, and tells the size of the
// reply to a read without a buffer.
CZRLocalCommandData TransferDirectly(CZRModuleInstance& child, std::string_view function, ZRBytesView command)
{
    child.GetParams().SetMethodName(function);
    IZRStream& stream = child.GetSendStream();
    CZRStreamOpener opener(stream, ZR_OPEN_WRITE);
    stream.Write(command);

    CZRLocalCommandData reply;
    if (const ZR_SIZE_T size = stream.Read({})) {
        reply.Allocate(static_cast<int32_t>(size));
        reply.SetLength(static_cast<int32_t>(stream.Read(reply.Storage())));
    }
    opener.Close();
    return reply;
}

// The sharing computer is told the list's name, and looks the command up in its own definitions.
CZRLocalCommandData TransferThroughShare(CZRModuleInstance& child, const CZRString& listName,
                                         ZRBytesView command)
{
    CZRModuleParamCollection& params = child.GetParams();
    params.SetMethodName("Request");
    if (CZRModuleParam* pListName = params.Find("packetListName"))
        pListName->SetString("TransferWithDataForLocal");
    params.GetParam("targetInfoProtocol", true)->SetString("Local");
    params.GetParam("commandInfo", true)->SetString(listName);

    IZRStream& stream = child.GetSendStream();
    stream.Clear();
    if (!stream.IsOpen())
        stream.Open(ZR_OPEN_WRITE);
    if (!command.empty())
        stream.Write(command);
    stream.Close();

    child.CallMethod();
    CZRLocalCommandData reply;
    reply.ReadStream(child.GetRecvStream());
    return reply;
}

void StoreReply(const CZRLocalCommandFormat& format, const CZRLocalCommandData& reply, CZRTarget* pTarget)
{
    int32_t result = reply.GetResult();
    uint32_t rowCount = 0;
    // Each record of a channel list begins with the number of channels, in the place of the result.
    if (format.GetFunction() == "QBGetAvailableChannel" && result > 0)
        rowCount = static_cast<uint32_t>(std::exchange(result, 0));

    const CZRLocalDataFormat* pLayout = format.findRecvDataFormat(result);
    if (!pLayout)
        pLayout = format.findRecvDataFormat(std::nullopt);
    if (pLayout)
        pLayout->ExpandCommandData(reply, pTarget, rowCount);
}

} // namespace

void CZRLocalManager::CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    ZROperation(kLocalModule, [&] {
        m_listName = ZRGetPacketListName(params);
        const CZRLocalCommandList* pList = m_module.FindCommandList(m_listName);
        if (!pList)
            return;
        getConsts(instance);
        getParams(params);

        const CZRString& method = params.GetMethodName();
        if (method == "Operation")
            Operation(instance, *pList);
        else if (method != "Request")
            ZRRaise<EZRUnsupportedException>(kLocalModule, method);
    });
}

CZRProperty* CZRLocalManager::getKeyProperty(CZRTarget* pTarget, std::string_view keyName, bool create) const
{
    const CZRString* pPath = m_module.FindKeyPropertyPath(keyName);
    return pTarget && pPath ? pTarget->GetProperties().GetProperty(*pPath, create) : nullptr;
}

void CZRLocalManager::getConsts(const CZRModuleInstance& instance)
{
    const CZRModuleSettings settings(instance);
    m_retry = settings.GetConstInt("retry", kDefaultRetry);
    m_timeout = settings.GetConstInt("timeout", kDefaultTimeout);
    m_share = settings.GetConstBool("share", false);
}

void CZRLocalManager::getParams(const CZRModuleParamCollection& params)
{
    if (const CZRModuleParam* pRetry = params.Find("retry"))
        m_retry = pRetry->ToLong(kDefaultRetry);
    if (const CZRModuleParam* pTimeout = params.Find("timeout"))
        m_timeout = pTimeout->ToLong(kDefaultTimeout);
    if (CZRTarget* pTarget = params.GetTarget()) {
        const CZRTargetLock lock(pTarget);
        m_deviceName = m_share ? pTarget->GetShareName() : pTarget->GetPrinterName();
    }
}

void CZRLocalManager::Operation(CZRModuleInstance& instance, const CZRLocalCommandList& list) const
{
    instance.PostProgress("EVENT_START_PACKETLIST", list.GetOperationCount());
    if (const auto& operation = list.GetOperation()) {
        if (const CZRLocalCommandFormat* pFormat = m_module.FindCommandFormat(operation->GetName()))
            execCommand(instance, *pFormat);
        instance.PostProgress("EVENT_DONE_ONE_PACKET", 1);
    }
    instance.PostProgress("EVENT_END_PACKETLIST", list.GetOperationCount());

    // A parent reports the end itself, and a second report could be taken for that of the next request.
    const CZRModuleParamCollection& params = instance.GetParams();
    if (params.GetListener() && params.GetModuleInstance() == &instance)
        params.GetController()->PostCallbackDone(instance, params, params.GetTarget());
}

void CZRLocalManager::execCommand(CZRModuleInstance& instance, const CZRLocalCommandFormat& format) const
{
    if (!instance.GetFirstChild())
        return;
    CZRTarget* pTarget = instance.GetParams().GetTarget();
    const CZRLocalDataFormat* pLayout = format.findSendDataFormat();
    const CZRLocalCommandData command = pLayout ? pLayout->MakeCommandData(pTarget) : CZRLocalCommandData();

    const CZRLocalCommandData reply = transferWithRetry(instance, format.GetFunction(), command.Bytes());
    if (reply.GetSize() > 0)
        StoreReply(format, reply, pTarget);
}

CZRLocalCommandData CZRLocalManager::transferWithRetry(CZRModuleInstance& instance, std::string_view function,
                                                       ZRBytesView command) const
{
    for (int32_t attempts = 1;; ++attempts) {
        CZRLocalCommandData reply;
        ZRFailure failure = ZRTry(kLocalModule, [&] {
            reply = transferWithData(*instance.PrepareFirstChild(), function, command);
        });
        if (!failure)
            return reply;
        if (!ZRAs<EZRTimeoutException>(failure) || attempts >= m_retry)
            ZRRethrow(std::move(failure));
    }
}

CZRLocalCommandData CZRLocalManager::transferWithData(CZRModuleInstance& child, std::string_view function,
                                                      ZRBytesView command) const
{
    return m_share ? TransferThroughShare(child, m_listName, command)
                   : TransferDirectly(child, function, command);
}

} // namespace zrcm
