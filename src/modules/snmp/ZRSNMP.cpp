#include "modules/snmp/ZRSNMP.h"

#include "foundation/thread/ZRLock.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/module/ZRModuleInstance.h"
#include "modules/snmp/ZRMDSNMP.h"
#include "modules/snmp/ZRSNMPErrors.h"
#include "modules/snmp/transfer/ZRSNMPReading.h"
#include "modules/snmp/transfer/ZRSNMPTransfer.h"
#include "xml/ZRXmlDocument.h"

#include <map>
#include <optional>

namespace zrcm {
namespace {

using Type = ZRSNMP_REQUEST_PDU_TYPE;

// Parts of a packet list's name.
constexpr std::string_view kBinaryMarker = "<BINDirect>";
constexpr std::string_view kDirectMarker = "<SNMP>";
constexpr std::string_view kGeneratedMarker = "GetDirectData";

constexpr std::string_view kDirectListName = "OIDDirect";

// What a device's setting and status columns say. Any status above these means that it is busy.
constexpr int32_t kDeviceUnavailable = -2;
constexpr int32_t kDeviceBusy = -1;
constexpr int32_t kDeviceDone = 0;
constexpr int32_t kDeviceFailed = 1;

CZRString GetListName(const CZRModuleParamCollection& params)
{
    const CZRModuleParam* pParam = params.Find("packetListName");
    CZRString name = pParam ? pParam->ToString() : CZRString();
    if (name.IsEmpty())
        name = params.GetMethodName();
    return name;
}

CZRSNMPDefinitions AnalyzesDirectXML(std::string_view text)
{
    CZRXmlDocument document;
    document.LoadText(text);
    return CZRSNMPDefinitions(document);
}

// Requests for free fields write their lists into the document at run time, so each call reads its own copy.
std::optional<CZRSNMPPacketList> reloadGetDirectData(CZRModuleController& controller, std::string_view name)
{
    const CZRXmlDocument* pDocument = controller.GetDefineNode(kSnmpDocument);
    const CZRThreadLock lock(controller.GetDocumentsLock());
    const CZRXmlElement* pRoot = pDocument ? pDocument->GetDocumentElement() : nullptr;
    const CZRXmlElement* pElement =
        pRoot ? pRoot->GetChildByNameAndAttribute("PacketList", "name", name) : nullptr;
    std::optional<CZRSNMPPacketList> list;
    if (pElement)
        list.emplace().Analyzes(*pElement);
    return list;
}

} // namespace

void CZRSNMP::CreateInstance(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    ZROperation(kSnmpModule, [&] {
        IZRModInstanceIF::CreateInstance(instance, params);
        CZRSNMPTransport::RegisterCallbacks(m_manager);
    });
}

void CZRSNMP::CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    ZROperation(kSnmpModule, [&] {
        const CZRString name = GetListName(params);
        if (name.Find(kBinaryMarker) >= 0)
            ZRRaise<EZRUnsupportedException>(kSnmpModule, kBinaryMarker);

        if (name.Find(kDirectMarker) >= 0) {
            const CZRSNMPDefinitions own = AnalyzesDirectXML(name);
            if (const CZRSNMPPacketList* pList = own.FindPacketList(kDirectListName))
                Run({.instance = instance, .list = *pList, .definitions = own, .direct = true});
        } else if (name.Find(kGeneratedMarker) >= 0) {
            if (const auto list = reloadGetDirectData(*params.GetController(), name))
                Run({instance, *list, m_definitions});
        } else if (const CZRSNMPPacketList* pList = m_definitions.FindPacketList(name)) {
            Run({instance, *pList, m_definitions});
        }
    });
}

void CZRSNMP::Stop(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/)
{
    m_manager.Abort();
}

void CZRSNMP::Run(const Call& call)
{
    CZRModuleParamCollection& params = call.instance.GetParams();
    m_objectsPerMessage = 0;
    m_settings.getConsts(call.instance);
    m_settings.getParams(params);

    const CZRString& method = params.GetMethodName();
    if (method == "Request")
        Request(call);
    else if (method == "Operation")
        params.GetResult().SetLong(Operation(call));
    else
        ZRRaise<EZRUnsupportedException>(kSnmpModule, method);
}

// The target takes over what the PDUs read only when the whole list has ended well. A list that read nothing
// that its caller is shown, and of which the agent refused some object by an error, has failed: single
// refusals are tolerated because the rest is read.
void CZRSNMP::Request(const Call& call)
{
    call.instance.PostProgress("EVENT_START_PACKETLIST", call.list.GetPDUCount());
    std::optional<CZRSNMPReading> reading;
    if (!call.direct) {
        reading.emplace();
        for (const CZRSNMPPDU& pdu : call.list.GetPDUs())
            reading->Name(pdu, call.definitions);
    }
    std::map<CZRString, bool> succeeded;
    uint32_t done = 0;
    // A transfer may write to its PDU, and other calls share the list.
    for (CZRSNMPPDU pdu : call.list.GetPDUs()) {
        const bool premiseHolds = pdu.GetPremise().IsEmpty() || succeeded[pdu.GetPremise()];
        if (premiseHolds && call.instance.EvaluateCondition(pdu.GetCondition()))
            succeeded[pdu.GetName()] = TransferPacket(call, pdu, reading ? &*reading : nullptr);
        call.instance.PostProgress("EVENT_DONE_ONE_PACKET", ++done);
    }
    if (CZRTarget* pTarget = call.instance.GetParams().GetTarget(); reading && pTarget) {
        reading->RaiseIfRefusedWhole(*pTarget);
        reading->Commit(*pTarget);
    }
    call.instance.PostProgress("EVENT_END_PACKETLIST", call.list.GetPDUCount());
}

int32_t CZRSNMP::Operation(const Call& call)
{
    if (call.list.GetOperations().empty())
        ZRRaise<EZRNotExistException>(kSnmpModule, call.list.GetName());

    const int32_t row = requestOperation(call, Type::GetNext, 0);
    if (row < 0)
        return row;
    const int32_t state = requestOperation(call, Type::Get, row);
    if (state <= kDeviceUnavailable)
        return state;

    if (call.list.GetOperations().front().GetStatusOID().IsEmpty())
        return state == kDeviceBusy ? kSnmpOperationUnavailable : requestOperation(call, Type::Set, row);

    // An action that is already under way is only waited for.
    if (state != kDeviceBusy && requestOperation(call, Type::Set, row) < 0)
        return kSnmpOperationSetFailed;
    call.instance.PostProgress("EVENT_OPERATION_ACCEPTED", 0);
    return AwaitOperation(call, row);
}

int32_t CZRSNMP::AwaitOperation(const Call& call, int32_t row)
{
    while (true) {
        const int32_t state = requestOperation(call, Type::Get, row);
        if (state <= kDeviceUnavailable)
            return state;
        if (state == kDeviceDone)
            return kSnmpOperationDone;
        if (state == kDeviceFailed)
            return kSnmpOperationFailed;
        call.instance.SleepUnlessStopped(m_settings.operationInterval);
    }
}

int32_t CZRSNMP::requestOperation(const Call& call, Type type, int32_t row)
{
    CZRSNMPPDU step = CZRSNMPPDU::CreateOperationPDU(call.list.GetOperations().front(), type, row);
    const bool transferred = TransferPacket(call, step);
    if (type == Type::Set)
        return transferred ? kSnmpOperationDone : kSnmpOperationSetFailed;
    if (type == Type::Get)
        return transferred ? step.GetOperationValue() : kSnmpOperationGetFailed;
    if (!transferred)
        return kSnmpOperationWalkFailed;
    return step.GetOperationIndex() == 0 ? kSnmpOperationNoRow : step.GetOperationIndex();
}

bool CZRSNMP::TransferPacket(const Call& call, CZRSNMPPDU& pdu, CZRSNMPReading* pReading)
{
    return ZROperation(kSnmpModule, [&] {
        CZRModuleInstance* pChild = call.instance.PrepareFirstChild();
        if (!pChild)
            return false;
        CZRSNMPTransport transport(*pChild, m_settings.share);
        if (!transport.Prepare())
            return false;

        CZRSNMPTransfer transfer(m_manager, m_agent, transport, m_settings, pdu, m_objectsPerMessage,
                                 pReading);
        const bool succeeded =
            transfer.Run(call.definitions, call.instance.GetParams().GetTarget(), call.direct);
        pChild->SetLastPacketStatus(succeeded ? ZRCM_PACKET_STATUS::Accepted : ZRCM_PACKET_STATUS::Unrelated);
        return succeeded;
    });
}

} // namespace zrcm
