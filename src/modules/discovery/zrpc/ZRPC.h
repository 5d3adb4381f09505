#pragma once

#include "foundation/net/ZRMACAddress.h"
#include "modules/discovery/ZRExchange.h"
#include "modules/discovery/zrpc/ZRPCPacket.h"
#include "modules/discovery/zrpc/ZRPCPacketList.h"

#include <optional>

namespace zrcm {

class CZRMDZRPC;
class CZRModuleController;
class CZRPCPacketDataFormat;
class CZRProperty;
class CZRTarget;

// A ZRPC instance, which runs the functions of a packet list through its first child, a socket. "Request"
// sends each and waits for its reply. For a probe, "Send" only sends, and "Recv" waits for one more reply to
// the function sent last and gives as its result whether that was accepted.
//
// A list that is not defined is no failure, since every protocol of a function is given the same name. One
// thread at a time uses the object; it holds the target's lock for single steps, never for a wait.
class CZRPC final : public IZRModInstanceIF
{
public:
    explicit CZRPC(const CZRMDZRPC& module) : m_module(module) {}

    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    void Request(CZRModuleInstance& instance, const CZRPCPacketList& list, bool bRecv);
    bool Recv(CZRModuleInstance& instance);

    // The settings, and below them what the target knew of the device, both as of the call's start.
    bool IsUseSubnet() const { return m_settings.useSubnet; }
    int32_t GetRetry() const { return m_settings.retry; }
    int32_t GetTimeout() const { return m_settings.timeout; }
    // False when replies are answers to a broadcast, among which an error is mostly passed over.
    bool IsUnicast() const { return m_unicast; }
    ZRBytesView GetEncryptionKey() const { return m_encryptionKey.Bytes(); }

    int32_t GetDeviceVersion() const { return m_deviceVersion; }
    uint8_t GetEncryptionMode() const { return m_encryptionMode; }
    uint8_t GetEncryptionType() const { return m_encryptionType; }
    uint8_t GetDeviceNumber() const { return m_deviceNumber; }
    const CZRMACAddress& GetMACAddress() const { return m_macAddress; }

    // The last request before it was enciphered, and the last datagram read.
    const CZRPCPacket& GetSendPacket() const { return m_request; }
    const CZRPCPacket& GetRecvPacket() const { return m_reply; }

    // The property that a "KeyProperty" element names, or null. The caller holds the target's lock.
    CZRProperty* getKeyProperty(CZRTarget* pTarget, std::string_view name, bool create) const;

private:
    // The definitions behind a request. The function is a copy, because its list may last only for one call.
    struct Exchange
    {
        CZRPCFunction function;
        const CZRPCPacketFormat* pFormat;
        const CZRPCPacketDataFormat* pSendFormat;
    };

    enum class Outcome {
        Accepted,
        // The wait goes on after these three.
        Unrelated,
        OtherDevice,
        PassedOverError,
        // The function ends without data.
        ToleratedError,
    };

    void getConsts(const CZRModuleInstance& instance);
    void loadTargetInfo(CZRTarget* pTarget);
    CZRPCPacketList loadDirectData(CZRModuleController& controller, std::string_view name) const;
    const CZRPCPacketFormat* findPacketFormat(std::string_view key) const;
    static CZRModuleInstance* prepareSocket(CZRModuleInstance& instance);

    void requestOneFunction(CZRModuleInstance& instance, const CZRPCFunction& function,
                            const CZRPCPacketFormat& format, bool bRecv);
    bool makeRequest(CZRModuleInstance& instance, const Exchange& exchange);
    void sendPacket(CZRModuleInstance& instance, const CZRPCPacket& packet) const;

    // The receiving half, in ZRPCReply.cpp.
    bool recvReply(CZRModuleInstance& instance, const Exchange& exchange);
    Outcome checkReply(CZRTarget* pTarget, const Exchange& exchange);
    bool isReplyToRequest() const;
    Outcome judgeError(const Exchange& exchange, bool isFailure) const;
    bool matchReplyMAC(const CZRPCPacketDataFormat* pSendFormat,
                       const CZRPCPacketDataFormat* pRecvFormat) const;
    static void setResultProperty(CZRTarget* pTarget, const CZRPCPacketFormat& format,
                                  std::optional<uint16_t> result);
    static CZRString getFunctionLabel(uint8_t replyType, const CZRPCPacketFormat& format);

    const CZRMDZRPC& m_module;

    ZRExchangeSettings m_settings;
    bool m_unicast = true;
    CZRString m_packetListSuffix;
    CZRString m_encryptionKey;

    int32_t m_deviceVersion = 0;
    uint8_t m_encryptionMode = 0;
    uint8_t m_encryptionType = 0;
    uint8_t m_deviceNumber = 0;
    CZRMACAddress m_macAddress;

    CZRPCPacket m_request;
    CZRPCPacket m_reply;
    std::optional<Exchange> m_lastExchange;
};

} // namespace zrcm
