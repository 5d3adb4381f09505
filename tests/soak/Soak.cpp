// Random operations from many threads on several streams, against printers that drop, delay, repeat and
// garble their replies; then the library loaded and unloaded again and again. It ends by itself, and fails
// on a response that carries another device's or another request's data, a lost or doubled callback, an
// operation that hangs, or a thread or handle left behind. Run it through tests/support/isolate:
//
//   soak [OPERATIONS [RELOADS [SEED]]]

#include "e2e/Host.h"
#include "e2e/harness/Documents.h"
#include "support/Lab.h"

#include <zrcm/zrcm.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

namespace zrcm::test {
namespace {

using Clock = std::chrono::steady_clock;
using Kind = LabFault::Kind;

constexpr int kStreams = 3;
constexpr int kThreadsPerStream = 3;
constexpr int kPrinters = 8;
constexpr size_t kIdsPerThread = 4;
constexpr int kWalkLimit = ZR_MAX_ID + 1;
// No operation of this program may take longer: its time-outs are a few seconds, and ending a stream waits
// for its threads, whose waits are bounded by the same time-outs.
constexpr auto kHangLimit = std::chrono::seconds(120);

// The exports, found in the loaded library.
struct Exports
{
    void* pLibrary = nullptr;
#define ZRCM_EXPORT(name) decltype(&::name) name = nullptr;
#include "e2e/Exports.inc"
#undef ZRCM_EXPORT

    bool Load()
    {
        pLibrary = host::Load();
        if (!pLibrary)
            return false;
        bool found = true;
#define ZRCM_EXPORT(name)                                                                                    \
    name = reinterpret_cast<decltype(&::name)>(host::FindExport(pLibrary, #name));                           \
    found = found && name;
#include "e2e/Exports.inc"
#undef ZRCM_EXPORT
        return found;
    }

    void Unload()
    {
        host::Unload(pLibrary);
        pLibrary = nullptr;
    }
};

Exports zr;

// What went wrong; the program fails if anything is here.
class Faults
{
public:
    void Add(const std::string& text)
    {
        const std::lock_guard lock(m_mutex);
        if (m_texts.size() < 50)
            m_texts.push_back(text);
        ++m_count;
    }

    size_t Report() const
    {
        const std::lock_guard lock(m_mutex);
        for (const std::string& text : m_texts)
            std::fprintf(stderr, "soak: FAULT %s\n", text.c_str());
        return m_count;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
    size_t m_count = 0;
};

Faults faults;

// Results by operation and code, for the summary. Each worker keeps its own, and they are added up at the
// end: on Windows a lock of the run time that is ever contended keeps a kernel object for as long as it
// lives, which the soak would count as the library's.
class Tally
{
public:
    void Add(const char* pOperation, int32_t code) { ++m_counts[pOperation][code]; }

    void Add(const Tally& other)
    {
        for (const auto& [operation, codes] : other.m_counts)
            for (const auto& [code, count] : codes)
                m_counts[operation][code] += count;
    }

    void Print() const
    {
        for (const auto& [operation, codes] : m_counts) {
            std::string line;
            for (const auto& [code, count] : codes)
                line += " " + std::to_string(code) + ":" + std::to_string(count);
            std::fprintf(stderr, "soak: %-14s%s\n", operation.c_str(), line.c_str());
        }
    }

private:
    std::map<std::string, std::map<int32_t, size_t>> m_counts;
};

Tally tally;

// Callbacks have no context of their own, so they count here.
std::atomic<size_t> receiveCallsStarted;
std::atomic<size_t> receiveCallbacks;
std::atomic<size_t> pollingCallbacks;
std::atomic<size_t> probeReports;

int32_t OnReceive(uint32_t, void*, int32_t)
{
    ++receiveCallbacks;
    return 0;
}

void OnPolling(uint32_t, const char*, void*)
{
    ++pollingCallbacks;
}

void OnProbe(ZRDeviceCollection*, int32_t, int32_t, void*)
{
    ++probeReports;
}

// A lock for many readers or one writer. std::shared_mutex rests on the thread library's read-write lock,
// which on Windows keeps kernel objects after it is destroyed, and the soak counts those.
class ReadWriteLock
{
public:
    void lock()
    {
        std::unique_lock guard(m_mutex);
        m_changed.wait(guard, [&] { return !m_isWriting; });
        m_isWriting = true;
        m_changed.wait(guard, [&] { return m_readers == 0; });
    }

    void unlock()
    {
        {
            const std::lock_guard guard(m_mutex);
            m_isWriting = false;
        }
        m_changed.notify_all();
    }

    void lock_shared()
    {
        std::unique_lock guard(m_mutex);
        m_changed.wait(guard, [&] { return !m_isWriting; });
        ++m_readers;
    }

    void unlock_shared()
    {
        {
            const std::lock_guard guard(m_mutex);
            --m_readers;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_isWriting = false;
    size_t m_readers = 0;
};

struct Printer
{
    std::string address;
    // Its sysLocation, which is in no other printer's answers.
    std::string marker;
};

// One stream. Its generation is odd while its ids are being freed all at once: by ending and beginning it
// again, by a probe or by emptying its devices. Ids from before are void then.
struct StreamSlot
{
    ZRStream* pStream = nullptr;
    std::atomic<uint64_t> generation{0};
    // Freeing the ids frees the responses that they hold, so it waits for the threads that read one. Calls
    // with a callback, polls and the like go on meanwhile.
    ReadWriteLock voidingMutex;
    // The slots for the responses of calls with a callback, which must outlive those calls.
    std::mutex slotMutex;
    std::deque<std::unique_ptr<char*>> slots;

    char** NewSlot()
    {
        const std::lock_guard lock(slotMutex);
        return slots.emplace_back(std::make_unique<char*>(nullptr)).get();
    }
};

struct OwnedId
{
    int32_t id = 0;
    int printer = 0;
    uint64_t generation = 0;
};

class Worker
{
public:
    Worker(StreamSlot& slot, const std::vector<Printer>& printers, uint64_t seed)
        : m_slot(slot),
          m_printers(printers),
          m_random(seed)
    {}

    // Takes operations until `remaining` is used up.
    void Run(std::atomic<int64_t>& remaining)
    {
        while (remaining.fetch_sub(1) > 0) {
            m_started = Clock::now().time_since_epoch().count();
            RunOne();
            m_started = 0;
        }
    }

    const Tally& GetTally() const { return m_tally; }

    // The operation under way, if it has taken too long.
    const char* Hanging() const
    {
        const auto started = Clock::time_point(Clock::duration(m_started.load()));
        return m_started != 0 && Clock::now() - started > kHangLimit ? m_pOperation.load() : nullptr;
    }

private:
    using Step = void (Worker::*)();
    struct Operation
    {
        const char* pName;
        int weight;
        Step step;
    };
    static const std::array<Operation, 15> kOperations;

    void RunOne()
    {
        int total = 0;
        for (const Operation& each : kOperations)
            total += each.weight;
        int pick = Between(0, total - 1);
        for (const Operation& each : kOperations) {
            if ((pick -= each.weight) < 0) {
                m_pOperation = each.pName;
                (this->*each.step)();
                return;
            }
        }
    }

    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    ZRStream* Stream() const { return m_slot.pStream; }
    uint64_t Generation() const { return m_slot.generation.load(); }

    void Record(int32_t code) { m_tally.Add(m_pOperation, code); }

    // One of this thread's ids that belongs to the stream as it is now; forgets the others unasked, since
    // their numbers may have been given to another thread since.
    const OwnedId* PickId()
    {
        std::erase_if(m_ids, [&](const OwnedId& each) { return each.generation != Generation(); });
        if (m_ids.empty())
            return nullptr;
        return &m_ids[Between(0, static_cast<int>(m_ids.size()) - 1)];
    }

    std::string Timing()
    {
        constexpr std::array kTimeOuts{300, 1000, 2500};
        return HandleSettings(
            {.timeOut = kTimeOuts.at(Between(0, 2)), .retry = Between(0, 2), .retryInterval = 150});
    }

    // A response is the named printer's, and a status response holds no identity at all.
    void CheckResponse(const OwnedId& owned, uint64_t generationBefore, bool isStatus, const char* pText)
    {
        if (!pText) {
            faults.Add(std::string(m_pOperation) + ": ZR_OK without a response");
            return;
        }
        if (generationBefore != owned.generation || Generation() != owned.generation)
            return;
        for (int printer = 0; printer < kPrinters; ++printer) {
            const bool isOwn = printer == owned.printer && !isStatus;
            if (!isOwn && std::strstr(pText, m_printers[printer].marker.c_str()))
                faults.Add(std::string(m_pOperation) + ": id " + std::to_string(owned.id) + " of " +
                           m_printers[owned.printer].address + (isStatus ? " asked for its status" : "") +
                           " got the data of " + m_printers[printer].address + ":\n" + pText);
        }
    }

    const std::string& Request(bool isStatus) const { return isStatus ? m_statusRequest : m_infoRequest; }

    void Open()
    {
        if (m_ids.size() >= kIdsPerThread)
            return Delete();
        const int printer = Between(0, kPrinters - 1);
        const uint64_t before = Generation();
        const int32_t id =
            zr.ZRCreateDeviceHandle(Stream(), m_printers[printer].address.c_str(), Timing().c_str());
        Record(id > 0 ? ZR_OK : id);
        if (id > 0 && (before % 2) == 0 && Generation() == before)
            m_ids.push_back({id, printer, before});
    }

    void Delete()
    {
        if (const OwnedId* pOwned = PickId()) {
            const int32_t id = pOwned->id;
            std::erase_if(m_ids, [&](const OwnedId& each) { return each.id == id; });
            Record(zr.ZRDeleteDeviceHandle(Stream(), id));
        }
    }

    void Exchange()
    {
        const OwnedId* pOwned = PickId();
        if (!pOwned)
            return Open();
        const OwnedId owned = *pOwned;
        const bool isStatus = Between(0, 2) == 0;
        const std::shared_lock reading(m_slot.voidingMutex);
        const uint64_t before = Generation();
        char* pResponse = nullptr;
        const int32_t result =
            zr.ZRSendRecvStream(Stream(), owned.id, Request(isStatus).c_str(), &pResponse, nullptr);
        Record(result);
        if (result == ZR_OK)
            CheckResponse(owned, before, isStatus, pResponse);
        if (Between(0, 1) == 0)
            zr.ZRDeleteBuffer(Stream(), owned.id, reinterpret_cast<void**>(&pResponse));
    }

    void ExchangeWithCallback()
    {
        const OwnedId* pOwned = PickId();
        if (!pOwned)
            return Open();
        const int32_t result = zr.ZRSendRecvStream(Stream(), pOwned->id, Request(Between(0, 1) == 0).c_str(),
                                                   m_slot.NewSlot(), OnReceive);
        Record(result);
        if (result == ZR_OK)
            ++receiveCallsStarted;
    }

    void SendThenReceive()
    {
        const OwnedId* pOwned = PickId();
        if (!pOwned)
            return Open();
        const OwnedId owned = *pOwned;
        const bool isStatus = Between(0, 2) == 0;
        const std::shared_lock reading(m_slot.voidingMutex);
        const uint64_t before = Generation();
        int32_t result = zr.ZRSendStream(Stream(), owned.id, Request(isStatus).c_str());
        if (result == ZR_OK) {
            zr.ZRGetRecvStatus(Stream(), owned.id);
            zr.ZRGetRecvDataSize(Stream(), owned.id);
            if (Between(0, 3) == 0) {
                result = zr.ZRRecvStream(Stream(), owned.id, m_slot.NewSlot(), 0, OnReceive);
                if (result == ZR_OK)
                    ++receiveCallsStarted;
            } else {
                char* pResponse = nullptr;
                result = zr.ZRRecvStream(Stream(), owned.id, &pResponse, 0, nullptr);
                if (result == ZR_OK)
                    CheckResponse(owned, before, isStatus, pResponse);
            }
        }
        Record(result);
    }

    void Cancel()
    {
        if (const OwnedId* pOwned = PickId())
            Record(zr.ZRRecvCancel(Stream(), pOwned->id));
    }

    void Poll()
    {
        const OwnedId* pOwned = PickId();
        if (!pOwned)
            return Open();
        const std::vector<std::string> items{"Status", "DeviceID", "ConnectState"};
        const std::string settings =
            WatchSettings({items.begin(), items.begin() + Between(1, 3)}, Between(0, 2) * Between(50, 400));
        Record(zr.ZRSetStatePolling(Stream(), pOwned->id, settings.c_str(), OnPolling));
    }

    void Settings()
    {
        const OwnedId* pOwned = PickId();
        if (!pOwned)
            return Open();
        char* pText = nullptr;
        if (zr.ZRGetDeviceCapability(Stream(), pOwned->id, &pText))
            zr.ZRDeleteBuffer(Stream(), pOwned->id, reinterpret_cast<void**>(&pText));
        Record(zr.ZRGetDeviceHandleSetting(Stream(), pOwned->id, &pText));
        zr.ZRDeleteBuffer(Stream(), pOwned->id, reinterpret_cast<void**>(&pText));
        Record(zr.ZRSetDeviceHandleSetting(Stream(), pOwned->id, Timing().c_str()));
    }

    void Probe()
    {
        const char* pMode = Between(0, 1) == 0 ? R"(<Mode Type="IP"/>)" : R"(<Mode Type="IP" IPv6="TRUE"/>)";
        const std::string settings = ProbeSettings(pMode, {.retry = Between(0, 3), .retryInterval = 200});
        const int32_t result = zr.ZRSetProbeMode(Stream(), settings.c_str());
        Record(result);
        if (result == ZR_OK)
            VoidingIds([&] { Record(zr.ZRProbe(Stream(), OnProbe, nullptr) ? ZR_OK : ZR_ERROR_FAILED); });
    }

    void StopProbe()
    {
        zr.ZRStopProbe(Stream());
        Record(ZR_OK);
    }

    // Walks the devices found so far, and opens one of them now and then.
    void Walk()
    {
        ZRDeviceCollection* pCollection = zr.ZRGetDeviceInfoCollection(Stream());
        int steps = 0;
        int32_t id = zr.ZRFindFirst(pCollection);
        for (; id > 0 && steps < kWalkLimit; ++steps)
            id = zr.ZRFindNext(pCollection);
        if (steps == kWalkLimit)
            faults.Add("a walk of the devices does not end");
        Record(id);
    }

    void Clean()
    {
        VoidingIds([&] { zr.ZRClean(zr.ZRGetDeviceInfoCollection(Stream())); });
        Record(ZR_OK);
    }

    // Ends the stream under the other threads, and begins it again.
    void Restart()
    {
        VoidingIds([&] {
            Record(zr.ZRTerminate(Stream()));
            Record(zr.ZRInitialize(Stream(), nullptr));
        });
    }

    // Runs an operation that frees every id of the stream, and the responses that they hold.
    template <class Action>
    void VoidingIds(const Action& action)
    {
        const std::lock_guard voiding(m_slot.voidingMutex);
        ++m_slot.generation;
        action();
        ++m_slot.generation;
    }

    // Documents, ids and pointers that are wrong, each of which must only give a code.
    void Nonsense()
    {
        static const std::array<std::string, 6> kDocuments{
            "",
            "<GetData>",
            "<GetData><DataInfo><Data><Group id='NoSuchService'/></Data></DataInfo></GetData>",
            "<SetData><DataInfo><Data><Group id='GetStatus'><d id='x'>1</d></Group></Data></DataInfo></SetData>",
            std::string(3000, '<'),
            "<DeviceHandleSetting><TimeOut>-5</TimeOut></DeviceHandleSetting>"};
        const std::string& document = kDocuments.at(Between(0, static_cast<int>(kDocuments.size()) - 1));
        const OwnedId* pOwned = PickId();
        const int32_t id = pOwned ? pOwned->id : Between(-1, ZR_MAX_ID + 1);
        switch (Between(0, 4)) {
        case 0: Record(zr.ZRSendStream(Stream(), id, document.c_str())); break;
        case 1: Record(zr.ZRSetDeviceHandleSetting(Stream(), id, document.c_str())); break;
        case 2: Record(zr.ZRSetStatePolling(Stream(), id, document.c_str(), nullptr)); break;
        case 3: Record(zr.ZRCreateDeviceHandle(Stream(), document.c_str(), document.c_str())); break;
        default: Record(zr.ZRSendRecvStream(Stream(), ZR_MAX_ID + 1, document.c_str(), nullptr, nullptr));
        }
    }

    // Parts packed and unpacked again must come back as they were.
    void Mime()
    {
        ZRMIMEUtil* pPacker = zr.ZRCreateMIMEUtil();
        ZRMIMEUtil* pUnpacker = zr.ZRCreateMIMEUtil();
        std::string part(static_cast<size_t>(Between(0, 5000)), '\0');
        for (char& each : part)
            each = static_cast<char>(Between(0, 255));
        zr.ZRMIMEAdd(pPacker, "part", part.data(), static_cast<int32_t>(part.size()));
        char* pDocument = nullptr;
        int32_t size = 0;
        int32_t result = zr.ZRMIMEEncode(pPacker, &pDocument, &size);
        if (result == ZR_OK)
            result = zr.ZRMIMEDecode(pUnpacker, pDocument);
        uint8_t* pData = nullptr;
        if (result == ZR_OK)
            result = zr.ZRMIMEGetData(pUnpacker, "part", &pData, &size);
        if (result == ZR_OK && std::string(reinterpret_cast<char*>(pData), static_cast<size_t>(size)) != part)
            faults.Add("a MIME part of " + std::to_string(part.size()) + " bytes came back changed");
        Record(result);
        zr.ZRMIMEDeleteBuffer(pPacker, reinterpret_cast<void**>(&pDocument));
        zr.ZRMIMEDeleteBuffer(pUnpacker, reinterpret_cast<void**>(&pData));
        zr.ZRDeleteMIMEUtil(pPacker);
        zr.ZRDeleteMIMEUtil(pUnpacker);
    }

    StreamSlot& m_slot;
    const std::vector<Printer>& m_printers;
    std::mt19937_64 m_random;
    std::vector<OwnedId> m_ids;
    std::atomic<const char*> m_pOperation{""};
    Tally m_tally;
    std::atomic<Clock::rep> m_started{0};
    const std::string m_infoRequest = ServiceRequest("GetDeviceInfo");
    const std::string m_statusRequest = ServiceRequest("GetStatus");
};

const std::array<Worker::Operation, 15> Worker::kOperations{{
    {"open", 8, &Worker::Open},
    {"delete", 4, &Worker::Delete},
    {"exchange", 30, &Worker::Exchange},
    {"exchange-cb", 10, &Worker::ExchangeWithCallback},
    {"send-receive", 8, &Worker::SendThenReceive},
    {"cancel", 6, &Worker::Cancel},
    {"poll", 5, &Worker::Poll},
    {"settings", 5, &Worker::Settings},
    {"probe", 3, &Worker::Probe},
    {"stop-probe", 2, &Worker::StopProbe},
    {"walk", 8, &Worker::Walk},
    {"clean", 1, &Worker::Clean},
    {"nonsense", 5, &Worker::Nonsense},
    {"mime", 4, &Worker::Mime},
    {"restart", 1, &Worker::Restart},
}};

// Printers that each spoil a share of their replies in their own way; the first one behaves.
std::vector<Printer> MakePrinters(Lab& lab, const LabNetwork& network, std::mt19937_64& random)
{
    const std::array<std::vector<LabFault>, kPrinters> kFaults{{
        {},
        {{.kind = Kind::Drop, .percent = 30}},
        {{.kind = Kind::Delay, .percent = 40, .number = 700}},
        {{.kind = Kind::Repeat, .percent = 50, .number = 2}, {.kind = Kind::Stale, .percent = 30}},
        {{.kind = Kind::Garble, .percent = 30, .number = 3}},
        {{.kind = Kind::Cut, .percent = 30, .number = -7}, {.kind = Kind::Misdirect, .percent = 30}},
        {{.kind = Kind::Precede, .percent = 40, .text = "\x30\x03\x02\x01\x00"},
         {.kind = Kind::Impersonate, .percent = 20, .text = network.Address(200)}},
        {{.kind = Kind::Refuse, .percent = 30, .number = 5}, {.kind = Kind::Drop, .percent = 10}},
    }};
    std::vector<Printer> printers;
    const std::vector<LabDevice> devices = lab.AddPrinters(network, 10, kPrinters);
    for (size_t index = 0; index < devices.size(); ++index) {
        const std::string marker =
            "soak-" + std::to_string(index) + "-" + std::to_string(random() % 1'000'000'000);
        devices[index].Set({{"sysLocation", "s " + marker}});
        for (const LabFault& fault : kFaults.at(index))
            devices[index].Misbehave(fault);
        printers.push_back({devices[index].Address(), marker});
    }
    return printers;
}

// The handles of all but this program's own code.
size_t CountOthersHandles()
{
    return host::CountHandles() - host::CountOwnHandles();
}

void ExpectNothingLeft(size_t threads, size_t handles, const std::string& when)
{
    if (host::IsLoaded())
        faults.Add("the library is still loaded " + when);
    if (const size_t count = host::CountThreadsDownTo(threads); count != threads)
        faults.Add(std::to_string(count - threads) + " threads are left " + when);
    if (const size_t count = CountOthersHandles(); count != handles)
        faults.Add(std::to_string(count) + " handles instead of " + std::to_string(handles) + " " + when);
}

// Used from the thread that loads it, which outlives the unload, besides the workers of a soak.
template <class Use>
void LoadUseAndUnload(const Use& use)
{
    if (!zr.Load()) {
        faults.Add("the library or one of its exports cannot be loaded");
        return;
    }
    use();
    zr.Unload();
}

// Reads one printer.
void UseOnce(const Printer& printer)
{
    ZRStream* pStream = zr.ZRCreateStream();
    if (zr.ZRInitialize(pStream, nullptr) != ZR_OK)
        faults.Add("a stream cannot be initialised");
    const int32_t id = zr.ZRCreateDeviceHandle(pStream, printer.address.c_str(), HandleSettings({}).c_str());
    char* pResponse = nullptr;
    const std::string request = ServiceRequest("GetDeviceInfo");
    if (id <= 0 || zr.ZRSendRecvStream(pStream, id, request.c_str(), &pResponse, nullptr) != ZR_OK ||
        !std::strstr(pResponse, printer.marker.c_str()))
        faults.Add("the printer that behaves was not read");
    zr.ZRDeleteStream(pStream);
}

void Soak(const std::vector<Printer>& printers, int64_t operations, uint64_t seed)
{
    std::array<StreamSlot, kStreams> streams;
    for (StreamSlot& slot : streams) {
        slot.pStream = zr.ZRCreateStream();
        if (zr.ZRInitialize(slot.pStream, nullptr) != ZR_OK)
            faults.Add("a stream cannot be initialised");
    }
    std::vector<std::unique_ptr<Worker>> workers;
    for (int index = 0; index < kStreams * kThreadsPerStream; ++index)
        workers.push_back(std::make_unique<Worker>(streams.at(index % kStreams), printers, seed + index));

    std::atomic<int64_t> remaining = operations;
    std::mutex mutex;
    std::condition_variable finished;
    bool isFinished = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        int64_t reported = operations;
        while (!finished.wait_for(lock, std::chrono::seconds(1), [&] { return isFinished; })) {
            for (const auto& pWorker : workers) {
                if (const char* pOperation = pWorker->Hanging()) {
                    std::fprintf(stderr, "soak: FAULT the operation %s hangs\n", pOperation);
                    std::abort();
                }
            }
            if (const int64_t left = std::max<int64_t>(remaining.load(), 0);
                reported - left >= operations / 10) {
                reported = left;
                std::fprintf(stderr, "soak: %lld operations left\n", static_cast<long long>(left));
            }
        }
    });
    std::vector<std::thread> threads;
    for (const auto& pWorker : workers)
        threads.emplace_back([&, pWorker = pWorker.get()] { pWorker->Run(remaining); });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& pWorker : workers)
        tally.Add(pWorker->GetTally());
    {
        const std::lock_guard lock(mutex);
        isFinished = true;
    }
    finished.notify_all();
    watchdog.join();

    for (StreamSlot& slot : streams)
        zr.ZRDeleteStream(slot.pStream);
    if (receiveCallbacks != receiveCallsStarted)
        faults.Add(std::to_string(receiveCallsStarted.load()) +
                   " calls were given a callback, which was called " +
                   std::to_string(receiveCallbacks.load()) + " times");
}

int Main(int argc, char** argv)
{
    const int64_t operations = argc > 1 ? std::atoll(argv[1]) : 100'000;
    const int reloads = argc > 2 ? std::atoi(argv[2]) : 100;
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : std::random_device()();
    std::fprintf(stderr, "soak: %lld operations, %d reloads, seed %llu\n", static_cast<long long>(operations),
                 reloads, static_cast<unsigned long long>(seed));

    host::CountOwnHandlesFromNowOn();
    Lab lab;
    const LabNetwork network = lab.AddNetwork();
    std::mt19937_64 random(seed);
    const std::vector<Printer> printers = MakePrinters(lab, network, random);

    host::PinSystemLibraries();
    // A sanitizer starts a thread of its own beside the program's first.
    size_t threads = 0;
    std::thread([&] { threads = host::CountThreads() - 1; }).join();
    // The system's libraries keep some handles from their first use on. So handles are counted after a first
    // soak as long as the second, up to 10000 operations, in a load of its own: a library that kept something
    // for each load or each operation would still show it.
    const auto useOnce = [&] { UseOnce(printers.front()); };
    LoadUseAndUnload(
        [&] { Soak(printers, std::clamp<int64_t>(operations, kStreams * kThreadsPerStream, 10'000), seed); });
    const size_t handles = CountOthersHandles();

    const auto started = Clock::now();
    LoadUseAndUnload([&] { Soak(printers, operations, seed); });
    ExpectNothingLeft(threads, handles, "after the operations");
    const auto soaked = Clock::now();
    for (int round = 0; round < reloads; ++round)
        LoadUseAndUnload(useOnce);
    ExpectNothingLeft(threads, handles, "after " + std::to_string(reloads) + " reloads");

    tally.Print();
    std::fprintf(stderr, "soak: %zu receive callbacks, %zu polling callbacks, %zu probe reports\n",
                 receiveCallbacks.load(), pollingCallbacks.load(), probeReports.load());
    std::fprintf(
        stderr, "soak: operations took %lld s, reloads %lld s\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(soaked - started).count()),
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - soaked).count()));
    const size_t count = faults.Report();
    std::fprintf(stderr, "soak: %s\n", count == 0 ? "clean" : (std::to_string(count) + " faults").c_str());
    return count == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace
} // namespace zrcm::test

int main(int argc, char** argv)
{
    try {
        return zrcm::test::Main(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soak: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
