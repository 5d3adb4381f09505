#include "api/FakeStream.h"
#include "api/ports/ZRLocalPortResolver.h"
#include "platform/PortMonitors.h"
#include "platform/Spooler.h"

#include <future>

namespace zrcm {
namespace {

using Queues = std::vector<platform::LocalPrinter>;

class PortResolver : public testing::Test
{
protected:
    // "ROUTE ADDRESS QUEUE PORT"
    std::string Resolve(std::string_view name)
    {
        const auto searchAddress = [](const CZRString& mac) {
            return CZRString(mac == "A1" ? "10.0.0.44" : "");
        };
        const ZRResolvedName found =
            CZRLocalPortResolver(threads, searchAddress, stop.GetToken()).Resolve(name);
        std::string text = std::to_string(static_cast<uint32_t>(found.route));
        for (const CZRString& field : {found.address, found.queueName, found.portName})
            text.append(" ").append(field.IsEmpty() ? "-" : field.View());
        return text;
    }

    std::string ResolveQueueOn(const std::string& port)
    {
        spooler->enumLocalPrinters = [port] { return Queues{{"Q", port}}; };
        return Resolve("q");
    }

    test::RestoredQueries<platform::SpoolerQueries> spooler{platform::GetSpoolerQueries()};
    test::RestoredQueries<platform::PortMonitorQueries> monitors{platform::GetPortMonitorQueries()};
    CZRStopSource stop;
    CZRThreadGroup threads;
};

constexpr const char* kNothing = "0 - - -";

TEST_F(PortResolver, TakesANameThatIsNoQueueForAHost)
{
    const std::pair<const char*, const char*> kCases[] = {
        {"10.0.0.5", "1 10.0.0.5 - -"},
        {"10.0.0.5:9100", "1 10.0.0.5 - -"},
        {"2001:DB8:0::5", "1 2001:db8::5 - -"},
        {"::ffff:10.0.0.5", "1 ::ffff:10.0.0.5 - -"},
        {"localhost:9100", kNothing},
        {":10.0.0.5", kNothing},
        {R"(\\10.0.0.5)", kNothing},
        {"", kNothing},
    };
    for (const auto& [pName, pExpected] : kCases)
        EXPECT_EQ(Resolve(pName), pExpected) << pName;
}

TEST_F(PortResolver, ReadsTheNameOfAPortThatNoMonitorKnows)
{
    const std::pair<const char*, const char*> kCases[] = {
        {"USB001", "2 - Q -"},
        {"KV1394D3_1", "2 - Q -"},
        {"usb001", kNothing},
        {"COM1:", kNothing},
        {"", kNothing},
        {"ipp://10.0.0.7:631/ipp", "1 10.0.0.7 Q -"},
        {"http://10.0.0.7/printers/a:b", "1 10.0.0.7 Q -"},
        {"http://[2001:db8::7]:631/ipp", "1 2001:db8::7 Q -"},
        {"http:///ipp", kNothing},
        {R"(\\Kalvo_LPR\10.0.0.8(lp))", "1 10.0.0.8 Q -"},
        {R"(\\10.0.0.9\Shared)", "16 10.0.0.9 SHARED SHARED"},
        {R"(\\10.0.0.9)", kNothing},
        {"10.0.0.10,LPT1:", "1 10.0.0.10 Q -"},
        {"10.0.0.10:RAW", "1 10.0.0.10 Q -"},
    };
    for (const auto& [pPort, pExpected] : kCases)
        EXPECT_EQ(ResolveQueueOn(pPort), pExpected) << pPort;
}

TEST_F(PortResolver, FindsAQueueByItsPortItsShareOrItsServer)
{
    spooler->enumLocalPrinters = [] {
        return Queues{{.name = "Private", .portName = "USB001", .shareName = "Old"},
                      {.name = "Public", .portName = "USB002", .shareName = "Hall", .shared = true}};
    };
    spooler->enumConnectedPrinters = [] {
        return Queues{{.name = R"(\\S\Net)", .portName = "IP_1", .serverName = R"(\\10.0.0.2)"},
                      {.name = R"(\\S\Usb)", .portName = "USB009", .serverName = R"(\\10.0.0.2)"},
                      {.name = R"(\\S\Short)", .portName = "IP_1", .serverName = "S"},
                      {.name = R"(\\S\Direct)", .portName = "10.0.0.3"}};
    };
    const std::pair<const char*, const char*> kCases[] = {
        {"usb001", "2 - Private -"},
        {"HALL", "2 - Public -"},
        {"Old", kNothing},
        {R"(\\s\net)", R"(17 10.0.0.2 \\S\Net IP_1)"},
        {R"(\\S\Usb)", R"(18 10.0.0.2 \\S\Usb -)"},
        {R"(\\S\Short)", kNothing},
        {R"(\\S\Direct)", R"(1 10.0.0.3 \\S\Direct -)"},
    };
    for (const auto& [pName, pExpected] : kCases)
        EXPECT_EQ(Resolve(pName), pExpected) << pName;
}

TEST_F(PortResolver, AMonitorThatFindsNoAddressLeavesThePortToTheNextMethod)
{
    spooler->enumPorts = [] {
        return std::vector<platform::PrinterPort>{{"W1", "WSD Port"}, {"10.0.0.6", "WSD Port"}};
    };
    monitors->findWsdAddress = [](std::string_view port) { return port == "W1" ? "10.0.0.33" : ""; };
    monitors->getPortNumber = [](auto, std::string_view port, auto) { return port == "W1" ? 0 : 4; };
    monitors->getPortText = [](auto, std::string_view port, auto) { return std::string(port); };

    EXPECT_EQ(ResolveQueueOn("W1"), "1 10.0.0.33 Q -");
    EXPECT_EQ(ResolveQueueOn("A1"), "1 10.0.0.44 Q -");
    EXPECT_EQ(ResolveQueueOn("A2"), kNothing);
    EXPECT_EQ(ResolveQueueOn("10.0.0.6"), "1 10.0.0.6 Q -");
}

TEST_F(PortResolver, StopsWaitingForAWsdLookUpThatHangs)
{
    std::promise<void> givenUp;
    spooler->enumPorts = [] { return std::vector<platform::PrinterPort>{{"W1", "WSD Port"}}; };
    monitors->findWsdAddress = [&](std::string_view) {
        stop.RequestStop();
        givenUp.get_future().wait();
        return "10.0.0.33";
    };
    EXPECT_EQ(ResolveQueueOn("W1"), kNothing);
    givenUp.set_value();
    threads.JoinAll();
}

} // namespace
} // namespace zrcm
