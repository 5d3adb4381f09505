#include "modules/discovery/zrpc/ZRPC.h"

#include "foundation/stream/ZRStream.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"
#include "modules/discovery/zrpc/ZRMDZRPC.h"
#include "xml/ZRXmlDocument.h"

#include <utility>

namespace zrcm {
namespace {

// The key with which devices leave the factory. The constant "encryptionKey" replaces it.
constexpr std::string_view kDefaultEncryptionKey = "58213946715238469172583649217538";

// Lists with this in their names are written into the document at run time, one for each request.
constexpr std::string_view kDirectDataMark = "GetDirectData";

// A probe or a query may be the bare header.
bool IsSentWithoutData(uint8_t packetType)
{
    return packetType == 'P' || packetType == 'Q';
}

bool IsSetting(uint8_t packetType)
{
    return packetType == 'S' || packetType == 'I';
}

CZRMACAddress ToMACAddress(const CZRVariant& value)
{
    if (value.GetType() == ZRVariantType::Binary && value.GetBinary().size() == CZRMACAddress::kSize)
        return CZRMACAddress(value.GetBinary().first<CZRMACAddress::kSize>());
    return CZRMACAddress(value.ToString().View());
}

} // namespace

void CZRPC::CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    ZROperation(kZRPCModule, [&] {
        getConsts(instance);
        loadTargetInfo(params.GetTarget());

        const CZRString listName = ZRGetPacketListName(params) + m_packetListSuffix;
        const CZRPCPacketList* pList = m_module.FindPacketList(listName);
        CZRPCPacketList directData;
        if (listName.Find(kDirectDataMark) >= 0) {
            directData = loadDirectData(*params.GetController(), listName);
            pList = &directData;
        }
        if (!pList)
            return;

        const CZRString method = params.GetMethodName();
        if (method == "Send" || method == "Request")
            Request(instance, *pList, method == "Request");
        else if (method == "Recv")
            params.GetResult().SetBool(Recv(instance));
        else
            ZRRaise<EZRUnsupportedException>(kZRPCModule, method);
    });
}

void CZRPC::Request(CZRModuleInstance& instance, const CZRPCPacketList& list, bool bRecv)
{
    instance.PostProgress("EVENT_START_PACKETLIST", list.GetCount());
    uint32_t done = 0;
    for (auto function = list.GetIterator(); !list.IsEnd(function); ++function) {
        ZRFailure failure = ZRTry(kZRPCModule, [&] {
            if (const CZRPCPacketFormat* pFormat = findPacketFormat(function->GetKey()))
                requestOneFunction(instance, *function, *pFormat, bRecv);
        });
        if (failure && (function->IsOnTimeout() || !ZRAs<EZRTimeoutException>(failure)))
            ZRRethrow(std::move(failure));
        instance.PostProgress("EVENT_DONE_ONE_PACKET", ++done);
    }
    instance.PostProgress("EVENT_END_PACKETLIST", list.GetCount());
}

bool CZRPC::Recv(CZRModuleInstance& instance)
{
    if (!m_lastExchange)
        ZRRaise<EZRTimeoutException>(kZRPCModule);
    const Exchange& exchange = *m_lastExchange;
    bool accepted = false;
    ZRRetryOnTimeout(kZRPCModule, GetRetry(), [&] { accepted = recvReply(instance, exchange); });
    return accepted;
}

CZRProperty* CZRPC::getKeyProperty(CZRTarget* pTarget, std::string_view name, bool create) const
{
    return pTarget ? pTarget->GetProperties().GetProperty(m_module.GetKeyPropertyPath(name), create)
                   : nullptr;
}

void CZRPC::getConsts(const CZRModuleInstance& instance)
{
    m_settings = ZRExchangeSettings::Read(instance);
    const CZRModuleSettings settings(instance);
    m_unicast = settings.GetConstBool("unicast", true);
    m_packetListSuffix = settings.GetConstText("packetListSuffix");
    m_encryptionKey = settings.GetConstText("encryptionKey", kDefaultEncryptionKey);
}

void CZRPC::loadTargetInfo(CZRTarget* pTarget)
{
    const CZRTargetLock lock(pTarget);
    const CZRVariant absent;
    const auto valueOf = [&](std::string_view name) -> const CZRVariant& {
        const CZRVariant* pValue = getKeyProperty(pTarget, name, false);
        return pValue ? *pValue : absent;
    };
    m_deviceVersion = m_module.LookupVersionNumber(valueOf("ZRPCVersion").ToByte());
    m_deviceNumber = valueOf("DeviceNumber").ToByte();
    m_encryptionMode = valueOf("EncryptionMode").ToByte();
    m_encryptionType = valueOf("EncryptionType").ToByte();
    m_macAddress = ToMACAddress(valueOf("MACAddress"));
}

// The list is this call's own, so that neither the module's lists nor another call's are touched.
CZRPCPacketList CZRPC::loadDirectData(CZRModuleController& controller, std::string_view name) const
{
    const CZRPCPacketList* pKnown = m_module.FindPacketList(name);
    CZRPCPacketList list = pKnown ? *pKnown : CZRPCPacketList();
    list.SetName(name);

    const CZRXmlDocument* pDocument = controller.GetDefineNode("ZRPC");
    if (!pDocument)
        return list;
    const CZRThreadLock lock(controller.GetDocumentsLock());
    for (const CZRXmlElement* pElement : pDocument->GetElementsByTagName("PacketList")) {
        if (pElement->GetAttribute("name") == list.GetName()) {
            list.Reload(*pElement);
            break;
        }
    }
    return list;
}

const CZRPCPacketFormat* CZRPC::findPacketFormat(std::string_view key) const
{
    return m_module.FindPacketFormat(key);
}

// An empty "toAddress" would hide the socket's own destination, to which it sends and with which it compares
// a reply's sender.
CZRModuleInstance* CZRPC::prepareSocket(CZRModuleInstance& instance)
{
    CZRModuleInstance* pSocket = instance.PrepareFirstChild();
    const CZRModuleParam* pAddress = pSocket ? pSocket->GetParams().Find("toAddress") : nullptr;
    if (pAddress && pAddress->ToString().IsEmpty())
        pSocket->GetParams().Remove(CZRString(pAddress->GetName()));
    return pSocket;
}

void CZRPC::requestOneFunction(CZRModuleInstance& instance, const CZRPCFunction& function,
                               const CZRPCPacketFormat& format, bool bRecv)
{
    setResultProperty(instance.GetParams().GetTarget(), format, std::nullopt);
    Exchange exchange{function, &format,
                      format.findSendDataFormat(GetDeviceVersion(), function.GetPacketType())};
    if (!makeRequest(instance, exchange) || !instance.GetFirstChild())
        return;

    std::optional<CZRPCPacket> enciphered;
    if (m_request.GetEncryptKind(*this, format) != ZRPCEncryptKind::None)
        enciphered.emplace(m_request).Encrypt(*this, format);

    ZRRetryOnTimeout(kZRPCModule, bRecv ? GetRetry() : 1, [&] {
        if (!enciphered || function.IsSendUnencryption())
            sendPacket(instance, m_request);
        if (enciphered)
            sendPacket(instance, *enciphered);
        if (bRecv)
            recvReply(instance, exchange);
    });
    m_lastExchange = std::move(exchange);
}

// False when the function is not for this device, or has nothing to say.
bool CZRPC::makeRequest(CZRModuleInstance& instance, const Exchange& exchange)
{
    const auto& [function, pFormat, pSendFormat] = exchange;
    if (CZRMDZRPC::CompareVersion(GetDeviceVersion(), pFormat->GetVersion()) < 0 ||
        (!pSendFormat && !IsSentWithoutData(function.GetPacketType())) ||
        !instance.EvaluateCondition(function.GetCondition()))
        return false;

    m_request.MakeHeader(*this, function);
    const bool modified =
        pSendFormat && pSendFormat->MakePacket(*this, function, m_request, instance.GetParams().GetTarget());
    m_request.SetDataLength();

    if (IsSetting(function.GetPacketType()) && !modified && !function.IsForceSetup()) {
        CZRTrace::TraceMessage(kZRPCModule, "CZRPC::requestOneFunction() : Skip send packet.(%s)",
                               function.GetKey().GetBuffer());
        return false;
    }
    return true;
}

void CZRPC::sendPacket(CZRModuleInstance& instance, const CZRPCPacket& packet) const
{
    CZRModuleInstance* pSocket = prepareSocket(instance);
    if (!pSocket)
        return;
    IZRStream& stream = ZROpenSendStream(*pSocket);
    const auto send = [&] {
        stream.Write(packet.Bytes());
        stream.Flush();
    };

    std::vector<CZRSubnetInfo> subnets;
    if (IsUseSubnet())
        subnets = instance.GetParams().GetController()->GetSubnetInfoList().GetSnapshot();
    if (subnets.empty())
        send();
    for (const CZRSubnetInfo& subnet : subnets) {
        pSocket->GetParams().GetParam("toAddress", true)->SetString(subnet.GetBroadcastAddress());
        send();
    }
}

} // namespace zrcm
