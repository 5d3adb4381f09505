#include "e2e/harness/Recorder.h"
#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

namespace zrcm::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class Polling : public testing::Test
{
protected:
    void Watch(const Handle& handle, const std::vector<std::string>& items, int intervalMs = 1) const
    {
        const std::string settings = WatchSettings(items, intervalMs);
        ASSERT_EQ(ZRSetStatePolling(m_stream, handle.Id(), settings.c_str(), PollingRecorder::Callback),
                  ZR_OK);
    }

    // Returns when at least one whole poll has begun and ended, since none sends this many requests.
    void AwaitPolls() const { ASSERT_TRUE(m_printer.WaitFor("", m_printer.Received().size() + 24)); }

    Lab m_lab;
    const LabDevice m_printer = m_lab.AddPrinter("127.0.0.2");
    PollingRecorder m_changes;
    Stream m_stream;
    const Handle m_handle = m_stream.Open(m_printer.Address());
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

TEST_F(Polling, APrinterThatWasSilentForAWhileHasNotChanged)
{
    m_handle.SetTiming({.timeOut = 1000, .retry = 0, .retryInterval = 100});
    Watch(m_handle, {"Status"});
    m_changes.Await(1);
    m_printer.Misbehave({.kind = LabFault::Kind::Drop, .times = 6});
    AwaitPolls();
    EXPECT_THAT(m_changes.Recorded(), SizeIs(1));

    m_printer.Set({{"hrPrinterDetectedErrorState", "x 40"}});
    EXPECT_THAT(m_changes.Await(2), SizeIs(2));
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
