// Exchanges with a printer that is slow, silent or talks nonsense.

#include "e2e/harness/Recorder.h"
#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <future>

namespace zrcm::test {
namespace {

using testing::ElementsAre;
using Kind = LabFault::Kind;

const std::string kDeviceInfo = ServiceRequest("GetDeviceInfo");

// The parameter is the one protocol that the id uses.
class Exchanges : public testing::TestWithParam<std::pair<const char*, const char*>>
{
protected:
    // Members are initialised before this body runs, so the id is already open and is narrowed to
    // the one protocol only afterwards.
    Exchanges()
    {
        const std::string elements =
            std::string("<Route>IP</Route><UseProtocol>") + GetParam().first + "</UseProtocol>";
        Require(ZRSetDeviceHandleSetting(m_stream, m_id, HandleSettings({}, elements).c_str()), elements);
    }

    // Runs `send` and returns once its request has reached the printer.
    void SendAndAwaitArrival(const std::function<int32_t()>& send) const
    {
        // Counted before the send, because a request that arrived before a later count would be
        // taken for an old one.
        const size_t before = m_printer.Received(m_protocol).size();
        ASSERT_EQ(send(), ZR_OK);
        ASSERT_TRUE(m_printer.WaitFor(m_protocol, before + 1));
    }

    int32_t Send() const { return ZRSendStream(m_stream, m_id, kDeviceInfo.c_str()); }
    // The outcome comes later in a receipt, so the library gets the address of a member, which
    // outlives the test body.
    int32_t SendWithCallback()
    {
        return ZRSendRecvStream(m_stream, m_id, kDeviceInfo.c_str(), &m_pBuffer, ReceiveRecorder::Callback);
    }

    void ExpectFreshAnswer(const std::string& location) const
    {
        // The printer's value starts with "s ", which the answer lacks: for "Slow" it is given "s
        // Slow", and "Slow" must come back.
        m_printer.Set({{"sysLocation", "s " + location}});
        EXPECT_EQ(m_handle.Ask(kDeviceInfo).Field("sysLocation"), location);
    }

    void ExpectRecovery() const
    {
        m_printer.Behave();
        m_handle.SetTiming({});
        ExpectFreshAnswer("Recovered");
    }

    const std::string m_protocol = GetParam().second;
    Lab m_lab;
    const LabDevice m_printer = m_lab.AddPrinter("127.0.0.2");
    // Declared before m_stream and so destroyed after it, since callbacks record here and pending
    // calls hold the address of m_pBuffer.
    ReceiveRecorder m_receipts;
    char* m_pBuffer = nullptr;
    Stream m_stream;
    const Handle m_handle = m_stream.Open(m_printer.Address());
    const int32_t m_id = m_handle.Id();
};

INSTANTIATE_TEST_SUITE_P(Over, Exchanges,
                         testing::Values(std::pair{"SNMP", "snmp"}, std::pair{"ZRPC", "zrpc"}),
                         [](const auto& each) { return each.param.first; });

TEST_P(Exchanges, ASlowPrinterIsWaitedForAndASilentOneTimesOutInEveryForm)
{
    m_printer.Misbehave({.kind = Kind::Delay, .times = 1, .number = 300});
    ExpectFreshAnswer("Slow");

    m_printer.Misbehave({.kind = Kind::Drop});
    m_handle.SetTiming({.timeOut = 200});
    const Response response = m_handle.Exchange(kDeviceInfo);
    EXPECT_EQ(response.status, ZR_ERROR_TIMEOUT);
    EXPECT_EQ(response.text, "");

    // The other forms follow: send and blocking receive, send and receive by callback, and both in
    // one call. With a callback the call itself gives ZR_OK and the timeout comes in the receipt.
    ASSERT_EQ(Send(), ZR_OK);
    EXPECT_EQ(ZRRecvStream(m_stream, m_id, &m_pBuffer, 0, nullptr), ZR_ERROR_TIMEOUT);
    ASSERT_EQ(Send(), ZR_OK);
    ASSERT_EQ(ZRRecvStream(m_stream, m_id, &m_pBuffer, 0, ReceiveRecorder::Callback), ZR_OK);
    // Awaited before the next send, which could otherwise take the place of the request still
    // being waited for.
    m_receipts.Await(1);
    ASSERT_EQ(SendWithCallback(), ZR_OK);
    // Await counts from the start of the test, so 2 means one receipt from each of the two
    // callback forms.
    EXPECT_THAT(m_receipts.Await(2),
                ElementsAre(Receipt{m_id, ZR_ERROR_TIMEOUT}, Receipt{m_id, ZR_ERROR_TIMEOUT}));
    EXPECT_EQ(m_pBuffer, nullptr);
    ExpectRecovery();
}

TEST_P(Exchanges, ALostReplyIsAskedForAgainUntilTheRetriesRunOut)
{
    // Two lost replies use up two tries and the third is answered, well within the 100 retries
    // allowed.
    m_printer.Misbehave({.kind = Kind::Drop, .times = 2});
    m_handle.SetTiming({.retry = 100, .retryInterval = 100});
    ExpectFreshAnswer("Third try");

    m_printer.Misbehave({.kind = Kind::Drop});
    m_handle.SetTiming({.retry = 1, .retryInterval = 100});
    // One retry makes two requests in all, so a count of 7 here must reach 9.
    const size_t before = m_printer.Received(m_protocol).size();
    EXPECT_EQ(m_handle.Exchange(kDeviceInfo).status,
              m_protocol == "snmp" ? ZR_ERROR_DEVICE : ZR_ERROR_TIMEOUT);
    EXPECT_TRUE(m_printer.WaitFor(m_protocol, before + 2));
    ExpectRecovery();
}

TEST_P(Exchanges, ASpoiltReplyNeverPassesForAnAnswer)
{
    ExpectFreshAnswer("Old");
    m_printer.Set({{"sysLocation", "s New"}});
    m_handle.SetTiming({.timeOut = 500, .retry = 0, .retryInterval = 100});
    const LabFault kFaults[] = {
        {.kind = Kind::Cut, .number = 5},    {.kind = Kind::Cut, .number = -1},
        {.kind = Kind::Replace, .text = ""}, {.kind = Kind::Replace, .text = std::string(3000, '\xFF')},
        {.kind = Kind::Misdirect},           {.kind = Kind::Impersonate, .text = "127.0.0.3"},
        {.kind = Kind::OtherPort},
    };
    for (const LabFault& fault : kFaults) {
        m_printer.Behave();
        m_printer.Misbehave(fault);
        // Either error will do, whether the reply is ignored until time runs out or reported;
        // ZR_OK fails. The message gives the index in kFaults, so the empty replacement is fault
        // 2.
        EXPECT_THAT(m_handle.Exchange(kDeviceInfo).status, testing::AnyOf(ZR_ERROR_TIMEOUT, ZR_ERROR_DEVICE))
            << "fault " << &fault - kFaults;
    }
    ExpectRecovery();
}

TEST_P(Exchanges, CancellingDeletingAndTerminatingInterruptTheWaitForThePrinter)
{
    // Longer than the test's patience, so that no wait can end by itself.
    constexpr Timing kEndless = {.timeOut = 600000, .retryInterval = 600000};
    // Opened while the printer still answers, since a silent one would not be found. The
    // constructor narrows just m_id, so this id keeps its default protocols.
    const Handle second = m_stream.Open(m_printer.Address());
    second.SetTiming(kEndless);
    m_handle.SetTiming(kEndless);
    m_printer.Misbehave({.kind = Kind::Drop});

    // Declared outside the lambda because the destructor of a future from std::async waits for its
    // task: inside, the lambda could not return before the exchange had ended.
    std::future<Response> blocked;
    SendAndAwaitArrival([&] {
        blocked = std::async(std::launch::async, [&] { return m_handle.Exchange(kDeviceInfo); });
        // Satisfies the helper's check; the status of the exchange itself comes from
        // blocked.get().
        return ZR_OK;
    });
    EXPECT_EQ(ZRRecvCancel(m_stream, m_id), ZR_OK);
    EXPECT_EQ(blocked.get().status, ZR_ERROR_STOPPED);

    SendAndAwaitArrival([&] { return SendWithCallback(); });
    EXPECT_EQ(ZRRecvCancel(m_stream, m_id), ZR_OK);
    m_receipts.Await(1);

    SendAndAwaitArrival([&] { return SendWithCallback(); });
    EXPECT_EQ(ZRDeleteDeviceHandle(m_stream, m_id), ZR_OK);

    ASSERT_EQ(
        ZRSendRecvStream(m_stream, second.Id(), kDeviceInfo.c_str(), &m_pBuffer, ReceiveRecorder::Callback),
        ZR_OK);
    EXPECT_EQ(ZRTerminate(m_stream), ZR_OK);
    // Recorded is read without waiting, so deleting the id and terminating must have delivered
    // their receipts by the time they return. The blocked exchange has no callback and leaves
    // none, hence three.
    EXPECT_THAT(m_receipts.Recorded(),
                ElementsAre(Receipt{m_id, ZR_ERROR_STOPPED}, Receipt{m_id, ZR_ERROR_STOPPED},
                            Receipt{second.Id(), ZR_ERROR_STOPPED}));
}

TEST_P(Exchanges, ASecondSendIsAnsweredInPlaceOfTheFirstAndKeptUntilItFits)
{
    // Differs from what Send asks, so that the text tells which of the two requests was answered.
    const std::string request = ServiceRequest("GetStatus");
    const std::string expected = m_handle.AskText(request);
    const auto size = static_cast<uint32_t>(expected.size());
    m_printer.Misbehave({.kind = Kind::Drop, .times = 1});
    // Waiting for the arrival makes sure that the single drop is spent on the first request.
    SendAndAwaitArrival([&] { return Send(); });
    ASSERT_EQ(ZRSendStream(m_stream, m_id, request.c_str()), ZR_OK);

    // One character longer than the response: for 120 characters the buffer has 121, and the last
    // '#' must survive, so no terminator may be written after the text.
    std::string buffer(size + 1, '#');
    char* pBuffer = buffer.data();
    // Too small by one. The response must stay, its status and size still readable, for the next
    // call to fetch.
    EXPECT_EQ(ZRRecvStream(m_stream, m_id, &pBuffer, size - 1, nullptr), ZR_ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(ZRGetRecvStatus(m_stream, m_id), 1);
    EXPECT_EQ(ZRGetRecvDataSize(m_stream, m_id), static_cast<int32_t>(size));
    EXPECT_EQ(ZRRecvStream(m_stream, m_id, &pBuffer, size, nullptr), ZR_OK);
    EXPECT_EQ(buffer, expected + '#');
    EXPECT_EQ(ZRGetRecvStatus(m_stream, m_id), 0);
}

TEST_P(Exchanges, OnePointerServesEverLongerResponsesWhetherFreedOrNot)
{
    // Lengths grow from 6 to 240. Even rounds free the response, so odd rounds start with a null
    // pointer and even ones with the pointer to the shorter response before.
    for (size_t round = 1; round <= 40; ++round) {
        const std::string location(round * 6, 'x');
        m_printer.Set({{"sysLocation", "s " + location}});
        ASSERT_EQ(ZRSendRecvStream(m_stream, m_id, kDeviceInfo.c_str(), &m_pBuffer, nullptr), ZR_OK);
        ASSERT_EQ(Element::Parse(m_pBuffer).Field("sysLocation"), location);
        if (round % 2 == 0) {
            ASSERT_EQ(ZRDeleteBuffer(m_stream, m_id, reinterpret_cast<void**>(&m_pBuffer)), ZR_OK);
            ASSERT_EQ(m_pBuffer, nullptr);
        }
    }
}

TEST_P(Exchanges, ACallbackSendsTheNextRequestAndInTheEndDeletesItsId)
{
    constexpr size_t kRounds = 20;
    const std::string expected = m_handle.AskText(kDeviceInfo);
    std::atomic<size_t> round = 0;
    // Asks and waits within the callback, then sends the next request. The test sends the first
    // and this the other 19; at the 20th receipt ++round gives 20, which is not below kRounds, and
    // the id is deleted from its own callback.
    m_receipts.OnEach([&](const Receipt&) {
        EXPECT_EQ(m_handle.AskText(kDeviceInfo), expected);
        m_pBuffer = nullptr;
        EXPECT_EQ(++round < kRounds ? SendWithCallback() : ZRDeleteDeviceHandle(m_stream, m_id), ZR_OK);
    });
    ASSERT_EQ(SendWithCallback(), ZR_OK);
    EXPECT_EQ(m_receipts.Await(kRounds), std::vector(kRounds, Receipt{m_id, ZR_OK, expected}));
    EXPECT_THAT(m_stream.Ids(), testing::IsEmpty());
}

} // namespace
} // namespace zrcm::test
