#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/error/ZROperation.h"
#include "framework/module/ZRModule.h"
#include "framework/module/ZRModuleInstance.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zrcm::test {

// Scripts and observes every instance of a stand-in module. Such an instance is a transport for the module
// under test, whose send and receive stream are one, or else does whatever `onCall` says. Set the hooks
// before a function runs; the operations may be used from any thread.
class FakeModule
{
public:
    using Hook = std::function<void(CZRModuleInstance&)>;

    // One write or read, with the instance's parameters at that moment as text.
    struct Transfer
    {
        ZRBytes bytes;
        std::map<std::string, std::string> params;
    };

    // After the children have been created, in `CallMethod`, in `Stop` and in `DestroyInstance`.
    Hook onCreate;
    Hook onCall;
    Hook onStop;
    Hook onDestroy;
    // After each write, to queue the answer or to raise.
    std::function<void(ZRBytesView)> onWrite;
    // A read that finds no reply raises `EZRTimeoutException` at once, or with this waits for a reply or a
    // stop.
    bool waitForReplies = false;
    int32_t packetCount = 0;

    // Each read takes one of these. A reply is cut to the reader's buffer, as a datagram is.
    void QueueReply(ZRBytesView bytes);
    // The same, but from another host than the one addressed.
    void QueueStrangerReply(ZRBytesView bytes);
    void QueueFailure(ZRFailure failure);

    std::vector<Transfer> Writes() const;
    // Includes the reads that got nothing.
    std::vector<Transfer> Reads() const;
    std::vector<ZRCM_PACKET_STATUS> Statuses() const;
    // In order: "create KEY", "call KEY METHOD", "open KEY", "close KEY", "stop KEY", "destroy KEY".
    std::vector<std::string> Events() const;

    // A module to register, which must not outlive this object.
    std::unique_ptr<CZRModule> MakeModule();

private:
    class Module;
    class Instance;

    struct Reply
    {
        ZRBytes bytes;
        bool fromStranger = false;
        ZRFailure failure{};
    };

    void Queue(Reply reply);
    void Record(std::string event);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Reply> m_replies;
    std::vector<Transfer> m_writes;
    std::vector<Transfer> m_reads;
    std::vector<ZRCM_PACKET_STATUS> m_statuses;
    std::vector<std::string> m_events;
};

} // namespace zrcm::test
