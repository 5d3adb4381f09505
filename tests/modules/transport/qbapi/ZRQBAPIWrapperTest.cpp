#include "modules/transport/qbapi/ZRQBAPIWrapper.h"

#include "support/DeviceAccess.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using test::DeviceAccess;

TEST(QBAPIWrapper, KeepsTheFirstLibraryThatHasAllEntryPointsOfItsVersion)
{
    const DeviceAccess old(5);
    const DeviceAccess current(6);
    CZRQBAPIWrapper library;
    EXPECT_EQ(library.Load("", old.FileName(), 5), -15);
    EXPECT_EQ(library.Load(old.Folder(), "absent.dll", 5), -3);
    EXPECT_EQ(library.Load(old.Folder(), old.FileName(), 6), -5);
    EXPECT_EQ(library.Initialize(), -13);

    EXPECT_EQ(library.Load(old.Folder(), old.FileName(), 5), 0);
    EXPECT_EQ(library.Load(current.Folder(), current.FileName(), 6), 0);
    EXPECT_EQ(library.Initialize(), 0);
    EXPECT_EQ(library.SendThrough(0, "x", 1), 0);
    EXPECT_EQ(old.Get("", "calls"), "QBInitialize\n");
    EXPECT_EQ(current.Get("", "calls"), "");
}

TEST(QBAPIWrapper, CallsTheLibraryOnlyWhileSomeoneHasItInitialised)
{
    const DeviceAccess driver;
    CZRQBAPIWrapper library;
    ASSERT_EQ(library.Load(driver.Folder(), driver.FileName(), 6), 0);
    driver.Set("", "QBInitialize.result", "7");
    EXPECT_EQ(library.Initialize(), 7);
    EXPECT_EQ(library.GetLocal(nullptr), -13);

    driver.Set("", "QBInitialize.result", "");
    library.Initialize();
    library.Initialize();
    library.Release();
    library.SetOption(1, 2, nullptr);
    library.GetOption(3, 4, nullptr, nullptr);
    library.GetLocal(nullptr);
    library.SendThrough(0, "x", 1);
    library.Release();
    library.Release();
    EXPECT_EQ(library.SendThrough(0, "x", 1), -13);
    EXPECT_EQ(driver.Get("", "calls"),
              "QBInitialize\nQBInitialize\nQBSetOption 0x1 0x2\nQBGetOption 0x3 0x4\n"
              "QBGetLocal\nQBSendThrough 1\nQBRelease\n");
}

} // namespace
} // namespace zrcm
