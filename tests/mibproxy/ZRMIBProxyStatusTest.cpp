/*
 * Checks how a reply is classed by its form, what a printer reports before and after its first
 * parsed reply, and how the device ID becomes interpreter rows and a description. The class comes
 * from a static method that needs no printer, and the device ID is tested by itself, so only the
 * middle test goes through Emulation.
 */
#include "mibproxy/Emulation.h"

namespace zrcm {
namespace {

using namespace test;
using testing::ElementsAre;

TEST(MIBProxyStatus, ClassifiesRepliesByTheirForm)
{
    const auto overrunning = [](std::string reply) {
        // With a last record of {1, 4} this is its length byte, which then claims 9 bytes where
        // one is left. The total stays right.
        reply.end()[-2] = 9;
        return reply;
    };
    // The same overrun is Unknown by itself but Inkjet after a record 15, so the class is settled
    // as soon as that record is met.
    const std::pair<std::string, ZRReplyClass> cases[] = {
        {"@QRL", ZRReplyClass::PagePrinter},
        {"@QR", ZRReplyClass::Unknown},
        {"@qrl STATUS", ZRReplyClass::Unknown},
        {TextReply("ST:04;IQ:64;"), ZRReplyClass::Inkjet},
        {TextReply("ST:04;"), ZRReplyClass::DotMatrix},
        {"@BDC ST3\r\n", ZRReplyClass::Unknown},
        {"@BDC ST2\r\n", ZRReplyClass::Unknown},
        {BinaryReply({}), ZRReplyClass::DotMatrix},
        {BinaryReply({{1, 4}}), ZRReplyClass::DotMatrix},
        {BinaryReply({{1, 4}}) + "x", ZRReplyClass::Unknown},
        {overrunning(BinaryReply({{1, 4}})), ZRReplyClass::Unknown},
        {overrunning(BinaryReply({{15, 3}, {1, 4}})), ZRReplyClass::Inkjet},
    };
    for (const auto& [reply, replyClass] : cases)
        EXPECT_EQ(CZRMIBProxyStatus::ParseStatusReply(reply), replyClass) << reply;
}

TEST(MIBProxyStatus, KnowsNothingUntilAReplyHasParsed)
{
    // The first text has no known form. The second is classed as a page printer's, but its digits
    // don't parse.
    for (const auto first : {"hello", "@QRL STATUS CODE=zz\r\n"}) {
        Emulation printer(first);
        EXPECT_FALSE(printer.GetEmulator()) << first;
        EXPECT_THAT(printer.Condition(), ElementsAre(1, 2, 0x02)) << first;
        // The end of the id is a length and then character codes: 14, and "EmulatePrinter".
        EXPECT_EQ(printer.GetHrDevice().productId,
                  "1.3.6.1.4.1.32473.1.2.1.14.69.109.117.108.97.116.101.80.114.105.110.116.101.114");

        EXPECT_EQ(printer.Update(PageReply(0x01, 1500)), 0) << first;
        EXPECT_EQ(printer.Inputs().size(), 1u) << first;
        // The codes now end in "Model 1", taken from the device ID.
        EXPECT_THAT(printer.GetHrDevice().productId, testing::EndsWith(".116.101.77.111.100.101.108.32.49"));
    }
}

TEST(MIBProxyDeviceId, ListsAnInterpreterForEachClosedToken)
{
    const auto interpreters = [](std::string_view text) {
        const CZRMIBProxyDeviceId deviceId(text, "00000");
        std::vector<std::string> rows;
        for (const ZRMIBInterpreter& row : deviceId.GetInterpreterRows())
            rows.push_back(row.level + "=" + std::string(row.language.description));
        return rows;
    };
    // Only the exact "PCL" prefix counts, so "pcl" is "other", and the commas in MDL add no rows.
    EXPECT_THAT(interpreters("CMD:WSCPL2,PCL5,PCLXL,pcl,WSCPAGES2;MDL:a,b;"),
                ElementsAre("unknown=unknown", "WSCPL2=WSC/P2", "PCL5=PCL", "PCLXL=PCL XL", "pcl=other",
                            "WSCPAGES2=WSC/PageS"));
    // Nothing closes "B", neither a comma nor a semicolon, so it gets no row.
    EXPECT_THAT(interpreters("cmd:A,B"), ElementsAre("unknown=unknown", "A=other"));
    EXPECT_THAT(interpreters("MDL:a;"), ElementsAre("unknown=unknown"));

    const std::string model(300, 'm');
    // A long model is kept whole, and the null character after it isn't part of it.
    EXPECT_EQ(CZRMIBProxyDeviceId("mfg:Maker;MDL:" + model + '\0', "").GetDescription(), "Maker " + model);
}

} // namespace
} // namespace zrcm
