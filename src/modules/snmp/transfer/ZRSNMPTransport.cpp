#include "modules/snmp/transfer/ZRSNMPTransport.h"

#include "foundation/stream/ZRStreamOpener.h"
#include "foundation/thread/ZRStopWatch.h"
#include "framework/module/ZRModuleInstance.h"
#include "modules/snmp/ZRSNMPErrors.h"
#include "snmp/manager/TarnSnmpManager.h"

#include <algorithm>
#include <limits>

namespace zrcm {
namespace {

// Agents of versions 1 and 2c are never told our message size, and may fill a datagram.
constexpr size_t kReceiveSize = 65535;
constexpr int32_t kAgentPort = 161;
constexpr int32_t kCallbackFailed = -1;
constexpr ZR_CONST_STR kLibraryModule = "SnmpApi";

// No request is addressed to this peer, so the library drops what comes from it.
constexpr std::string_view kStranger = "<stranger>";

int32_t StaticSend(void* /*pContext*/, void* pRecord)
{
    const auto& record = *static_cast<const snmp::TarnSendParam*>(pRecord);
    return static_cast<CZRSNMPTransport*>(record.handle)->SendPacket(record);
}

int32_t StaticReceive(void* /*pContext*/, void* pRecord)
{
    auto& record = *static_cast<snmp::TarnRecvParam*>(pRecord);
    return static_cast<CZRSNMPTransport*>(record.handle)->ReceivePacket(record);
}

int32_t RefuseCryptography(void* /*pContext*/, void* /*pRecord*/)
{
    return kCallbackFailed;
}

int32_t OnSnmpApiInfo(void* /*pContext*/, void* pRecord)
{
    const std::string_view text = static_cast<const snmp::TarnLogParam*>(pRecord)->text;
    CZRTrace::TraceFormat(kLibraryModule, "snmpapi info = %s", std::string(text).c_str());
    return 0;
}

int32_t OnSnmpApiEnter(void* /*pContext*/, void* /*pRecord*/)
{
    CZRTrace::TraceIn(kLibraryModule);
    return 0;
}

int32_t OnSnmpApiLeave(void* /*pContext*/, void* /*pRecord*/)
{
    CZRTrace::TraceOut(kLibraryModule);
    return 0;
}

struct Callback
{
    int32_t index;
    snmp::TarnCallback function;
    bool onlyForTracing = false;
};

constexpr Callback kCallbacks[] = {
    {snmp::kCallbackSend, StaticSend},
    {snmp::kCallbackReceive, StaticReceive},
    {snmp::kCallbackHmac, RefuseCryptography},
    {snmp::kCallbackEncrypt, RefuseCryptography},
    {snmp::kCallbackDecrypt, RefuseCryptography},
    {snmp::kCallbackDigestInit, RefuseCryptography},
    {snmp::kCallbackDigestUpdate, RefuseCryptography},
    {snmp::kCallbackDigestFinal, RefuseCryptography},
    {snmp::kCallbackMessage, OnSnmpApiInfo, true},
    {snmp::kCallbackTraceEnter, OnSnmpApiEnter, true},
    {snmp::kCallbackTraceLeave, OnSnmpApiLeave, true},
};

// A failure of the network becomes a callback's answer; any other is passed on.
int32_t ToCallbackAnswer(ZRFailure failure)
{
    if (failure && !ZRAs<EZRCommunicationException>(failure))
        ZRRethrow(std::move(failure));
    return failure ? kCallbackFailed : 0;
}

IZRStream& Opened(IZRStream& stream)
{
    if (!stream.IsOpen())
        stream.Open(ZR_OPEN_READWRITE_CREATE);
    return stream;
}

} // namespace

CZRSNMPTransport::CZRSNMPTransport(CZRModuleInstance& child, bool tunnel)
    : m_child(child),
      m_tunnel(tunnel),
      m_buffer(std::make_unique_for_overwrite<uint8_t[]>(kReceiveSize))
{}

void CZRSNMPTransport::RegisterCallbacks(snmp::CTarnSnmpManager& manager)
{
    for (const Callback& callback : kCallbacks) {
        if (!callback.onlyForTracing || CZRTrace::IsEnabled())
            manager.RegistCallbackFunc(callback.index, callback.function, nullptr);
    }
}

bool CZRSNMPTransport::Prepare()
{
    if (!m_tunnel)
        return true;
    CZRModuleParamCollection& params = m_child.GetParams();
    CZRModuleParam* pListName = params.Find("packetListName");
    if (!pListName)
        return false;
    pListName->SetString("TransferWithDataForSNMP");
    params.GetParam("targetInfoProtocol", true)->SetString("SNMP");
    params.GetParam("portInfo", true)->SetInt(kAgentPort);
    return true;
}

std::string_view CZRSNMPTransport::GetPeerName() const
{
    return m_child.GetModuleName();
}

int32_t CZRSNMPTransport::SendPacket(const snmp::TarnSendParam& record)
{
    if (record.peer != GetPeerName())
        return kCallbackFailed;
    if (m_tunnel) {
        m_untunnelled.push_back(record.data);
        return 0;
    }
    return ToCallbackAnswer(ZRTry(kSnmpModule, [&] {
        IZRStream& stream = Opened(m_child.GetSendStream());
        stream.Write(record.data);
        stream.Flush();
    }));
}

int32_t CZRSNMPTransport::ReceivePacket(snmp::TarnRecvParam& record)
{
    uint32_t& remaining = *record.remaining;
    CZRStopWatch watch(remaining);
    watch.Start();
    bool received = false;
    ZRFailure failure = ZRTry(kSnmpModule, [&] {
        m_child.RaiseIfStopped();
        LimitWait(remaining);
        received = remaining > 0 && (m_tunnel ? ReadFromTunnel(record) : ReadFromSocket(record));
    });
    watch.Update();
    remaining -= std::min(remaining, static_cast<uint32_t>(watch.GetElapsed()));

    if (received)
        return 0;
    // If the library goes on, it sends all that is unanswered anew.
    m_untunnelled.clear();
    if (!failure || ZRAs<EZRTimeoutException>(failure))
        return snmp::kCallbackTimeout;
    return ToCallbackAnswer(std::move(failure));
}

// Resending is the library's matter, so the child waits once.
void CZRSNMPTransport::LimitWait(uint32_t milliseconds)
{
    constexpr uint32_t kLongestWait = std::numeric_limits<int32_t>::max();
    CZRModuleParamCollection& params = m_child.GetParams();
    params.GetParam("retry", true)->SetInt(1);
    params.GetParam("timeout", true)->SetLong(static_cast<int32_t>(std::min(milliseconds, kLongestWait)));
}

bool CZRSNMPTransport::ReadFromSocket(snmp::TarnRecvParam& record)
{
    IZRStream& stream = Opened(m_child.GetRecvStream());
    size_t count = 0;
    ZRFailure failure = ZRTry(kSnmpModule, [&] { count = stream.Read({m_buffer.get(), kReceiveSize}); });
    // This is how a socket reports an empty datagram, which anyone may send and so must not end the wait.
    if (ZRAs<EZROpenException>(failure) && stream.IsOpen()) {
        record.peer = kStranger;
        return true;
    }
    if (failure)
        ZRRethrow(std::move(failure));

    record.data = snmp::CTarnOctetString(ZRBytesView(m_buffer.get(), count));
    record.peer = m_child.IsLastPacketFromStranger() ? kStranger : GetPeerName();
    return count > 0;
}

// Each message goes through once. Were the tunnel run for every receive, a useless answer would repeat even a
// Set without end.
bool CZRSNMPTransport::ReadFromTunnel(snmp::TarnRecvParam& record)
{
    if (m_untunnelled.empty())
        return false;
    IZRStream& request = m_child.GetSendStream();
    request.Clear();
    CZRStreamOpener writing(request, ZR_OPEN_WRITE);
    request.Write(m_untunnelled.front());
    writing.Close();
    m_untunnelled.pop_front();

    IZRStream& answer = m_child.GetRecvStream();
    const CZRStreamOpener reading(answer, ZR_OPEN_READWRITE_CREATE);
    m_child.CallMethod();
    const size_t count = answer.Read({m_buffer.get(), kReceiveSize});

    record.data = snmp::CTarnOctetString(ZRBytesView(m_buffer.get(), count));
    record.peer = GetPeerName();
    return count > 0;
}

} // namespace zrcm
