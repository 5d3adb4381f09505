// The library as a file, in a program that is not linked with it.

#include "e2e/Host.h"
#include "e2e/harness/Documents.h"
#include "e2e/harness/Recorder.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <thread>

#define CALL(name) reinterpret_cast<decltype(&(name))>(host::FindExport(pLibrary, #name))

namespace zrcm::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// In the order of their ordinals.
constexpr const char* kExports[] = {
#define ZRCM_EXPORT(name) #name,
#include "e2e/Exports.inc"
#undef ZRCM_EXPORT
};

// Probes, identifies, polls and waits for an answer, and deletes the stream in the midst of it.
void Use(void* pLibrary, const LabDevice& printer, const LabDevice& mute)
{
    ProbeRecorder reports;
    PollingRecorder changes;
    ReceiveRecorder receipts;
    char* pResponse = nullptr;
    printer.Behave();
    const size_t muteRequests = mute.Received("snmp").size();

    ZRStream* pStream = CALL(ZRCreateStream)();
    ASSERT_EQ(CALL(ZRInitialize)(pStream, nullptr), ZR_OK);
    ASSERT_EQ(CALL(ZRSetProbeMode)(pStream, ProbeSettings().c_str()), ZR_OK);

    int32_t id = 0;
    // The second probe begins while the first one's printer is being polled.
    for (const size_t count : {1, 2}) {
        ASSERT_NE(CALL(ZRProbe)(pStream, ProbeRecorder::Callback, &reports), nullptr);
        id = reports.AwaitDevices(count).at(count - 1);
        const std::string watch = WatchSettings({"Status"}, 1);
        ASSERT_EQ(CALL(ZRSetStatePolling)(pStream, id, watch.c_str(), PollingRecorder::Callback), ZR_OK);
        ASSERT_EQ(changes.Await(count).size(), count);
    }
    printer.Misbehave({.kind = LabFault::Kind::Drop});
    const std::string request = ServiceRequest("GetSupplies");
    ASSERT_EQ(CALL(ZRSendRecvStream)(pStream, id, request.c_str(), &pResponse, ReceiveRecorder::Callback),
              ZR_OK);
    ASSERT_TRUE(mute.WaitFor("snmp", muteRequests + 1));

    CALL(ZRDeleteStream)(pStream);
    EXPECT_THAT(receipts.Recorded(), ElementsAre(Receipt{id, ZR_ERROR_STOPPED}));
}

// The library is used from the thread that loads it, which outlives the unload, and from a worker that ends
// before it, as a host's would.
void UseAndUnload(const LabDevice& printer, const LabDevice& mute)
{
    void* pLibrary = host::Load();
    ASSERT_NE(pLibrary, nullptr);
    ASSERT_NO_FATAL_FAILURE(Use(pLibrary, printer, mute));
    std::thread([&] { Use(pLibrary, printer, mute); }).join();
    host::Unload(pLibrary);
}

TEST(Library, ExportsThePublicInterfaceAndNothingElse)
{
    EXPECT_THAT(host::ListExports(), testing::ElementsAreArray(kExports));
}

TEST(Library, NeedsNothingButTheSystem)
{
    EXPECT_THAT(host::ListForeignImports(), IsEmpty());
}

TEST(Library, LeavesNothingBehindWhenUnloadedInMidActivity)
{
    Lab lab;
    const LabNetwork network = lab.AddNetwork();
    const LabDevice printer = lab.AddPrinter(network.Address(10));
    const LabDevice mute = lab.AddPrinter(network.Address(11));
    mute.Misbehave({.kind = LabFault::Kind::Drop, .protocol = "snmp"});

    host::PinSystemLibraries();
    host::CountOwnHandlesFromNowOn();
    // A sanitizer starts a thread of its own beside the program's first.
    size_t threads = 0;
    std::thread([&] { threads = host::CountThreads() - 1; }).join();
    // The system's libraries keep some handles, and under Wine a thread, from their first use on.
    ASSERT_NO_FATAL_FAILURE(UseAndUnload(printer, mute));
    threads = host::CountThreadsDownTo(threads);
    // This program's own code may keep one more in any round, the first time that a lock of its run time is
    // contended.
    const auto libraryHandles = [] { return host::CountHandles() - host::CountOwnHandles(); };
    const size_t handles = libraryHandles();

    for (int round = 0; round < 5; ++round) {
        ASSERT_NO_FATAL_FAILURE(UseAndUnload(printer, mute));
        ASSERT_FALSE(host::IsLoaded());
        ASSERT_EQ(host::CountThreadsDownTo(threads), threads);
        ASSERT_EQ(libraryHandles(), handles);
    }
}

} // namespace
} // namespace zrcm::test
