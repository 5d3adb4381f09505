/*
 * Checks a target's share name, dump, copying and merging, change marks and lock. The fixture uses
 * the framework's own target, which framework.Set also writes to.
 */
#include "framework/model/ZRTarget.h"

#include "support/Framework.h"

#include <gmock/gmock.h>

#include <future>

namespace zrcm {
namespace {

class Target : public testing::Test
{
protected:
    test::Framework framework;
    CZRTarget& target = framework.Target();
};

TEST_F(Target, KeepsTheLastPartOfASharePath)
{
    // The part after the last backslash counts, and it is empty for a path that ends in one.
    const std::pair<const char*, const char*> cases[] = {
        {R"(\\server\laser)", "laser"}, {"laser", "laser"}, {R"(server\)", ""}, {"", ""}};
    for (const auto& [path, name] : cases) {
        target.SetShareName(path);
        EXPECT_EQ(target.GetShareName(), name) << path;
    }
}

TEST_F(Target, DumpsItsPropertiesButNoPassword)
{
    // A spare text is no password.
    target.SetExtraText1("secret");
    EXPECT_EQ(CZRTarget::GetPassword(), "");
    EXPECT_EQ(target.Dump(), "");

    framework.Set("MIB.prtStatus", CZRVariant(3));
    EXPECT_EQ(target.Dump("Header"), "Header\nProperties\n\tMIB=[<Empty>]\n\t\tprtStatus=[3](is modify)\n");
}

TEST_F(Target, CopiesOnlyPropertiesAndUserData)
{
    framework.Set("A", CZRVariant(1));
    target.SetUserData(this);
    target.SetPrinterName("Laser");
    target.SetPortType(1);
    // Copying onto itself must keep the properties, as the next copy reads them.
    target.Copy(target);

    const ZRTargetPtr copy = framework.api.CreateTarget();
    *copy = target;
    EXPECT_EQ(ZRReadProperty(copy.get(), "A").ToLong(), 1);
    EXPECT_EQ(copy->GetUserData(), this);
    EXPECT_EQ(copy->GetPrinterName(), "");
    EXPECT_EQ(copy->GetPortType(), CZRTarget::kNoPortType);

    const ZRTargetPtr blank = framework.api.CreateTarget();
    // Merging a blank target takes nothing away, while assigning one empties the copy.
    copy->Marge(*blank);
    EXPECT_EQ(copy->Dump(), target.Dump());
    *copy = *blank;
    EXPECT_EQ(copy->Dump(), "");
}

TEST_F(Target, WritingAnEqualValueIsNoChange)
{
    ZRWriteProperty(&target, "A", CZRVariant("ready"));
    target.ResetModify();
    ZRWriteProperty(&target, "A", CZRVariant("ready"));
    EXPECT_FALSE(target.GetProperties().IsModify());
}

TEST_F(Target, LockGuardGivesUpExactlyWhatItHolds)
{
    {
        // The constructor locks too, so twice has two holds to give up at the end, and the second
        // early.Unlock() finds none left.
        CZRTargetLock twice(target);
        twice.Lock();
        CZRTargetLock early(target);
        early.Unlock();
        early.Unlock();
    }
    // This takes a second thread, since the one that holds the lock could enter again. A hold left
    // over would block it for good.
    std::async(std::launch::async, [&] { framework.Set("A", CZRVariant(1)); }).get();

    ZRWriteProperty(nullptr, "A", CZRVariant(2));
    EXPECT_TRUE(ZRReadProperty(nullptr, "A").IsEmpty());
    EXPECT_EQ(framework.Text("A"), "1");
}

} // namespace
} // namespace zrcm
