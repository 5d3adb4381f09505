#include "e2e/harness/Recorder.h"
#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace zrcm::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using testing::UnorderedElementsAreArray;

class Polling : public testing::Test
{
protected:
    explicit Polling(const LabSettings& settings = {}, const Timing& timing = {})
        : m_printer(m_lab.AddPrinter("127.0.0.2", settings)),
          m_handle(m_stream.Open(m_printer.Address(), timing))
    {}

    void Watch(const Handle& handle, const std::vector<std::string>& items, int intervalMs = 1) const
    {
        const std::string settings = WatchSettings(items, intervalMs);
        ASSERT_EQ(ZRSetStatePolling(m_stream, handle.Id(), settings.c_str(), PollingRecorder::Callback),
                  ZR_OK);
    }

    // Returns when at least one whole poll has begun and ended, since none sends this many requests.
    void AwaitPolls() const { ASSERT_TRUE(m_printer.WaitFor("", m_printer.Received().size() + 24)); }

    // The changes told after the first `count`.
    std::vector<Change> ChangesAfter(size_t count) const
    {
        const std::vector<Change> changes = m_changes.Recorded();
        return {changes.begin() + static_cast<ptrdiff_t>(std::min(count, changes.size())), changes.end()};
    }

    Lab m_lab;
    const LabDevice m_printer;
    PollingRecorder m_changes;
    Stream m_stream;
    const Handle m_handle;
    const int32_t m_id = m_handle.Id();
};

TEST_F(Polling, EachItemHearsOfItsFirstValueAndOfItsOwnChanges)
{
    Watch(m_handle, {"Status", "DeviceID", "ConnectState"});
    std::vector<Change> expected = {{m_id, "Status"}, {m_id, "DeviceID"}, {m_id, "ConnectState"}};
    m_changes.Await(expected.size());

    m_printer.Set({{"hrPrinterDetectedErrorState", "x 40"}});
    expected.insert(expected.end(), {{m_id, "Status"}, {m_id, "ConnectState"}});
    m_changes.Await(expected.size());

    m_printer.Set({{"ppmPrinterIEEE1284DeviceId", "s MDL:Other;"}});
    expected.push_back({m_id, "DeviceID"});
    m_changes.Await(expected.size());
    AwaitPolls();
    EXPECT_THAT(m_changes.Recorded(), testing::UnorderedElementsAreArray(expected));
}

// Neither Status nor ConnectState tells that the printer fell silent, nor that it answers again.
TEST_F(Polling, APrinterThatWasSilentForAWhileHasNotChanged)
{
    m_handle.SetTiming({.timeOut = 1000, .retry = 0, .retryInterval = 100});
    Watch(m_handle, {"Status", "ConnectState"});
    const std::vector<Change> once = {{m_id, "Status"}, {m_id, "ConnectState"}};
    m_changes.Await(once.size());
    m_printer.Misbehave({.kind = LabFault::Kind::Drop, .times = 6});
    AwaitPolls();
    EXPECT_THAT(m_changes.Recorded(), UnorderedElementsAreArray(once));

    m_printer.Set({{"hrPrinterDetectedErrorState", "x 40"}});
    std::vector<Change> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_THAT(m_changes.Await(twice.size()), UnorderedElementsAreArray(twice));
}

// The printer speaks SNMP alone, so that what polling sees is what SNMP read: a ZRPC reply would bring each
// value too. Under Wine a port that is closed is silent, so the open waits less for ZRPC.
class SnmpPolling : public Polling
{
protected:
    static constexpr Timing kTiming = {.timeOut = 4000, .retryInterval = 1000};

    SnmpPolling() : Polling({{"protocols", "snmp"}}, kTiming) {}
};

// A watched value that the printer stops giving has changed, and so has one that comes back, even as it was;
// while it stays away, nothing has.
TEST_F(SnmpPolling, AValueThatGoesAwayAndComesBackHasChangedEachTime)
{
    const struct
    {
        const char* pObject;
        const char* pValue;
        std::vector<Change> changes;
    } kObjects[] = {
        {"hrPrinterDetectedErrorState", "x 40", {{m_id, "Status"}, {m_id, "ConnectState"}}},
        {"ppmPrinterIEEE1284DeviceId", "s MFG:Example;MDL:Other;", {{m_id, "DeviceID"}}},
    };
    for (const auto& object : kObjects)
        m_printer.Set({{object.pObject, object.pValue}});
    Watch(m_handle, {"Status", "DeviceID", "ConnectState"});
    m_changes.Await(3);
    AwaitPolls();

    for (const auto& [pObject, pValue, changes] : kObjects) {
        for (const std::string& now : {std::string(), std::string(pValue)}) {
            SCOPED_TRACE(std::string(pObject) + (now.empty() ? " goes away" : " comes back"));
            const size_t before = m_changes.Recorded().size();
            m_printer.Set({{pObject, now}});
            m_changes.Await(before + changes.size());
            AwaitPolls();
            EXPECT_THAT(ChangesAfter(before), UnorderedElementsAreArray(changes));
        }
    }
}

// A call that the printer refuses whole fails, and so changes nothing: neither while it refuses, nor when it
// answers again as before. The printer begins and ends refusing in callbacks of a second printer's watch,
// which run on the thread that polls, so that no poll is cut in two: one that read part of what it asked
// would rightly tell of what it missed.
TEST_F(SnmpPolling, APrinterThatRefusedEveryRequestForAWhileHasNotChanged)
{
    const LabDevice other = m_lab.AddPrinter("127.0.0.3", {{"protocols", "snmp"}});
    const Handle otherHandle = m_stream.Open(other.Address(), kTiming);
    // Each callback runs a copy of the action, and only the polling thread counts.
    const auto steps = std::make_shared<size_t>(0);
    m_changes.OnEach([this, otherId = otherHandle.Id(), steps](const Change& change) {
        const LabSettings kRefusal[] = {{{"genErrAbove", "0"}, {"errorIndex", "zero"}},
                                        {{"genErrAbove", ""}}};
        if (change.id == otherId && *steps < std::size(kRefusal))
            m_printer.Set(kRefusal[(*steps)++]);
    });
    Watch(m_handle, {"Status"});
    m_changes.Await(1);

    Watch(otherHandle, {"Status"});
    m_changes.Await(2);
    AwaitPolls();
    EXPECT_THAT(m_changes.Recorded(), SizeIs(2));

    other.Set({{"hrPrinterDetectedErrorState", "x 40"}});
    m_changes.Await(3);
    AwaitPolls();
    EXPECT_THAT(m_changes.Recorded(), SizeIs(3));

    m_printer.Set({{"hrPrinterDetectedErrorState", "x 40"}});
    EXPECT_THAT(m_changes.Await(4), ElementsAre(Change{m_id, "Status"}, Change{otherHandle.Id(), "Status"},
                                                Change{otherHandle.Id(), "Status"}, Change{m_id, "Status"}));
}

TEST_F(Polling, TheCallerGoesOnUsingTheSameId)
{
    const std::string request = ServiceRequest("GetSupplies");
    const std::string expected = m_handle.AskText(request);
    Watch(m_handle, {"Status"});
    for (size_t change = 1; change <= 5; ++change) {
        m_printer.Set({{"hrPrinterDetectedErrorState", "x 0" + std::to_string(change)}});
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        char* pResponse = nullptr;
        do {
            ASSERT_EQ(ZRSendRecvStream(m_stream, m_id, request.c_str(), &pResponse, nullptr), ZR_OK);
            ASSERT_EQ(pResponse, expected);
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        } while (m_changes.Recorded().size() < change);
    }
}

TEST_F(Polling, ACallbackAsksForTheNewStateAndDeletesItsId)
{
    m_printer.Set({{"hrDeviceStatus", "i 5"}});
    m_changes.OnEach([&](const Change& change) {
        EXPECT_EQ(m_handle.Ask(ServiceRequest("GetStatus")).Field("hrDeviceStatus"), "5");
        EXPECT_EQ(ZRDeleteDeviceHandle(m_stream, change.id), ZR_OK);
    });
    Watch(m_handle, {"Status", "ConnectState"});
    m_changes.Await(1);
    EXPECT_THAT(m_stream.Ids(), testing::IsEmpty());
    EXPECT_EQ(ZRTerminate(m_stream), ZR_OK);
    EXPECT_THAT(m_changes.Recorded(), SizeIs(1));
}

} // namespace
} // namespace zrcm::test
