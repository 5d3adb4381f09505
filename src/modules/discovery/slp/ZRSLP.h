#pragma once

#include "modules/discovery/ZRExchange.h"
#include "modules/discovery/slp/ZRMDSLP.h"
#include "modules/discovery/slp/ZRSLPPacket.h"
#include "modules/discovery/slp/ZRSLPRplyData.h"

namespace zrcm {

// An SLP instance, which works through its first child, a socket. "AttrRqst" sends the requests of a packet
// list, "AttrRply" waits for one reply to the last of them and then gives the result true, and "Request"
// sends and waits.
//
// A list that is not defined is no failure, since every protocol of a function is given the same name. One
// thread at a time uses the object.
class CZRSLP final : public IZRModInstanceIF
{
public:
    explicit CZRSLP(CZRMDSLP& module) : m_module(module) {}

    void CreateInstance(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;

    const CZRSLPAttrRqst* FindAttrRqst(std::string_view name) const { return m_module.FindAttrRqst(name); }
    const CZRSLPAttr* FindAttr(std::string_view name) const { return m_module.GetAttrRply().FindAttr(name); }
    uint16_t NextXID() { return m_module.NextXID(); }
    int32_t GetPacketSize() const { return m_module.GetPacketSize(); }

    // The last request, and the last datagram read.
    CZRSLPPacket& GetSendPacket() { return m_request; }
    CZRSLPPacket& GetRecvPacket() { return m_reply; }

    // The settings, as of the call's start.
    int32_t GetRetry() const { return m_settings.retry; }
    int32_t GetTimeout() const { return m_settings.timeout; }
    bool IsUseSubnet() const { return m_settings.useSubnet; }

private:
    void getConsts(const CZRModuleInstance& instance) { m_settings = ZRExchangeSettings::Read(instance); }

    CZRMDSLP& m_module;
    ZRExchangeSettings m_settings;
    CZRSLPPacket m_request;
    CZRSLPPacket m_reply;
    CZRSLPRplyData m_replyData;
};

} // namespace zrcm
