#pragma once

#include "api/exchange/ZRRequest.h"

namespace zrcm {

// Takes one request through its turn on the device, its function and its response, all within the
// TimeOut of its id, counted from construction. It belongs to one thread at a time. Destroying it ends
// the function and gives the turn to the next in line.
class CZRRequestRunner
{
public:
    // Null for a request that the translator refuses.
    static std::unique_ptr<CZRRequestRunner> Create(IZRRequestTranslator& translator, std::string_view text,
                                                    const ZRRequestOrigin& origin);

    CZRRequestRunner(ZRRequestOrigin origin, std::unique_ptr<IZRRequest> request);

    // Starts the function now if the device is free, and otherwise leaves that to Complete. Returns ZR_OK
    // or why the function could not be started.
    int32_t ExecRequest();

    // Blocks until there is an outcome, which is ZR_ERROR_STOPPED once `stop` is requested. Nothing when
    // the time-out passes first. The function has ended when this returns.
    std::optional<ZRResponse> Complete(const CZRStopToken& stop);

private:
    int32_t StartFunction();
    std::optional<int32_t> RunFunction(const CZRStopToken& stop);

    const ZRRequestOrigin m_origin;
    const std::unique_ptr<IZRRequest> m_request;
    const ZRDeadline m_deadline;
    const ZRTicket m_turn;
    std::optional<CRecvListener> m_listener;
};

} // namespace zrcm
