#pragma once

#include "foundation/stream/ZRMemoryStream.h"
#include "framework/module/ZRModInstanceIF.h"

namespace zrcm {

// A setting that a call does not name keeps the value it had in the instance's previous call.
struct ZRHTTPUDPSettings
{
    CZRString requestURI;
    CZRString contentType;
    CZRString contentTypePath;
    bool addContentType = false; // whether contentTypePath counts
    CZRString toMACAddress;      // the base of the session id
    CZRString toMACAddressPath;
    uint32_t timeout = 10000; // for each slice of the upload, and for the whole download

    // Accepted, but without effect: nothing is ever sent twice, and the response goes to the stream.
    uint32_t retry = 1;
    CZRString responseRootPath;
};

// The parent writes a request body into the send stream and calls "Post". The receive stream then holds the
// response body, or nothing when the peer refused or broke off the exchange. The first child, a socket,
// carries the datagrams, and stopping it is what ends a call in progress.
class CZRHTTPUDP final : public IZRModInstanceIF
{
public:
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    IZRStream& GetSendStream() override { return m_sendStream; }
    IZRStream& GetRecvStream() override { return m_recvStream; }

private:
    void getConsts(const CZRModuleInstance& instance);
    void getParams(const CZRModuleParamCollection& params);
    void Post(CZRModuleInstance& instance);

    ZRHTTPUDPSettings m_settings;
    CZRMemoryStream m_sendStream;
    CZRMemoryStream m_recvStream;
};

} // namespace zrcm
