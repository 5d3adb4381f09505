/*
 * Starts simulated printers, a relay and real snmpd agents in a lab, queries them with
 * command-line SNMP tools and compares what the tools print with a real agent's answer or with
 * fixed text. A test builds its own Lab, adds devices to it and runs tools through Lab::Run,
 * directly or by way of Walk and GetLocation. Devices sit at loopback addresses or in a network
 * that the lab makes. Many comparisons take the whole output, so the option flags that shape it
 * are part of the expectation.
 */
#include "support/Lab.h"

#include <gmock/gmock.h>

// Other tests believe what the lab's peers say, so these hold the peers against net-snmp's tools.
namespace zrcm::test {
namespace {

using testing::HasSubstr;
using testing::Not;

LabCommandResult Walk(Lab& lab, const std::string& address, const std::string& version)
{
    return lab.Run({"snmpwalk", version, "-c", "public", "-On", address, "1.3.6.1"});
}

// Asks for the bare value (-Oqv), so a location of Lobby comes back in quotes with a line end and
// nothing else.
LabCommandResult GetLocation(Lab& lab, const std::string& address)
{
    return lab.Run({"snmpget", "-v1", "-c", "vrelm", "-Oqv", address, "1.3.6.1.2.1.1.6.0"});
}

TEST(Lab, SimulatedPrinterServesWhatSnmpdServes)
{
    for (const char* model : {"full", "sparse", "legacy"}) {
        Lab lab;
        const LabNetwork network = lab.AddNetwork();
        const LabDevice real = lab.AddSnmpd(network.Address(2), {{"model", model}});
        lab.AddPrinter(network.Address(3), {{"model", model}, {"alsoAt", network.Address6(3)}});

        const std::string expected = Walk(lab, real.Address(), "-v1").output;
        // Two walks that both failed could give equal output, so this first proves that the real
        // agent's walk holds a device entry.
        EXPECT_THAT(expected, HasSubstr(".1.3.6.1.2.1.25.3.2.1.3.1 = ")) << model;
        EXPECT_EQ(Walk(lab, network.Address(3), "-v1").output, expected) << model;
        // Brackets keep the colons of the IPv6 address apart from a port. Version 2c marks the end
        // of the MIB in another way than version 1, so it is compared separately.
        EXPECT_EQ(Walk(lab, "udp6:[" + network.Address6(3) + "]", "-v2c").output,
                  Walk(lab, real.Address(), "-v2c").output)
            << model;
    }
}

TEST(Lab, ValuesChangeInBothDirections)
{
    Lab lab;
    for (const LabDevice& device : {lab.AddSnmpd("127.0.0.2"), lab.AddPrinter("127.0.0.3")}) {
        // A value is a type letter, a space and the text: "s Lobby" stores the string Lobby, as "i
        // -2" below is the integer -2.
        device.Set({{"sysLocation", "s Lobby"}});
        EXPECT_EQ(GetLocation(lab, device.Address()).output, "\"Lobby\"\n");

        // Writes over the network what Get then reads from the device object. The name ends in
        // device 1 and input 2, of which the lab's own name carries just the 2.
        lab.Run(
            {"snmpset", "-v1", "-c", "vrelm", device.Address(), "1.3.6.1.2.1.43.8.2.1.10.1.2", "i", "-2"});
        EXPECT_EQ(device.Get("prtInputCurrentLevel.2"), "i -2");
        EXPECT_THROW(device.Set({{"misspelt", ""}}), std::runtime_error);
    }
}

TEST(Lab, RelayDropsAnAnswerAndRecordsBothRequests)
{
    Lab lab;
    const LabDevice relay = lab.AddRelay("127.0.0.3", lab.AddSnmpd("127.0.0.2"));
    // One answer is lost, so snmpget repeats its request after a timeout, and the relay sees two
    // requests for one value.
    relay.Misbehave({.kind = LabFault::Kind::Drop, .times = 1});

    EXPECT_EQ(GetLocation(lab, relay.Address()).output, "\"Second floor\"\n");
    // Stops the test here if fewer than two requests arrive, because the next line reads the
    // second one.
    ASSERT_TRUE(relay.WaitFor("snmp", 2));
    EXPECT_EQ(relay.Received().at(1).destination, relay.Address());
    EXPECT_THAT(lab.Run({"tshark", "-r", "-"}, relay.Capture()).output,
                HasSubstr("get-request 1.3.6.1.2.1.1.6.0"));
}

// As agents in the field answer a request of several objects, or one object of it: snmpget and snmpgetnext
// show the error and the object that it names, and a varbind list that echoes the request lets snmpget ask
// again without that object. Without the engine's objects, the MIB ends before the device ID. A setting that
// names no object is refused.
TEST(Lab, PrinterRefusesAndMiscountsAsItsSettingsSay)
{
    // The order matters: the location is second, so when it fails, the values that remain are
    // those of the first, third and fourth objects.
    const std::vector<std::string> system = {"1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.6.0", "1.3.6.1.2.1.1.1.0",
                                             "1.3.6.1.2.1.1.4.0"};
    const std::vector<std::string> beyondTheEnd = {"1.3.6.1.2.1.1.5", "1.3.6.1.4.1.2699.1.2.1.2.1.1.3.1"};
    const std::string noSuchName = "Reason: (noSuchName) There is no such variable name in this MIB.\n";
    // The spelling is the tool's own, and the comparison is exact.
    const std::string genErr = "Reason: (genError) A general failure occured\n";
    const std::string tooBig = "Reason: (tooBig) Response message would have been too large.\n";
    // The numbers in the settings are thresholds to be exceeded: with genErrAbove 1, four objects
    // fail and one passes, and with 0 even one fails. For snmpgetnext, a fault at sysLocation
    // strikes the request for 1.3.6.1.2.1.1.5.0, since the location comes next, yet the tool names
    // the object that it asked for.
    const struct
    {
        LabSettings settings;
        const char* pTool;
        std::vector<std::string> objects;
        // Standard output followed by standard error. Where genErrAt meets four objects, snmpget
        // reports the failure and then asks again for three, but their values stand first here.
        std::string shown;
    } cases[] = {
        {{{"1.3.6.1.6.3", ""}, {"errorIndex", "zero"}},
         "snmpgetnext",
         beyondTheEnd,
         "Error in packet.\n" + noSuchName},
        {{{"1.3.6.1.6.3", ""}, {"errorIndex", "beyond"}},
         "snmpgetnext",
         beyondTheEnd,
         "Error in packet.\n" + noSuchName + "Failed object: \n"},
        {{{"genErrAt", "sysLocation"}},
         "snmpget",
         system,
         "\"colorpage\"\n\"Example network printer\"\n\"Help desk\"\nError in packet\n" + genErr +
             "Failed object: .1.3.6.1.2.1.1.6.0\n\n"},
        {{{"genErrAt", "sysLocation"}},
         "snmpgetnext",
         {system[0]},
         "Error in packet.\n" + genErr + "Failed object: .1.3.6.1.2.1.1.5.0\n\n"},
        {{{"genErrAt", "sysLocation"}, {"errorBindings", "none"}},
         "snmpget",
         system,
         "Error in packet\n" + genErr + "Failed object: \n"},
        {{{"genErrAbove", "1"}, {"errorIndex", "zero"}}, "snmpget", system, "Error in packet\n" + genErr},
        {{{"genErrAbove", "1"}, {"errorIndex", "zero"}}, "snmpget", {system[0]}, "\"colorpage\"\n"},
        {{{"genErrAbove", "0"}, {"errorIndex", "zero"}},
         "snmpget",
         {system[0]},
         "Error in packet\n" + genErr},
        {{{"noSuchNameAbove", "0"}, {"errorIndex", "beyond"}},
         "snmpget",
         {system[0]},
         "Error in packet\n" + noSuchName + "Failed object: \n"},
        {{{"noSuchNameAbove", "0"}, {"errorIndex", "beyond"}},
         "snmpgetnext",
         {system[0], system[1]},
         "Error in packet.\n" + noSuchName + "Failed object: \n"},
        {{{"tooBigWith", "sysLocation"}}, "snmpget", {system[0]}, "\"colorpage\"\n"},
        {{{"tooBigWith", "sysLocation"}}, "snmpgetnext", {system[0]}, "Error in packet.\n" + tooBig},
        {{{"tooBigAbove", "3"}}, "snmpget", system, "Error in packet\n" + tooBig},
        {{{"tooBigAbove", "0"}, {"errorBindings", "none"}},
         "snmpget",
         {system[0]},
         "Error in packet\n" + tooBig},
        {{{"tooBigAbove", "3"}},
         "snmpget",
         {system[0], system[1], system[2]},
         "\"colorpage\"\n\"Second floor\"\n\"Example network printer\"\n"},
        {{{"oneFewerAbove", "1"}},
         "snmpget",
         system,
         "\"colorpage\"\n\"Second floor\"\n\"Example network printer\"\n"},
        {{{"oneMoreAbove", "1"}},
         "snmpget",
         {system[0], system[1]},
         "\"colorpage\"\n\"Second floor\"\n\"Second floor\"\n"},
    };
    Lab lab;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const LabDevice printer = lab.AddPrinter("127.0.0." + std::to_string(i + 2), cases[i].settings);
        // With -r 0 an unanswered request is not repeated. Asking again without a failed object is
        // a separate mechanism and still happens.
        std::vector<std::string> command = {cases[i].pTool, "-v1", "-c", "vrelm",
                                            "-Onqv",        "-r",  "0",  printer.Address()};
        command.insert(command.end(), cases[i].objects.begin(), cases[i].objects.end());
        const LabCommandResult result = lab.Run(command);
        EXPECT_EQ(result.output + result.errors, cases[i].shown);
    }
    // Two names in one setting do not name an object.
    EXPECT_THROW(lab.AddPrinter("127.0.0.99", {{"genErrAt", "sysLocation prtMarkerSuppliesLevel"}}),
                 std::runtime_error);
}

TEST(Lab, LeavesNothingBehind)
{
    // Outlives the lab under test, so it can look at the machine both before and after that lab is
    // destroyed.
    Lab observer;
    // Lists the network addresses, the UDP sockets and the names of the running processes.
    const auto machine = [&] {
        return observer.Run({"sh", "-c", "ip address; ss -ua; cat /proc/*/comm"}).output;
    };
    {
        Lab lab;
        lab.AddSnmpd(lab.AddNetwork().Address(2));
        lab.AddPrinter("127.0.0.2");
        // Proves that the listing shows these traces while the lab lives. Otherwise their absence
        // below would mean nothing.
        EXPECT_THAT(machine(),
                    testing::AllOf(HasSubstr("10.1.0.1"), HasSubstr("snmpd"), HasSubstr("127.0.0.2")));
    }
    EXPECT_THAT(machine(),
                Not(testing::AnyOf(HasSubstr("10.1.0.1"), HasSubstr("snmpd"), HasSubstr("127.0.0.2"))));
}

} // namespace
} // namespace zrcm::test
