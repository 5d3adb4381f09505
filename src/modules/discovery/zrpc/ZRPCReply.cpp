// Waiting for a reply, and judging it.

#include "modules/discovery/zrpc/ZRPC.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "modules/discovery/zrpc/ZRPCPacketFormat.h"

namespace zrcm {
namespace {

enum class ResultClass { Ordinary, ErrorWithData, Error, Unsupported };

constexpr uint16_t kFirstErrorWithData = 0x1000;
constexpr uint16_t kLastErrorWithData = 0xDFFF;
constexpr uint16_t kFirstError = 0xF000;
constexpr uint16_t kFirstUnsupported = 0xFF00;
// The one refusal that counts among the answers to a broadcast.
constexpr uint16_t kFunctionUnsupported = 0xFF01;

ResultClass Classify(uint16_t result, const CZRPCFunction& function)
{
    if (result >= kFirstUnsupported)
        return ResultClass::Unsupported;
    if (result >= kFirstError)
        return ResultClass::Error;
    if (result >= kFirstErrorWithData && result <= kLastErrorWithData && !function.IsErrorWithDataOK())
        return ResultClass::ErrorWithData;
    return ResultClass::Ordinary;
}

bool HasMACAddress(const CZRPCPacketDataFormat* pFormat)
{
    return pFormat && pFormat->GetMACAddressOffset() >= 0;
}

// Nothing when the packet ends before the address does.
std::optional<CZRMACAddress> MACAddressIn(const CZRPCPacket& packet, const CZRPCPacketDataFormat& format)
{
    const ZRBytesView data = packet.GetData(0);
    const auto offset = static_cast<size_t>(format.GetMACAddressOffset());
    if (data.size() < offset + CZRMACAddress::kSize)
        return std::nullopt;
    return CZRMACAddress(data.subspan(offset).first<CZRMACAddress::kSize>());
}

} // namespace

bool CZRPC::recvReply(CZRModuleInstance& instance, const Exchange& exchange)
{
    CZRModuleInstance* pSocket = prepareSocket(instance);
    if (!pSocket)
        return false;
    CZRTarget* pTarget = instance.GetParams().GetTarget();

    return ZRAwaitReply(kZRPCModule, *pSocket, m_reply, GetTimeout(), [&]() -> ZRReplyVerdict {
        // What is sent to subnets is answered by other addresses than the one it went to.
        const bool stranger = !IsUseSubnet() && pSocket->IsLastPacketFromStranger();
        const Outcome outcome = stranger ? Outcome::Unrelated : checkReply(pTarget, exchange);
        if (outcome == Outcome::Unrelated)
            return {ZRCM_PACKET_STATUS::Unrelated, false};
        if (outcome != Outcome::OtherDevice)
            setResultProperty(pTarget, *exchange.pFormat, m_reply.GetResult());
        if (outcome == Outcome::Accepted)
            return {ZRCM_PACKET_STATUS::Accepted, true};
        return {ZRCM_PACKET_STATUS::PassedOver, outcome == Outcome::ToleratedError};
    });
}

CZRPC::Outcome CZRPC::checkReply(CZRTarget* pTarget, const Exchange& exchange)
{
    if (!isReplyToRequest())
        return Outcome::Unrelated;

    const CZRPCFunction& function = exchange.function;
    const ResultClass result = Classify(m_reply.GetResult(), function);
    if (result == ResultClass::Unsupported && (IsUnicast() || m_reply.GetResult() == kFunctionUnsupported))
        return judgeError(exchange, function.IsOnUnsupported());
    if (result == ResultClass::Unsupported || result == ResultClass::Error)
        return IsUnicast() ? judgeError(exchange, function.IsOnError()) : Outcome::PassedOverError;

    m_reply.Decrypt(*this, *exchange.pFormat);
    const CZRPCPacketDataFormat* pRecvFormat = exchange.pFormat->findRecvDataFormat(
        GetDeviceVersion(), m_reply.GetResultBytes(), m_reply.GetPacketType());
    // An error from the one device that was addressed stands, whatever its data says.
    const bool needsMatch = result == ResultClass::Ordinary || !IsUnicast();
    if (needsMatch && !matchReplyMAC(exchange.pSendFormat, pRecvFormat))
        return Outcome::OtherDevice;
    if (result == ResultClass::ErrorWithData)
        return judgeError(exchange, function.IsOnErrorWithData());

    if (pTarget && pRecvFormat)
        pRecvFormat->ExpandPacket(*this, function, m_reply, pTarget);
    if (function.IsSaveDeviceNumber()) {
        const CZRTargetLock lock(pTarget);
        if (CZRProperty* pNumber = getKeyProperty(pTarget, "DeviceNumber", true))
            pNumber->SetByte(m_reply.GetDeviceNumber());
    }
    return Outcome::Accepted;
}

bool CZRPC::isReplyToRequest() const
{
    return m_reply.HasHeader() && m_reply.CheckMagic() && m_reply.IsReplyTo(m_request.GetPacketType()) &&
           m_reply.GetDeviceType() == m_request.GetDeviceType() &&
           m_reply.IsSameFunction(m_request.GetFunction());
}

CZRPC::Outcome CZRPC::judgeError(const Exchange& exchange, bool isFailure) const
{
    if (isFailure) {
        ZRRaise<EZRErrorResultException>(
            kZRPCModule, getFunctionLabel(m_reply.GetPacketType(), *exchange.pFormat), m_reply.GetResult());
    }
    return Outcome::ToleratedError;
}

// A reply that names its device has to name the one in the request, or else the target's, if that is known.
bool CZRPC::matchReplyMAC(const CZRPCPacketDataFormat* pSendFormat,
                          const CZRPCPacketDataFormat* pRecvFormat) const
{
    if (!HasMACAddress(pRecvFormat))
        return true;
    std::optional<CZRMACAddress> expected;
    if (HasMACAddress(pSendFormat))
        expected = MACAddressIn(m_request, *pSendFormat);
    if (!expected && !GetMACAddress().IsZero())
        expected = GetMACAddress();
    return !expected || MACAddressIn(m_reply, *pRecvFormat) == expected;
}

void CZRPC::setResultProperty(CZRTarget* pTarget, const CZRPCPacketFormat& format,
                              std::optional<uint16_t> result)
{
    CZRVariant value;
    if (result)
        value.SetUShort(*result);
    ZRWriteProperty(pTarget, format.GetPropertyPath(), value);
}

CZRString CZRPC::getFunctionLabel(uint8_t replyType, const CZRPCPacketFormat& format)
{
    const CZRString letter(static_cast<char>(replyType - CZRPCPacket::kReplyTypeOffset));
    return CZRString("ZRPC(") + format.GetDeviceType() + "-" + format.GetFunction() + " " + letter + ")";
}

} // namespace zrcm
