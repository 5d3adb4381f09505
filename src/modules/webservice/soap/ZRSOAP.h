#pragma once

#include "foundation/stream/ZRMemoryStream.h"
#include "framework/module/ZRModInstanceIF.h"
#include "modules/webservice/soap/ZRSOAPSettings.h"

namespace zrcm {

class CZRMDSOAP;
class CZRTarget;
class CZRXmlElement;
struct ZRSOAPRPC;

// The method "Request" makes the calls of a packet list in turn, through the first child, an HTTP instance.
// The first to fail ends the list: without a response it raises EZRCommunicationException, and with one that
// reports no success EZRErrorResultException.
//
// In share mode each call carries the whole send stream to the sharing computer, and leaves that computer's
// data in the receive stream, which the parent may hold open meanwhile.
class CZRSOAP final : public IZRModInstanceIF
{
public:
    explicit CZRSOAP(const CZRMDSOAP& module) : m_module(module) {}

    // Does nothing when the packet list is not defined.
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    IZRStream& GetSendStream() override { return m_sendStream; }
    IZRStream& GetRecvStream() override { return m_recvStream; }

    // Both only leave a trace. A call in progress ends because the socket below it is stopped.
    void Stop(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    void SetLastPacketStatus(ZRCM_PACKET_STATUS status) override;

private:
    void Request(CZRModuleInstance& instance, const CZRXmlElement& packetList);
    void requestOneRPC(CZRModuleInstance& http, CZRTarget& target, const ZRSOAPRPC& rpc);
    void requestOneRPCforShare(CZRModuleInstance& http, CZRTarget& target, const ZRSOAPRPC& rpc);
    void exchange(CZRModuleInstance& http, CZRTarget& target, const ZRSOAPRPC& rpc, std::string_view request);

    const CZRMDSOAP& m_module;
    ZRSOAPSettings m_settings;
    CZRMemoryStream m_sendStream;
    CZRMemoryStream m_recvStream;
};

} // namespace zrcm
