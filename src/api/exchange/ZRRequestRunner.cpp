#include "api/exchange/ZRRequestRunner.h"

#include "api/common/ZRResult.h"

namespace zrcm {
namespace {

int32_t ResultOfFailedStart(const ZRFailure& failure)
{
    if (ZRAs<EZRCommunicationException>(failure))
        return ZR_ERROR_COMMUNICATION;
    if (ZRAs<EZRTimeoutException>(failure))
        return ZR_ERROR_TIMEOUT;
    if (ZRAs<EZRErrorResultException>(failure))
        return ZR_ERROR_DEVICE;
    return ZRGeneralResult(failure);
}

} // namespace

std::unique_ptr<CZRRequestRunner> CZRRequestRunner::Create(IZRRequestTranslator& translator,
                                                           std::string_view text,
                                                           const ZRRequestOrigin& origin)
{
    std::unique_ptr<IZRRequest> request = translator.ParseRequest(text, origin);
    return request ? std::make_unique<CZRRequestRunner>(origin, std::move(request)) : nullptr;
}

CZRRequestRunner::CZRRequestRunner(ZRRequestOrigin origin, std::unique_ptr<IZRRequest> request)
    : m_origin(std::move(origin)),
      m_request(std::move(request)),
      m_deadline(ZRDeadlineIn(m_origin.settings.timeOut)),
      m_turn(m_origin.device->GetDeviceHandle().TakeTurn())
{}

int32_t CZRRequestRunner::ExecRequest()
{
    return m_turn.IsFirst() ? StartFunction() : ZR_OK;
}

std::optional<ZRResponse> CZRRequestRunner::Complete(const CZRStopToken& stop)
{
    const std::optional<int32_t> status = RunFunction(stop);
    if (stop.IsStopRequested())
        return ZRResponse{ZR_ERROR_STOPPED, {}};
    if (!status)
        return std::nullopt;
    if (*status != ZR_OK)
        return ZRResponse{*status, {}};

    ZRResponse response;
    if (const ZRFailure failure = ZRTry(kFrameworkModule, [&] { response = m_request->BuildResponse(); }))
        return ZRResponse{ZRGeneralResult(failure), {}};
    return response;
}

int32_t CZRRequestRunner::StartFunction()
{
    const auto start = [&] {
        m_listener.emplace(m_origin.device->GetDeviceHandle().GetTarget(), m_request->Prepare(),
                           m_origin.settings);
        return ZR_OK;
    };
    return ZRResultOf(start, ResultOfFailedStart);
}

std::optional<int32_t> CZRRequestRunner::RunFunction(const CZRStopToken& stop)
{
    if (!m_listener) {
        // A request that was called off while it waited must not reach the device.
        if (!m_turn.AwaitFirst(stop, m_deadline) || stop.IsStopRequested())
            return std::nullopt;
        if (const int32_t result = StartFunction(); result != ZR_OK)
            return result;
    }
    return m_listener->AwaitEnd(stop, m_deadline);
}

} // namespace zrcm
