// These install drivers and queues, so they are for a throw-away Wine prefix.

#include "foundation/system/ZRSystemUtility.h"
#include "modules/transport/qbapi/QBAPIFixture.h"

#include <filesystem>

namespace zrcm {
namespace {

using namespace test;
using QBAPISpooler = QBAPIFixture;

TEST_F(QBAPISpooler, LoadsTheLibraryOfAQueuesDriverInEitherVersion)
{
    for (const int version : {5, 6}) {
        const DeviceAccess standIn(version);
        const std::string number = std::to_string(version);
        standIn.AddQueue(L"B\u00FCro " + std::to_wstring(version));
        standIn.Set("B\xFCro " + number, "deviceId", "version " + number);

        framework.Target().SetPrinterName("B\xC3\xBCro " + number);
        framework.Run("Local", "ExecGetDeviceID");
        EXPECT_EQ(Data(framework.Target(), "Local.qbGetDeviceID.DeviceID"), "version " + number);

        // Only a library that is known to be of version 6 is asked, and finds the channel closed.
        CZRQBAPIWrapper& library = CZRQBAPIWrapper::GetInstance();
        library.Initialize();
        EXPECT_EQ(library.SendThrough(-1, "", 0), version == 6 ? -99 : 0);
        library.Unload();
    }
}

TEST_F(QBAPISpooler, WithoutADriverFolderLooksInTheSystemFolderAlone)
{
    platform::SpoolerQueries& spooler = platform::GetSpoolerQueries();
    const auto original = std::exchange(spooler.getPrinterData, [](auto...) { return "planted.dll"; });
    const std::string source = driver.Folder() + "\\" + driver.FileName();
    const auto run = [&] { framework.Run("Local", "ExecGetDeviceID"); };

    std::filesystem::copy_file(source, "planted.dll");
    EXPECT_EQ(FailureText(run), kNoLibrary);
    std::filesystem::copy_file(source, R"(C:\windows\system32\planted.dll)");
    EXPECT_EQ(FailureText(run), "");
    spooler.getPrinterData = original;
}

} // namespace
} // namespace zrcm
