/*
 * Plays a module instance that is its own send and receive stream. What happens to an instance is
 * written into the shared FakeModule, and its reads are answered from the queue of replies there,
 * so several instances draw on one script. The FakeModule's mutex guards the queue and the
 * records, and its condition variable joins the threads that queue or stop to those that read.
 * Hooks run after the event is recorded and without the mutex, so they may call the FakeModule's
 * own operations.
 */
#include "support/FakeModule.h"

#include "foundation/stream/ZRStream.h"

#include <algorithm>
#include <utility>

namespace zrcm::test {
namespace {

constexpr ZR_CONST_STR kFakeModule = "Fake";

} // namespace

class FakeModule::Instance final : public IZRModInstanceIF, public IZRStream
{
public:
    explicit Instance(FakeModule& fake) : m_fake(fake) {}

    void CreateInstance(CZRModuleInstance& instance, CZRModuleParamCollection& params) override
    {
        // Must come first, because recording an event asks the instance for its name.
        m_instance = &instance;
        Record("create");
        // The event is recorded before this call and the hook runs after it, so whatever the base
        // class does here falls between the two.
        IZRModInstanceIF::CreateInstance(instance, params);
        Run(m_fake.onCreate);
    }

    void CallMethod(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& params) override
    {
        Record("call", " " + std::string(params.GetMethodName()));
        Run(m_fake.onCall);
    }

    void Stop(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/) override
    {
        Record("stop");
        Run(m_fake.onStop);
    }

    void DestroyInstance(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/) override
    {
        Record("destroy");
        Run(m_fake.onDestroy);
    }

    IZRStream& GetSendStream() override { return *this; }
    IZRStream& GetRecvStream() override { return *this; }

    void SetLastPacketStatus(ZRCM_PACKET_STATUS status) override
    {
        const std::lock_guard lock(m_fake.m_mutex);
        m_fake.m_statuses.push_back(status);
    }

    bool IsLastPacketFromStranger() const override { return m_fromStranger; }

    CZRString GetClassName() const override { return kFakeModule; }
    ZR_CONST_STR GetStreamType() const override { return kFakeModule; }
    bool IsOpen() const override { return m_open; }
    void Flush() override {}
    void Seek(ZR_SIZE_T /*position*/) override {}
    ZR_SIZE_T GetSize() override { return 0; }
    void Clear() override {}

    void Open(ZR_OPEN_MODE /*mode*/) override
    {
        m_open = true;
        Record("open");
    }

    void Close() override
    {
        m_open = false;
        Record("close");
    }

    void Write(ZRBytesView bytes) override
    {
        // A stopped instance raises here, before anything is recorded, so Writes() lacks that
        // attempt.
        m_instance->RaiseIfStopped();
        std::unique_lock lock(m_fake.m_mutex);
        m_fake.m_writes.push_back(Describe(bytes));
        // The hook may queue the answer, which locks the same mutex; holding it here would
        // deadlock.
        lock.unlock();
        if (m_fake.onWrite)
            m_fake.onWrite(bytes);
    }

    ZR_SIZE_T Read(std::span<uint8_t> buffer) override
    {
        std::unique_lock lock(m_fake.m_mutex);
        // Remembers the position and not a reference: the wait below releases the mutex, and
        // another read may then append and move the vector's elements.
        const size_t read = m_fake.m_reads.size();
        // The read is entered with no bytes before its outcome is known, so one that waits, times
        // out or fails still shows up, with the parameters it began with.
        m_fake.m_reads.push_back(Describe({}));
        if (m_fake.waitForReplies)
            m_fake.m_changed.wait(lock, [&] { return m_instance->IsStopped() || !m_fake.m_replies.empty(); });
        // Checked before the queue, so a stop wins over a reply that is also there, and that reply
        // stays queued.
        m_instance->RaiseIfStopped();

        ZRBytes reply = TakeReply();
        // Ten bytes for a buffer of four become four, and the other six are lost rather than kept
        // for the next read. The record then holds the four.
        reply.resize(std::min(reply.size(), buffer.size()));
        std::ranges::copy(reply, buffer.begin());
        m_fake.m_reads[read].bytes = reply;
        return static_cast<ZR_SIZE_T>(reply.size());
    }

private:
    // The caller must hold the mutex. An empty queue raises the timeout, which after a wait cannot
    // occur, as the wait ends only with a reply or a stop.
    ZRBytes TakeReply()
    {
        if (m_fake.m_replies.empty())
            ZRRaise<EZRTimeoutException>(kFakeModule);
        auto reply = std::move(m_fake.m_replies.front());
        // Removed before a failure is raised, so that a failure strikes one read and the next read
        // gets what follows it.
        m_fake.m_replies.pop_front();
        if (reply.failure)
            ZRRethrow(std::move(reply.failure));
        m_fromStranger = reply.fromStranger;
        return std::move(reply.bytes);
    }

    Transfer Describe(ZRBytesView bytes) const
    {
        Transfer transfer{.bytes = ZRBytes(bytes.begin(), bytes.end())};
        // Copies the parameters as text, so later changes to them leave the record alone. Of two
        // with the same name the first is kept.
        for (const CZRModuleParam* pParam : m_instance->GetParams())
            transfer.params.emplace(pParam->GetName().View(), pParam->ToString().View());
        return transfer;
    }

    // Joins the parts into one line: the verb "call" for an instance "Socket" with the detail "
    // Request" gives "call Socket Request". Takes the mutex further down, so the caller must not
    // hold it.
    void Record(const std::string& verb, const std::string& detail = {})
    {
        m_fake.Record(verb + " " + std::string(m_instance->GetName()) + detail);
    }

    void Run(const Hook& hook)
    {
        if (hook)
            hook(*m_instance);
    }

    FakeModule& m_fake;
    CZRModuleInstance* m_instance = nullptr;
    bool m_open = false;
    bool m_fromStranger = false;
};

// Hands out instances that all refer to the same FakeModule. The packet count is read from there
// at each call, so a test may set it after registration.
class FakeModule::Module final : public CZRModule
{
public:
    explicit Module(FakeModule& fake) : m_fake(fake) {}

    int32_t getPacketCount(std::string_view /*packetListName*/) const override { return m_fake.packetCount; }

private:
    std::unique_ptr<IZRModInstanceIF> onNew() override { return std::make_unique<Instance>(m_fake); }

    FakeModule& m_fake;
};

void FakeModule::QueueReply(ZRBytesView bytes)
{
    Queue({.bytes = ZRBytes(bytes.begin(), bytes.end())});
}

void FakeModule::QueueStrangerReply(ZRBytesView bytes)
{
    Queue({.bytes = ZRBytes(bytes.begin(), bytes.end()), .fromStranger = true});
}

void FakeModule::QueueFailure(ZRFailure failure)
{
    Queue({.bytes = {}, .failure = std::move(failure)});
}

void FakeModule::Queue(Reply reply)
{
    const std::lock_guard lock(m_mutex);
    m_replies.push_back(std::move(reply));
    // Wakes all waiting reads, of which one takes the reply; the others find the queue empty again
    // and go on waiting.
    m_changed.notify_all();
}

std::vector<FakeModule::Transfer> FakeModule::Writes() const
{
    // The copy is made under the mutex, so a test can look through it while other threads go on
    // writing.
    const std::lock_guard lock(m_mutex);
    return m_writes;
}

std::vector<FakeModule::Transfer> FakeModule::Reads() const
{
    const std::lock_guard lock(m_mutex);
    return m_reads;
}

std::vector<ZRCM_PACKET_STATUS> FakeModule::Statuses() const
{
    const std::lock_guard lock(m_mutex);
    return m_statuses;
}

std::vector<std::string> FakeModule::Events() const
{
    const std::lock_guard lock(m_mutex);
    return m_events;
}

std::unique_ptr<CZRModule> FakeModule::MakeModule()
{
    return std::make_unique<Module>(*this);
}

// The record of a stop is also what wakes a waiting read.
void FakeModule::Record(std::string event)
{
    const std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
    m_changed.notify_all();
}

} // namespace zrcm::test
