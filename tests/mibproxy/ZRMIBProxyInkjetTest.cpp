/*
 * Checks the tables, conditions and alerts that come from "@BDC" replies, in text and in binary,
 * for inkjet and dot matrix printers. Each test builds a reply, gives it to an Emulation and
 * compares the rows as strings. Where a printer doesn't describe its own trays and inks, they come
 * from the class that the model list gives it. The tests of alerts and of malformed replies send
 * several replies to one printer, so the order of those steps matters.
 */
#include "mibproxy/Emulation.h"

namespace zrcm {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Inkjet, TakesTraysAndCartridgesFromItsClass)
{
    const Emulation unknown(TextReply("ST:04;IQ:7F32NA14;"));
    EXPECT_THAT(unknown.Inputs(), ElementsAre("Auto sheet feeder -2/8000"));
    EXPECT_THAT(unknown.Supplies(),
                ElementsAre("Black Ink Cartridge 100 of 1", "Color Ink Cartridge -1 of 0"));
    EXPECT_THAT(unknown.Colorants(), ElementsAre("black 2", "cyan 2", "magenta 2", "yellow 2"));
    EXPECT_THAT(unknown.Inks(),
                ElementsAre("Black in 1 of 1", "Cyan in 2 of 2", "Magenta in 2 of 3", "Yellow in 2 of 4"));

    constexpr ZRMIBModel kModels[] = {{"model 1", 14}};
    // The listed "model 1" matches the device's "Model 1", so case doesn't count. IQ is hex pairs:
    // 0A is 10 for black and 28 is 40 for yellow, while cyan and magenta take the last two pairs,
    // 5 and 6. The tray level is the 0x50 in CD, 80 percent of 25000.
    const Emulation known(TextReply("IQ:0A141E280506;CD:03000000NA0000005040;"), {.inkjets = kModels});
    EXPECT_THAT(known.Inputs(), ElementsAre("Manual -2/-2", "Sheet feeder bin2 20000/25000"));
    EXPECT_THAT(known.Supplies(),
                ElementsAre("Black Ink Cartridge 10 of 1", "Cyan Ink Cartridge 5 of 2",
                            "Magenta Ink Cartridge 6 of 3", "Yellow Ink Cartridge 40 of 4"));
    EXPECT_THAT(known.Colorants(), ElementsAre("black 2", "cyan 3", "magenta 3", "yellow 2"));
    EXPECT_EQ(known->GetHrStorage().at(0).bytes, 64 << 20);
}

TEST(Inkjet, DescribesItselfInText)
{
    // The low byte of each INK entry is a set of bits, and each bit picks the IQ pair at its
    // place. 10 picks the fifth pair, 5. 24 picks the third and the sixth, and the cartridge shows
    // the lower of 3 and 6.
    const Emulation printer(
        TextReply("IQ:01020304050607;INK:1101,3202,3210,2024,5408,A140;IG:010801,0DNANA,0A0812,0F0800;"
                  "CR:32;TEC:0D;CD:0200000000010203000000000000;"));
    EXPECT_THAT(printer.Inputs(), ElementsAre("Auto sheet feeder -2/8000", "Tractor -2/-2", "Unknown -2/-2"));
    EXPECT_THAT(printer.Supplies(),
                ElementsAre("Black Ink Cartridge 1 of 1", "Cyan Ink Cartridge #1 2 of 2",
                            "Cyan Ink Cartridge #2 5 of 2", "Color Ink Cartridge 3 of 0",
                            "Yellow Ink Cartridge 4 of 4", "Extra 0A Ink Cartridge 7 of 1"));
    EXPECT_THAT(printer.Colorants(), ElementsAre("black 3", "cyan 3", "magenta 3", "yellow 2"));
    // The entry 2024 holds two inks, so six cartridges give seven inks and the last ink points to
    // supply 6.
    EXPECT_EQ(printer.Inks().at(6), "Extra Color 0A in 6 of 1");
    EXPECT_EQ(printer->GetPrtMarker().technology, 13);
    EXPECT_EQ(printer->GetPrtMarker().lifeCount, 0x010203u);

    // With no black ink the other colorants move up, and an empty row keeps the table at four.
    const std::string noBlack = TextReply("IQ:01020304;INK:3202,2000;IG:010800;");
    constexpr std::string_view kPhotoModels[] = {"Model 1"};
    EXPECT_THAT(Emulation(noBlack, {.photoInkjets = kPhotoModels}).Colorants(),
                ElementsAre("cyan 3", "magenta 3", "yellow 2", "none none"));
}

TEST(Inkjet, DescribesItselfInBinary)
{
    // In record 15 the 4 is the size of an entry, which starts with cartridge, ink and level.
    // Cartridge 2 holds two inks with levels 50 and 40 and shows the lower one, and the level 'n'
    // reads as -1.
    const Emulation printer(BinaryReply({
        {15, 4, 2, 1, 50, 0, 2, 4, 40, 0, 1, 0, 'n', 0, 1, 8, 10, 0, 11, 9, 20, 0},
        {16, 3, 10, 0x11, 14, 'N', 'N'},
        {5, 120},
        {10, 2, 0, 0, 0, 0, 0, 1, 0},
    }));
    EXPECT_THAT(printer.Inputs(), ElementsAre("Sheet feeder bin1 10000/10000", "Roll -2/-2"));
    EXPECT_THAT(printer.Supplies(),
                ElementsAre("Color Ink Cartridge 40 of 0", "Black Ink Cartridge #1 -1 of 1",
                            "Black Ink Cartridge #2 10 of 1", "Extra 0B Ink Cartridge 20 of 1"));
    EXPECT_THAT(printer.Colorants(), ElementsAre("black 3", "cyan 3", "magenta 0", "yellow 0"));
    EXPECT_THAT(printer.Inks(), ElementsAre("Cyan in 1 of 2", "Light Cyan in 1 of 2", "Black in 2 of 1",
                                            "Light Black in 3 of 1", "Extra Color 09 in 4 of 1"));
    EXPECT_EQ(printer->GetPrtMarkerColor().at(1).rgb, 0x80FFFF);
    // The count is three bytes, high byte first: 0, 1, 0 is 256.
    EXPECT_EQ(printer->GetPrtMarker().lifeCount, 256u);
}

TEST(Inkjet, ServesDotMatrixPrinters)
{
    // A reply without ink levels, IQ in text or record 15 in binary, is classed as dot matrix.
    const Emulation plain(TextReply(""));
    EXPECT_THAT(plain.Inputs(), ElementsAre("Tractor -2/-2", "Manual -2/-2"));
    EXPECT_THAT(plain.Colorants(), ElementsAre("unknown 2"));
    EXPECT_THAT(plain.Supplies(), IsEmpty());
    EXPECT_EQ(plain->GetPrtMarker().technology, kImpact24Pin);

    const Emulation described(BinaryReply({{16, 11, 'N', 'N'}, {17, 6}}));
    EXPECT_THAT(described.Inputs(), ElementsAre("Tractor front -2/-2"));
    EXPECT_EQ(described->GetPrtMarker().technology, kImpact9Pin);
}

TEST(Inkjet, TurnsCodesIntoConditionsAndAlerts)
{
    const struct
    {
        const char* fields;
        std::array<int32_t, 3> condition;
        // What Update returns: the lowest index among new alerts if the device status is 5,
        // otherwise 0, even when a warning adds an alert.
        int32_t result;
        Emulation::Texts alerts;
    } steps[] = {
        {"ST:04;ER:01;", {2, 3, 0}, 0, {}},
        {"ST:00;ER:04;WR:10,23;",
         {5, 1, 0x2E},
         1,
         {"1 Remove the paper", "2 Prepare new ink cartridge", "3 Close the cover"}},
        {"ST:00;ER:04;WR:11;", {5, 1, 0x26}, 0, {"1 Remove the paper", "2 Prepare new ink cartridge"}},
        {"ST:00;ER:01;WR:FF;", {3, 4, 0}, 0, {"4 Unknown warning"}},
        {"ST:05;", {5, 1, 0x02}, 5, {"5 Paused"}},
        {"ST:00;ER:C8;", {5, 1, 0x02}, 6, {"6 Unknown error"}},
        {"XY:1;", {1, 2, 0}, 0, {}},
    };
    // One printer goes through all the steps. An alert that stays keeps its index, as alerts 1 and
    // 2 do when WR changes from 10,23 to 11, and a new one gets the next unused index.
    Emulation printer(TextReply(""));
    for (const auto& step : steps) {
        EXPECT_EQ(printer.Update(TextReply(step.fields)), step.result) << step.fields;
        EXPECT_EQ(printer.Condition(), step.condition) << step.fields;
        EXPECT_EQ(printer.Alerts(), step.alerts) << step.fields;
    }
}

TEST(Inkjet, SurvivesMalformedReplies)
{
    Emulation printer(TextReply("ST:05;IQ:" + std::string(200, '1') + ";INK:1101,2002;IG:010800;"));
    EXPECT_EQ(printer.Inks().size(), 7u);
    for (const auto cut : {"ST:0", "ST:04:", "WR:10,2", "IQ:10", "CD:0100", "INK:1101", "IG:0108;"})
        EXPECT_EQ(printer.Update(std::string("@BDC ST\r\n") + cut), CZRMIBProxyEmulator::kNotParsed) << cut;
    // Each cut reply was refused as a whole, so the alert of the first reply still stands.
    EXPECT_THAT(printer.Alerts(), ElementsAre("1 Paused"));

    // Records too short for their type are skipped, and the tables keep their size.
    EXPECT_EQ(printer.Update(BinaryReply({{1}, {2}, {10}, {15}, {17}, {15, 1, 1, 1}, {15, 2, 1, 1}})), 0);
    // The reply did parse, but gave no usable status, so the condition goes back to unknown.
    EXPECT_THAT(printer.Condition(), ElementsAre(1, 2, 0));
    EXPECT_EQ(printer.Supplies().size(), 2u);
    EXPECT_EQ(printer.Inks().size(), 7u);
}

} // namespace
} // namespace zrcm
