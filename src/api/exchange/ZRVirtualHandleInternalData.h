#pragma once

#include "api/common/ZRTicketQueue.h"
#include "api/exchange/ZRCallerBuffers.h"
#include "api/exchange/ZRRequestRunner.h"
#include "foundation/thread/ZRConditionVariable.h"

#include <functional>
#include <mutex>
#include <set>

namespace zrcm {

class CZRThreadGroup;

// The exchanges of one id and the buffers it has lent out: the workings of ZRSendStream, ZRRecvStream and
// ZRSendRecvStream, which zrcm.h describes. Its workers share ownership of it.
//
// An exchange or a receive is called off under the lock, and hands over its result under the lock only if
// it has not been. So once a call that ends it has returned, it writes nothing more to the caller's memory.
class CZRVirtualHandleInternalData : public std::enable_shared_from_this<CZRVirtualHandleInternalData>
{
public:
    // Parses the new request, which it may do only when the id's earlier one has ended. Null refuses it.
    using RunnerFactory = std::function<std::unique_ptr<CZRRequestRunner>()>;

    CZRVirtualHandleInternalData(int32_t id, std::shared_ptr<CZRLentBuffers> streamBuffers)
        : m_id(id),
          m_buffers(std::move(streamBuffers))
    {}

    int32_t Send(CZRThreadGroup& threads, const RunnerFactory& makeRunner);
    int32_t SendReceive(CZRThreadGroup& threads, const RunnerFactory& makeRunner, char** ppBuffer,
                        ZRReceiveCallback callback);
    int32_t Receive(CZRThreadGroup& threads, ZRDeadline deadline, char** ppBuffer, uint32_t size,
                    ZRReceiveCallback callback);
    void CancelReceive();

    // 1 while an outcome waits to be received, else 0.
    int32_t GetRecvState() const;
    size_t GetResponseSize() const;

    char* Lend(ZRBufferKind kind, std::string text);
    void DeleteBuffer(void** ppBuffer);

    // Calls everything off and refuses whatever follows. It does not block.
    void Close();
    // After Close, waits for the exchange to end and, unless called from a callback, for the callbacks.
    void AwaitEnd() const;

private:
    // Where the caller wants a result, as it was when the call was made.
    struct Destination
    {
        char** ppBuffer = nullptr;
        char* pBuffer = nullptr;
        bool callersMemory = false;
        uint32_t size = 0;
        ZRReceiveCallback callback = nullptr;
    };

    // What the caller is told. `text` keeps a lent buffer alive while a callback reads it.
    struct Delivery
    {
        int32_t status = ZR_OK;
        char* pBuffer = nullptr;
        CZRCallerBuffers::Text text{};
    };

    // A request's claim on the id. The runner comes last so that it has ended when the ticket goes.
    struct Exchange
    {
        CZRStopToken stop;
        ZRTicket callbackTicket;
        ZRTicket ticket;
        std::unique_ptr<CZRRequestRunner> runner;

        std::optional<ZRResponse> Complete();
    };

    enum class Collection { ByReceive, ByCaller, ByCallback };

    // The size is that of the caller's memory, for a receive; an exchange writes without one.
    Destination MakeDestination(char** ppBuffer, std::optional<uint32_t> size,
                                ZRReceiveCallback callback) const;

    int32_t Begin(Exchange& exchange, Collection collection, const RunnerFactory& makeRunner);
    // The threads of the exchanges and receives that do not block their callers. Each ends once the caller
    // has been told, or the outcome is kept.
    void SendWorkerThread(Exchange& exchange, const std::optional<Destination>& destination);
    void RecvWorkerThread(uint64_t receiver, ZRDeadline deadline, const Destination& destination);
    void EndEarlierExchange();
    // Keeps the outcome for a receive, unless the exchange has been called off.
    void OnSendComplete(const CZRStopToken& stop, std::optional<ZRResponse> outcome);
    Delivery CompleteAndDeliver(Exchange& exchange, const Destination& destination);
    Delivery AwaitOutcome(uint64_t receiver, ZRDeadline deadline, const Destination& destination);
    void CallBack(const Destination& destination, const Delivery& delivery) const;

    // These are called with the lock held. Clear calls off the exchange, whose report is then dropped, and
    // forgets its outcome; the lent buffers stay.
    void Clear();
    void DismissCallbackReceiver();
    // Hands the kept outcome to a receive: copied into the caller's memory if it fits, else lent.
    Delivery CopyReceivedData(const Destination& destination);
    Delivery LendResponse(std::string& text, const Destination& destination);

    const int32_t m_id;
    CZRTicketQueue m_exchanges;
    CZRTicketQueue m_callbacks;

    mutable std::mutex m_mutex;
    CZRConditionVariable m_changed;
    bool m_closed = false;
    CZRStopSource m_stopExchange;
    // From Send until its exchange has ended or is called off.
    bool m_outcomePending = false;
    std::optional<ZRResponse> m_outcome;
    // The numbers of the receives that wait for an outcome; one that misses its own has been called off.
    std::set<uint64_t> m_receivers;
    uint64_t m_lastReceiver = 0;
    uint64_t m_callbackReceiver = 0;
    CZRCallerBuffers m_buffers;
};

} // namespace zrcm
