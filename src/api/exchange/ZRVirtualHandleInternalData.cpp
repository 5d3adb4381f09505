#include "api/exchange/ZRVirtualHandleInternalData.h"

#include "api/common/ZRCallOut.h"
#include "api/common/ZRResult.h"
#include "api/common/ZRThreadGroup.h"

#include <algorithm>
#include <utility>

namespace zrcm {
namespace {

template <class Body>
int32_t StartWorker(CZRThreadGroup& threads, Body body)
{
    return ZRResultOf([&] {
        threads.Start(std::move(body));
        return ZR_OK;
    });
}

} // namespace

int32_t CZRVirtualHandleInternalData::Send(CZRThreadGroup& threads, const RunnerFactory& makeRunner)
{
    Exchange exchange;
    int32_t result = ZRResultOf([&] { return Begin(exchange, Collection::ByReceive, makeRunner); });
    const CZRStopToken stop = exchange.stop;
    if (result == ZR_OK) {
        result = StartWorker(threads, [self = shared_from_this(), sent = std::move(exchange)]() mutable {
            self->SendWorkerThread(sent, std::nullopt);
        });
    }
    if (result != ZR_OK)
        OnSendComplete(stop, std::nullopt);
    return result;
}

int32_t CZRVirtualHandleInternalData::SendReceive(CZRThreadGroup& threads, const RunnerFactory& makeRunner,
                                                  char** ppBuffer, ZRReceiveCallback callback)
{
    Exchange exchange;
    const int32_t result =
        Begin(exchange, callback ? Collection::ByCallback : Collection::ByCaller, makeRunner);
    if (result != ZR_OK)
        return result;

    const Destination destination = MakeDestination(ppBuffer, std::nullopt, callback);
    if (!callback)
        return CompleteAndDeliver(exchange, destination).status;

    return StartWorker(threads, [self = shared_from_this(), sent = std::move(exchange),
                                 destination]() mutable { self->SendWorkerThread(sent, destination); });
}

int32_t CZRVirtualHandleInternalData::Receive(CZRThreadGroup& threads, ZRDeadline deadline, char** ppBuffer,
                                              uint32_t size, ZRReceiveCallback callback)
{
    const Destination destination = MakeDestination(ppBuffer, size, callback);
    std::unique_lock lock(m_mutex);
    if (m_closed)
        return ZR_ERROR_NOT_FOUND;
    ZRTicket ticket = callback ? m_callbacks.Take() : ZRTicket();
    const uint64_t receiver = ++m_lastReceiver;
    m_receivers.insert(receiver);
    if (!callback) {
        lock.unlock();
        return AwaitOutcome(receiver, deadline, destination).status;
    }

    DismissCallbackReceiver();
    m_callbackReceiver = receiver;
    const int32_t result =
        StartWorker(threads, [self = shared_from_this(), held = std::move(ticket), receiver, deadline,
                              destination] { self->RecvWorkerThread(receiver, deadline, destination); });
    if (result != ZR_OK)
        DismissCallbackReceiver();
    return result;
}

// A buffer that the library lent out earlier, through any id, may be too small for this response, and may be
// freed before it arrives: it is not the caller's memory, and the caller is never handed it back.
auto CZRVirtualHandleInternalData::MakeDestination(char** ppBuffer, std::optional<uint32_t> size,
                                                   ZRReceiveCallback callback) const -> Destination
{
    const bool lent = *ppBuffer && m_buffers.IsLentByStream(*ppBuffer);
    const bool callersMemory = !lent && (size ? *size > 0 : *ppBuffer != nullptr);
    return {.ppBuffer = ppBuffer,
            .pBuffer = lent ? nullptr : *ppBuffer,
            .callersMemory = callersMemory,
            .size = size.value_or(0),
            .callback = callback};
}

void CZRVirtualHandleInternalData::CancelReceive()
{
    const std::lock_guard lock(m_mutex);
    if (m_outcome)
        return;
    const bool nobodyToTell = m_outcomePending && m_receivers.empty();
    Clear();
    if (nobodyToTell)
        m_outcome = ZRResponse{ZR_ERROR_STOPPED, {}};
    m_receivers.clear();
    m_changed.notify_all();
}

int32_t CZRVirtualHandleInternalData::GetRecvState() const
{
    const std::lock_guard lock(m_mutex);
    return m_outcome ? 1 : 0;
}

size_t CZRVirtualHandleInternalData::GetResponseSize() const
{
    const std::lock_guard lock(m_mutex);
    return m_outcome ? m_outcome->text.size() : 0;
}

char* CZRVirtualHandleInternalData::Lend(ZRBufferKind kind, std::string text)
{
    const std::lock_guard lock(m_mutex);
    return m_buffers.Lend(kind, std::move(text))->data();
}

void CZRVirtualHandleInternalData::DeleteBuffer(void** ppBuffer)
{
    const std::lock_guard lock(m_mutex);
    if (m_buffers.Delete(*ppBuffer))
        *ppBuffer = nullptr;
}

void CZRVirtualHandleInternalData::Close()
{
    const std::lock_guard lock(m_mutex);
    m_closed = true;
    Clear();
    m_receivers.clear();
    m_changed.notify_all();
}

void CZRVirtualHandleInternalData::AwaitEnd() const
{
    m_exchanges.AwaitAll();
    ZRAwaitCallbacks(m_callbacks);
}

// Without a destination the outcome waits for a receive.
void CZRVirtualHandleInternalData::SendWorkerThread(Exchange& exchange,
                                                    const std::optional<Destination>& destination)
{
    if (destination)
        CallBack(*destination, CompleteAndDeliver(exchange, *destination));
    else
        OnSendComplete(exchange.stop, exchange.Complete());
}

void CZRVirtualHandleInternalData::RecvWorkerThread(uint64_t receiver, ZRDeadline deadline,
                                                    const Destination& destination)
{
    CallBack(destination, AwaitOutcome(receiver, deadline, destination));
}

// The claim is given up before anyone hears of the outcome, so that a callback can send the next request.
std::optional<ZRResponse> CZRVirtualHandleInternalData::Exchange::Complete()
{
    std::optional<ZRResponse> outcome = runner->Complete(stop);
    runner.reset();
    ticket.GiveUp();
    return outcome;
}

int32_t CZRVirtualHandleInternalData::Begin(Exchange& exchange, Collection collection,
                                            const RunnerFactory& makeRunner)
{
    EndEarlierExchange();
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed)
            return ZR_ERROR_NOT_FOUND;
        // Once more, because the callbacks that were just awaited may have sent a request of their own.
        Clear();
        DismissCallbackReceiver();
        m_stopExchange = CZRStopSource();
        exchange.stop = m_stopExchange.GetToken();
        exchange.ticket = m_exchanges.Take();
        if (collection == Collection::ByCallback)
            exchange.callbackTicket = m_callbacks.Take();
        m_outcomePending = collection == Collection::ByReceive;
    }
    exchange.ticket.AwaitFirst();
    exchange.runner = makeRunner();
    return exchange.runner ? exchange.runner->ExecRequest() : ZR_ERROR_BAD_DOCUMENT;
}

// This comes before the new claim: a callback that sends a request would wait for that claim in turn.
void CZRVirtualHandleInternalData::EndEarlierExchange()
{
    if (ZRIsInCallback())
        return;
    std::unique_lock lock(m_mutex);
    Clear();
    DismissCallbackReceiver();
    const ZRTicket afterCallbacks = m_callbacks.Take();
    lock.unlock();
    afterCallbacks.AwaitFirst();
}

// An exchange that ran out of time leaves no outcome; a receive that waits for one reaches its own time-out.
void CZRVirtualHandleInternalData::OnSendComplete(const CZRStopToken& stop, std::optional<ZRResponse> outcome)
{
    const std::lock_guard lock(m_mutex);
    if (stop != m_stopExchange.GetToken() || stop.IsStopRequested())
        return;
    m_outcomePending = false;
    m_outcome = std::move(outcome);
    m_changed.notify_all();
}

auto CZRVirtualHandleInternalData::CompleteAndDeliver(Exchange& exchange, const Destination& destination)
    -> Delivery
{
    std::optional<ZRResponse> outcome = exchange.Complete();
    const std::lock_guard lock(m_mutex);
    if (exchange.stop.IsStopRequested())
        return {ZR_ERROR_STOPPED, destination.pBuffer};
    if (!outcome)
        return {ZR_ERROR_TIMEOUT, nullptr};
    if (outcome->status != ZR_OK)
        return {outcome->status, destination.pBuffer};
    if (!destination.callersMemory)
        return LendResponse(outcome->text, destination);
    std::copy_n(outcome->text.c_str(), outcome->text.size() + 1, destination.pBuffer);
    return {ZR_OK, destination.pBuffer};
}

auto CZRVirtualHandleInternalData::AwaitOutcome(uint64_t receiver, ZRDeadline deadline,
                                                const Destination& destination) -> Delivery
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_until(lock, deadline, [&] { return m_outcome || !m_receivers.contains(receiver); });
    if (m_receivers.erase(receiver) == 0)
        return {ZR_ERROR_STOPPED, destination.pBuffer};
    if (m_outcome)
        return CopyReceivedData(destination);
    if (m_outcomePending)
        Clear();
    return {ZR_ERROR_TIMEOUT, destination.pBuffer};
}

void CZRVirtualHandleInternalData::CallBack(const Destination& destination, const Delivery& delivery) const
{
    ZRCallOut([&] { destination.callback(static_cast<uint32_t>(m_id), delivery.pBuffer, delivery.status); });
}

void CZRVirtualHandleInternalData::Clear()
{
    m_stopExchange.RequestStop();
    m_outcomePending = false;
    m_outcome.reset();
}

void CZRVirtualHandleInternalData::DismissCallbackReceiver()
{
    if (m_receivers.erase(m_callbackReceiver) > 0)
        m_changed.notify_all();
}

auto CZRVirtualHandleInternalData::CopyReceivedData(const Destination& destination) -> Delivery
{
    const bool fits = !destination.callersMemory || m_outcome->text.size() <= destination.size;
    if (!fits && !destination.callback)
        return {ZR_ERROR_BUFFER_TOO_SMALL, destination.pBuffer};

    ZRResponse outcome = *std::exchange(m_outcome, std::nullopt);
    if (outcome.status != ZR_OK)
        return {outcome.status, destination.pBuffer};
    if (!fits || (outcome.text.empty() && destination.callback))
        return {ZR_ERROR_BUFFER_TOO_SMALL, destination.pBuffer};
    if (!destination.callersMemory)
        return LendResponse(outcome.text, destination);
    std::ranges::copy(outcome.text, destination.pBuffer);
    return {ZR_OK, destination.pBuffer};
}

auto CZRVirtualHandleInternalData::LendResponse(std::string& text, const Destination& destination) -> Delivery
{
    Delivery delivery{ZR_OK, destination.pBuffer};
    delivery.status = ZRResultOf([&] {
        delivery.text = m_buffers.Lend(ZRBufferKind::Response, std::move(text));
        delivery.pBuffer = *destination.ppBuffer = delivery.text->data();
        return ZR_OK;
    });
    return delivery;
}

} // namespace zrcm
