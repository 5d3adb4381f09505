/*
 * Checks queries about printers, drivers, files and the system. The fixture lends out the
 * process-wide table of spooler calls, so a test can swap in its own printers and drivers, and
 * puts the old calls back afterwards.
 */
#include "foundation/system/ZRSystemUtility.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

class SystemUtility : public testing::Test
{
protected:
    // The table outlives the test, so without this copy back the made-up printers would reach
    // later tests.
    ~SystemUtility() override { m_spooler = m_systemSpooler; }

    platform::SpoolerQueries& m_spooler = platform::GetSpoolerQueries();
    // Must stay declared after m_spooler, since members are set up in order and this copies
    // through that reference.
    const platform::SpoolerQueries m_systemSpooler = m_spooler;
};

TEST_F(SystemUtility, FindsTheDriverFolderByPrinterPortOrDriverName)
{
    m_spooler.enumLocalPrinters = [] {
        // Office and Photo share a port, and the first one listed decides, so usb001 leads to the
        // Laser folder. Orphan names its driver LASER, which does not find Laser: the caller's
        // text ignores case, but the link from printer to driver does not.
        return std::vector<platform::LocalPrinter>{
            {"Office", "USB001", "Laser"}, {"Photo", "USB001", "Inkjet"}, {"Orphan", "LPT1:", "LASER"}};
    };
    m_spooler.enumPrinterDrivers = [] {
        return std::vector<platform::PrinterDriver>{{"Inkjet", R"(C:\ink\driver.dll)"},
                                                    {"Laser", R"(C:\laser\driver.dll)"}};
    };
    const std::pair<std::string_view, std::string_view> rows[] = {
        {"PHOTO", R"(C:\ink)"},  {"usb001", R"(C:\laser)"}, {"inkjet", R"(C:\ink)"},
        {"Orphan", "unchanged"}, {"Unknown", "unchanged"},  {"", "unchanged"},
    };
    for (const auto& [name, expected] : rows) {
        CZRString folder = "unchanged";
        // A miss returns -1 and must leave the caller's folder as it was.
        EXPECT_EQ(CZRSystemUtility::FindPrinterDriver(name, folder), expected == "unchanged" ? -1 : 0)
            << name;
        EXPECT_EQ(folder.View(), expected) << name;
    }
}

TEST_F(SystemUtility, AnswersNothingForWhatIsNotInstalled)
{
    CZRString text = "unchanged";
    EXPECT_EQ(CZRSystemUtility::GetPrinterData("Nobody's", "PrinterDriverData", "Name", text), -1);
    EXPECT_EQ(CZRSystemUtility::FindPrinterDriver("Nobody's", text), -1);
    EXPECT_EQ(text.View(), "unchanged");
    EXPECT_EQ(CZRSystemUtility::GetFileVersion("absent.dll").mostSignificant, 0U);
    EXPECT_EQ(CZRSystemUtility::GetWindowsBitness(), ZRWindowsBitness::Native64);
}

} // namespace
} // namespace zrcm
