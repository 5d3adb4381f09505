// What ZRPC and SLP have in common: both send datagrams through a socket child, and then sift what arrives
// for the reply.

#pragma once

#include "foundation/text/ZRString.h"
#include "foundation/trace/ZRTrace.h"
#include "framework/module/ZRModInstanceIF.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace zrcm {

class CZRByteArray;

struct ZRExchangeSettings
{
    // The instance's constants. The call's parameters override the first two.
    static ZRExchangeSettings Read(const CZRModuleInstance& instance);

    // The number of tries, and the milliseconds that each may wait.
    int32_t retry = 1;
    int32_t timeout = 10000;
    bool useSubnet = false;
};

// A span of milliseconds, cut to the range from 0 to 2^31 - 1: the call's parameter, else the constant, else
// the fallback.
int32_t ZRGetDuration(const CZRModuleParamCollection& params, std::string_view name,
                      const CZRString& constant, int32_t fallback);

// The socket's send stream, opened if need be.
IZRStream& ZROpenSendStream(CZRModuleInstance& socket);

// Repeats the attempt while it times out, up to `tries` in all but at least once.
void ZRRetryOnTimeout(const ZRLocation& where, int32_t tries, const std::function<void()>& attempt);

struct ZRReplyVerdict
{
    ZRCM_PACKET_STATUS status;
    bool endsWait;
};

// Reads datagrams into `packet`, and tells the socket the verdict on each, until one ends the wait. Returns
// whether that one was accepted. The time-out covers them all, and raises `EZRTimeoutException`.
bool ZRAwaitReply(const ZRLocation& where, CZRModuleInstance& socket, CZRByteArray& packet, int32_t timeout,
                  const std::function<ZRReplyVerdict()>& judge);

} // namespace zrcm
