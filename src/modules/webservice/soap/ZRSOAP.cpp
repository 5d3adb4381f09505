#include "modules/webservice/soap/ZRSOAP.h"

#include "foundation/error/ZROperation.h"
#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"
#include "modules/webservice/soap/ZRMDSOAP.h"
#include "modules/webservice/soap/ZRSOAPEnvelope.h"
#include "modules/webservice/soap/ZRSOAPHTTPBinding.h"
#include "modules/webservice/soap/ZRSOAPRPC.h"
#include "modules/webservice/soap/ZRSOAPReply.h"

namespace zrcm {
namespace {

void TraceCall(const ZRLocation& where, const CZRModuleInstance& instance, const CZRString& methodName)
{
    CZRTrace::TraceFormat(where, "Instance=%08x, MethodName=%s",
                          static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&instance)),
                          methodName.GetBuffer());
}

// The empty write lets a read find the end, where a stream that was never written would fail.
void EmptyWithoutClosing(CZRMemoryStream& stream)
{
    const bool wasOpen = stream.IsOpen();
    stream.Open(ZR_OPEN_READWRITE_CREATE);
    stream.Write({});
    if (!wasOpen)
        stream.Close();
}

} // namespace

void CZRSOAP::CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    ZROperation(kSOAPModule, [&] {
        TraceCall(kSOAPModule, instance, params.GetMethodName());
        const CZRXmlElement* pPacketList = m_module.FindPacketList(ZRGetPacketListName(params));
        if (!pPacketList)
            return;

        m_settings.getConsts(instance);
        m_settings.getParams(params);
        if (params.GetMethodName() != "Request")
            ZRRaise<EZRUnsupportedException>(kSOAPModule, params.GetMethodName());
        Request(instance, *pPacketList);
    });
}

// The method is the definition's, because the working thread may be changing the parameters.
void CZRSOAP::Stop(CZRModuleInstance& instance, CZRModuleParamCollection& /*params*/)
{
    TraceCall(kSOAPModule, instance, instance.GetInstanceInfo().GetMethod());
}

void CZRSOAP::SetLastPacketStatus(ZRCM_PACKET_STATUS status)
{
    CZRTrace::TraceFormat(kSOAPModule, "eStatus=%d", static_cast<int32_t>(status));
}

void CZRSOAP::Request(CZRModuleInstance& instance, const CZRXmlElement& packetList)
{
    CZRModuleInstance* pHttp = instance.PrepareFirstChild();
    CZRTarget* pTarget = instance.GetParams().GetTarget();
    if (!pHttp || !pTarget)
        return;

    for (const CZRXmlElement& reference : packetList.ChildElements("RPC")) {
        const CZRXmlElement* pDefinition = m_module.FindRPC(reference.GetAttribute("name"));
        if (!pDefinition)
            continue;
        const ZRSOAPRPC rpc(*pDefinition);
        if (m_settings.share)
            requestOneRPCforShare(*pHttp, *pTarget, rpc);
        else
            requestOneRPC(*pHttp, *pTarget, rpc);
    }
}

void CZRSOAP::requestOneRPC(CZRModuleInstance& http, CZRTarget& target, const ZRSOAPRPC& rpc)
{
    CZRSOAPEnvelope envelope(rpc, m_settings);
    envelope.makeCommandEnvelope(target);
    exchange(http, target, rpc, envelope.Serialize());
}

void CZRSOAP::requestOneRPCforShare(CZRModuleInstance& http, CZRTarget& target, const ZRSOAPRPC& rpc)
{
    EmptyWithoutClosing(m_recvStream);
    CZRSOAPReply::ForgetTransfer(rpc, target);

    CZRSOAPEnvelope envelope(rpc, m_settings);
    envelope.makeTransferEnvelope(target, m_sendStream.GetBytes());
    exchange(http, target, rpc, envelope.Serialize());
}

void CZRSOAP::exchange(CZRModuleInstance& http, CZRTarget& target, const ZRSOAPRPC& rpc,
                       std::string_view request)
{
    const std::string response = CZRSOAPHTTPBinding().Request(http, request);
    if (response.empty())
        ZRRaise<EZRCommunicationException>(kSOAPModule, 0U, m_settings.toAddress);

    const CZRSOAPReply reply(response);
    if (reply.checkAndExpandReplyData(rpc, target, m_settings.pStreams, m_recvStream))
        return;
    // A transfer can fail although its code is 0, and no failure may carry that.
    if (const int32_t code = reply.GetResultCode().ToInt(0); code != 0)
        ZRRaiseSOAPError(kSOAPModule, code);
    ZRRaiseSOAPError(kSOAPModule);
}

} // namespace zrcm
