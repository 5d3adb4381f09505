#include "modules/discovery/zrpc/ZRPCPacketFormat.h"

#include "framework/definitions/ZRDefineAttribute.h"
#include "framework/model/ZRTargetLock.h"
#include "modules/discovery/zrpc/ZRMDZRPC.h"
#include "modules/discovery/zrpc/ZRPCPacket.h"
#include "xml/ZRXmlElement.h"

#include <algorithm>

namespace zrcm {
namespace {

int32_t ReadVersion(const CZRMDZRPC& module, const CZRXmlElement& element)
{
    const CZRString& text = element.GetAttribute("version");
    return text.IsEmpty() ? 0 : module.GetVersionNumber(text);
}

} // namespace

void CZRPCPacketDataFormat::Load(const CZRMDZRPC& module, const CZRXmlElement& element)
{
    m_version = ReadVersion(module, element);
    m_resultText = element.GetAttribute("result");
    m_resultText.HexToBinary(m_resultBytes);
    m_packetTypes = element.GetAttribute("packetType");
    CZRPCFieldList::Load(element);
    m_macAddressOffset = findMACAddressOffset();
}

bool CZRPCPacketDataFormat::IsMatch(int32_t deviceVersion, std::optional<ZRPCCode> result,
                                    uint8_t packetType) const
{
    return CZRMDZRPC::CompareVersion(deviceVersion, GetVersion()) >= 0 &&
           (GetResultText().IsEmpty() || !result || *result == GetResultBytes()) &&
           (GetPacketTypes().IsEmpty() || GetPacketTypes().Find(static_cast<char>(packetType)) >= 0);
}

bool CZRPCPacketDataFormat::MakePacket(const CZRPC& zrpc, const CZRPCFunction& function, CZRPCPacket& packet,
                                       CZRTarget* pTarget) const
{
    const CZRTargetLock lock(pTarget);
    size_t position = CZRPCPacket::kHeaderSize;
    return CZRPCFieldList::MakePacket({zrpc, function, pTarget}, packet, position);
}

void CZRPCPacketDataFormat::ExpandPacket(const CZRPC& zrpc, const CZRPCFunction& function,
                                         const CZRPCPacket& packet, CZRTarget* pTarget) const
{
    const CZRTargetLock lock(pTarget);
    size_t position = CZRPCPacket::kHeaderSize;
    CZRPCFieldList::ExpandPacket({zrpc, function, pTarget}, packet, position);
}

int32_t CZRPCPacketDataFormat::findMACAddressOffset() const
{
    size_t position = CZRPCPacket::kHeaderSize;
    for (const CZRPCField& field : GetFields()) {
        field.Place(position);
        // All offsets beyond a datagram are as good as each other, and this one cannot overflow.
        if (field.GetType() == ZRPCFieldType::MACAddress)
            return static_cast<int32_t>(std::min<size_t>(position, CZRPCPacket::kCapacity)) -
                   CZRPCPacket::kHeaderSize;
        position += field.GetSize();
    }
    return -1;
}

void CZRPCPacketFormat::Load(const CZRMDZRPC& module, const CZRXmlElement& element)
{
    m_deviceType = ZRRequireAttribute(kZRPCModule, element, "deviceType");
    m_function = ZRRequireAttribute(kZRPCModule, element, "function");
    m_propertyPath = element.GetAttribute("propertyPath");
    m_version = ReadVersion(module, element);
    m_forceEncrypts = element.GetAttributeBool("forceEncrypts");
    for (const CZRXmlElement& child : element.ChildElements())
        addDataFormat(module, child);
}

const CZRPCPacketDataFormat* CZRPCPacketFormat::findSendDataFormat(int32_t deviceVersion,
                                                                   uint8_t packetType) const
{
    return findDataFormat(m_sendFormats, deviceVersion, std::nullopt, packetType);
}

const CZRPCPacketDataFormat* CZRPCPacketFormat::findRecvDataFormat(int32_t deviceVersion, ZRPCCode result,
                                                                   uint8_t packetType) const
{
    return findDataFormat(m_recvFormats, deviceVersion, result, packetType);
}

void CZRPCPacketFormat::addDataFormat(const CZRMDZRPC& module, const CZRXmlElement& element)
{
    if (element.GetTagName() == "SendDataFormat")
        m_sendFormats.emplace_back().Load(module, element);
    else if (element.GetTagName() == "RecvDataFormat")
        m_recvFormats.emplace_back().Load(module, element);
}

const CZRPCPacketDataFormat* CZRPCPacketFormat::findDataFormat(const DataFormats& formats,
                                                               int32_t deviceVersion,
                                                               std::optional<ZRPCCode> result,
                                                               uint8_t packetType)
{
    const CZRPCPacketDataFormat* pBest = nullptr;
    for (const CZRPCPacketDataFormat& format : formats) {
        if (format.IsMatch(deviceVersion, result, packetType) &&
            (!pBest || CZRMDZRPC::CompareVersion(format.GetVersion(), pBest->GetVersion()) >= 0))
            pBest = &format;
    }
    return pBest;
}

} // namespace zrcm
