/*
 * Checks the tables, conditions and alerts that come from "@QRL" replies, whose hex digits hold a
 * block of bytes laid out by its first byte, the format. PageReply builds the block, and a test
 * sets just the bytes it is about, the rest being 0xFF. Tray levels arrive as percentages and are
 * expected as sheets, rounded down. The format of the first reply that parses stays in force for
 * that printer, so tests that need another format create another Emulation.
 */
#include "mibproxy/Emulation.h"

namespace zrcm {
namespace {

using namespace test;
using testing::ElementsAre;
using Texts = Emulation::Texts;

// In this reply every byte from 4 on holds its own offset, so each value tells where it was read.
std::string SelfNamingReply(uint8_t format)
{
    // The bytes before 4 are left alone because they hold the format and the status code.
    std::map<size_t, uint8_t> bytes;
    for (uint8_t offset = 4; offset < 112; ++offset)
        bytes[offset] = offset;
    return PageReply(format, 1500, bytes);
}

TEST(PagePrinter, ReadsEachFormatAtItsOffsets)
{
    // Capacities are two bytes, high byte first, and the level is a percentage from another byte.
    // For the MP Tray, bytes 33 and 34 give 0x2122, which is 8482, and byte 30 gives 30 percent,
    // so 2544 sheets.
    const Texts wordTrays = {"MP Tray 2544/8482", "LC1 2788/8996", "LC2 3043/9510",
                             "LC3 5798/12337",    "LC4 339/3085",  "LC5 616/4113"};
    const auto first = [&](int count) { return Texts(wordTrays.begin(), wordTrays.begin() + count); };
    const Texts monochrome = {"ET Cartridge 28 of 1", "Photoconductor 29 of 1"};
    const Texts cartridges = {"K Toner Cartridge 28 of 1",
                              "C Toner Cartridge 8 of 2",
                              "M Toner Cartridge 7 of 3",
                              "Y Toner Cartridge 6 of 4",
                              "Fuser Oil 10 of 0",
                              "Waste Toner Box 9 of 0",
                              "Opc 29 of 0"};
    const struct
    {
        uint8_t format;
        // Two bytes from offset 4 give 0x0405, while the first two formats have a single byte at
        // 46.
        int32_t megabytes;
        // Four bytes in most rows, but three in format 0x51, and 0 where the format is expected to
        // give no count.
        uint32_t pages;
        Texts inputs;
        Texts supplies;
    } cases[] = {
        {0x01, 46, 0, first(3), monochrome},
        {0x02, 46, 0, first(4), monochrome},
        {0x11,
         0x0405,
         0x14151617,
         first(5),
         {"K Toner 28 of 1", "C Toner 8 of 2", "M Toner 7 of 3", "Y Toner 6 of 4", "Fuser Oil 10 of 0",
          "Waste Toner Box 9 of 0", "Photoconductor 29 of 0"}},
        {0x21, 0x0405, 0x14151617, first(6), {"ET Cartridge 28 of 1", "Photoconductor 29 of 0"}},
        {0x22, 0x0405, 0x14151617, first(6), {"K Toner Cartridge 28 of 1", "Opc 29 of 0"}},
        {0x31, 0x0405, 0x14151617, first(5), cartridges},
        {0x32, 0x0405, 0x14151617, first(4), cartridges},
        {0x51,
         0x5F60,
         0x343536,
         {"MP Tray 751/1030", "LC1 769/1040", "LC2 787/1050", "LC3 805/1060"},
         {"K Toner 63 of 1", "C Toner 62 of 2", "M Toner 61 of 3", "Y Toner 60 of 4", "Fuser Oil 66 of 0",
          "Waste Toner Box 65 of 0", "Photoconductor 64 of 0"}},
        {0x63,
         0x0405,
         0x28292A2B,
         {"MP Tray 42/210", "LC1 60/250", "LC2 81/290", "LC3 105/330", "LC4 133/370"},
         {"K Toner Cartridge 10 of 1", "C Toner Cartridge 11 of 2", "M Toner Cartridge 12 of 3",
          "Y Toner Cartridge 13 of 4", "Fuser Oil 15 of 0", "Waste Toner Box 14 of 0", "Opc 16 of 0"}},
        {0x92,
         0x0405,
         0x2F303132,
         {"MP Tray 75/280", "LC1 99/320", "LC2 126/360", "LC3 156/400", "LC4 189/440"},
         {"K Toner Cartridge 16 of 1", "C Toner Cartridge 17 of 2", "M Toner Cartridge 18 of 3",
          "Y Toner Cartridge 19 of 4", "Fuser Oil 21 of 0", "Waste Toner Box 20 of 0", "none 22 of 0",
          "K Opc 23 of 1", "C Opc 24 of 2", "M Opc 25 of 3", "Y Opc 26 of 4"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.format));
        const Emulation printer(SelfNamingReply(row.format));
        // 2048 megabytes would be 2 to the power of 31 bytes, one more than an int32_t can hold,
        // so sizes from there on are expected as INT32_MAX.
        EXPECT_EQ(printer->GetHrStorage().at(0).bytes,
                  row.megabytes < 2048 ? row.megabytes << 20 : INT32_MAX);
        EXPECT_EQ(printer->GetPrtMarker().lifeCount, row.pages);
        EXPECT_EQ(printer.Inputs(), row.inputs);
        EXPECT_EQ(printer.Supplies(), row.supplies);
    }
}

TEST(PagePrinter, AssumesATrayAndATonerInAnUnknownFormat)
{
    const Emulation printer(SelfNamingReply(0x40));
    EXPECT_TRUE(printer->GetHrStorage().empty());
    EXPECT_THAT(printer.Inputs(), ElementsAre("MP Tray -2/-2"));
    EXPECT_THAT(printer.Supplies(), ElementsAre("ET Cartridge -2 of 1"));
    // The text of a supply leaves out its capacity, so this reads the row itself.
    EXPECT_EQ(printer->GetPrtMarkerSupplies().at(0).capacity, kMIBUnknown);
    EXPECT_THAT(printer.Colorants(), ElementsAre("black 2"));
}

TEST(PagePrinter, ShowsThePartsThatFollowAnAbsentOne)
{
    // LC1 has no level of its own but is listed because LC2 follows it. LC2 has 50 percent of 200,
    // so 100 sheets. LC3 and later trays are absent and nothing follows them, so they are left
    // out.
    const Emulation gaps(PageReply(0x11, 1500, {{30, 0xFE}, {32, 50}, {37, 0}, {38, 200}, {29, 70}}));
    EXPECT_THAT(gaps.Inputs(), ElementsAre("MP Tray -2/65535", "LC1 -2/65535", "LC2 100/200"));
    EXPECT_THAT(gaps.Supplies(),
                testing::AllOf(testing::SizeIs(5), testing::Contains("Photoconductor 70 of 0")));

    // This format drops absent trays even between present ones: LC3 follows the MP Tray directly.
    // Capacities are one byte in tens, so 0xFF is 2550 and 10 percent of it is 255. A level of 0
    // is an empty tray, not an absent one.
    const Emulation packed(PageReply(0x51, 1500, {{73, 0}, {74, 0xFE}, {76, 10}, {62, 0xFE}}));
    EXPECT_THAT(packed.Inputs(), ElementsAre("MP Tray 0/2550", "LC3 255/2550"));
    EXPECT_THAT(packed.Colorants(), ElementsAre("cyan 2"));

    EXPECT_THAT(Emulation(PageReply(0x61, 1500, {{10, 0xFE}, {13, 1}})).Colorants(), ElementsAre("yellow 2"));
}

TEST(PagePrinter, TakesBinsFromTheReplyOrTheModel)
{
    // The second entry matches the device's "Model 1" without regard to case, so its bins are used
    // and not those of the first.
    constexpr ZRMIBModel kModels[] = {{"Model 2", 1}, {"MODEL 1", 11}};
    const ZRMIBProxyModels models{.pagePrinters = kModels};
    EXPECT_THAT(Emulation(PageReply(0x01, 1500)).Outputs(), ElementsAre("Output Tray -2"));
    EXPECT_THAT(Emulation(PageReply(0x01, 1500), models).Outputs(),
                ElementsAre("FD Tray 250", "FU Tray 150"));
    // Bytes 108 and 109 describe the two bins, and 0 means that the bin isn't there. A size counts
    // in tens, so 5 is 50 sheets.
    EXPECT_THAT(Emulation(PageReply(0x51, 1500, {{108, 0}, {109, 5}})).Outputs(), ElementsAre("FU Tray 50"));
    EXPECT_THAT(Emulation(PageReply(0x51, 1500, {{108, 0x90}, {109, 0}})).Outputs(),
                ElementsAre("FD Tray -2"));
    EXPECT_THAT(Emulation(PageReply(0x22, 1500, {{24, 1}})).Outputs(),
                ElementsAre("FD Tray -2", "FU Tray -2"));
    // The third bin has an empty name, which differs from no name, shown as "none".
    EXPECT_THAT(Emulation(PageReply(0x91, 1500), models).Outputs(),
                ElementsAre("Face-down Tray -2", "Face-up Tray -2", " -2"));

    // Bit 0x04 of byte 45 alone decides this: 0xFB sets every other bit and still gives one path.
    EXPECT_EQ(Emulation(PageReply(0x31, 1500, {{45, 0x04}}))->GetPrtMediaPath().size(), 3u);
    EXPECT_EQ(Emulation(PageReply(0x31, 1500, {{45, 0xFB}}))->GetPrtMediaPath().size(), 1u);
}

TEST(PagePrinter, TurnsStatusCodesIntoConditionsAndAlerts)
{
    const struct
    {
        uint16_t code;
        std::array<int32_t, 3> condition;
        // The index of an alert that is new in this step, or 0 if there is none or the device
        // status is below 5. The second 1001 repeats an alert, so it returns 0.
        int32_t result;
        Texts alerts;
    } steps[] = {
        {999, {5, 1, 0}, 0, {}},
        {1001, {5, 1, 0x02}, 1, {"1 Offline"}},
        {1001, {5, 1, 0x02}, 0, {"1 Offline"}},
        {4008, {5, 1, 0x06}, 2, {"2 Paper Jam"}},
        {2050, {3, 3, 0x01}, 0, {"3 Maintenance Req"}},
        {1002, {2, 4, 0}, 0, {}},
        {4010, {5, 1, 0x42}, 4, {"4 Paper Out"}},
        {65535, {5, 1, 0x02}, 5, {"5 Unknown Error"}},
    };
    Emulation printer(PageReply(0x02, 1500));
    for (const auto& step : steps) {
        // The format of the first reply holds.
        EXPECT_EQ(printer.Update(PageReply(0x61, step.code)), step.result) << step.code;
        EXPECT_EQ(printer.Condition(), step.condition) << step.code;
        EXPECT_EQ(printer.Alerts(), step.alerts) << step.code;
    }
    // The same code has another text in format 0x61. The steps above expect "Maintenance Req" for
    // 2050 because their printer began with format 0x02.
    EXPECT_THAT(Emulation(PageReply(0x61, 2050)).Alerts(), ElementsAre("1 Worn Photoconductor"));
}

TEST(PagePrinter, KeepsItsStateThroughABadReplyAndNoOldBytesThroughAShortOne)
{
    // The prefix is 17 characters long, so this puts 64 characters that aren't hex over the digits
    // of bytes 20 to 51.
    const auto withText = [](std::string reply) { return reply.replace(17 + 40, 64, 64, '?'); };
    Emulation printer(PageReply(0x01, 4008, {{28, 80}}));
    // In turn: no digits at all, a block that ends inside the status code, format 0, and
    // characters that aren't hex.
    for (const std::string& bad :
         {std::string("@QRL STATUS CODE=\r\n"), std::string("@QRL STATUS CODE=010005\r\n"),
          PageReply(0, 1500), withText(PageReply(0x01, 1500))}) {
        EXPECT_EQ(printer.Update(bad), CZRMIBProxyEmulator::kNotParsed) << bad;
        EXPECT_THAT(printer.Alerts(), ElementsAre("1 Paper Jam")) << bad;
    }
    // Four bytes are enough, and small hex digits count too. Byte 28 was 80 in the first reply and
    // must now read as 0, not keep its old value.
    EXPECT_EQ(printer.Update("@QRL STATUS CODE=010005dc\r\n"), 0);
    EXPECT_THAT(printer.Supplies(), ElementsAre("ET Cartridge 0 of 1"));

    EXPECT_TRUE(Emulation(withText(PageReply(0x51, 1500))).GetEmulator());
    // These digits make 256 bytes, more than the 112 of a full block, and the text after them
    // doesn't spoil the reply.
    EXPECT_TRUE(
        Emulation("@QRL STATUS CODE=" + std::string(512, '1') + std::string(4000, '?')).GetEmulator());
}

} // namespace
} // namespace zrcm
