/*
 * Checks the path and file helpers of CZRFileUtility on real files below the current folder. Paths
 * use backslashes, and text such as "書類" checks names beyond ASCII. Most helpers report failure
 * through false, zero or an empty string, so the tests look at the result and then at what is
 * really on the disk.
 */
#include "foundation/system/ZRFileUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zrcm {
namespace {

using Files = CZRFileUtility;

TEST(FileUtility, SplitsAndCombinesAtBackslashesOnly)
{
    // Joining the two parts has to give back the path. That is why "\x.xml" keeps its backslash in
    // the name: with an empty folder, nothing else would restore it.
    const struct
    {
        std::string_view path, folder, name;
    } rows[] = {
        {R"(D:\data\x.xml)", R"(D:\data)", "x.xml"},
        {R"(D:\data\)", R"(D:\data)", ""},
        {"x.xml", "", "x.xml"},
        {R"(\x.xml)", "", R"(\x.xml)"},
        {"data/x.xml", "", "data/x.xml"},
    };
    for (const auto& row : rows) {
        CZRString folder(row.path);
        CZRString name;
        // The same string is both the path to read and the folder to fill, so SplitPath must not
        // overwrite it too early.
        Files::SplitPath(folder, folder, name);
        EXPECT_EQ(folder.View(), row.folder) << row.path;
        EXPECT_EQ(name.View(), row.name) << row.path;
        EXPECT_EQ(Files::CombinePath(folder, name).View(), row.path);
    }
    // A folder that already ends in a backslash gets no second one.
    EXPECT_EQ(Files::CombinePath(R"(D:\data\)", "x.xml").View(), R"(D:\data\x.xml)");
}

TEST(FileUtility, CreatesFoldersBelowTheRootButNotOverFiles)
{
    std::string rooted = (std::filesystem::current_path() / "made" / "a" / "b").string();
    std::ranges::replace(rooted, '/', '\\');
    // Cuts off the drive, so that D:\x\made becomes \x\made, a path from the root of the current
    // drive.
    rooted.erase(0, rooted.find('\\'));
    EXPECT_TRUE(Files::CreateDirectory(rooted));
    // The folders exist already, which counts as success, and a trailing backslash is allowed.
    EXPECT_TRUE(Files::CreateDirectory("made\\a\\b\\"));
    EXPECT_TRUE(Files::Exists("made\\a\\b", ZRPathKind::Folder));
    EXPECT_FALSE(Files::Exists("made\\a\\b", ZRPathKind::File));

    ASSERT_TRUE(Files::CreateFile("made\\file", "W"));
    EXPECT_FALSE(Files::CreateDirectory("made\\file"));
    EXPECT_FALSE(Files::CreateDirectory("made\\file\\below"));
    EXPECT_FALSE(Files::CreateDirectory(""));

    // A folder that still holds another one is not removed.
    EXPECT_FALSE(Files::RemoveDirectory("made\\a"));
    EXPECT_TRUE(Files::RemoveDirectory("made\\a\\b"));
    EXPECT_FALSE(Files::Exists("made\\a\\b"));
}

TEST(FileUtility, CreatesMovesAndDeletesFiles)
{
    // Neither reading nor an unknown mode creates anything, not even the parent folder. The "w"
    // below creates both.
    EXPECT_FALSE(Files::CreateFile("書類\\old", "r"));
    EXPECT_FALSE(Files::CreateFile("書類\\old", "x"));
    EXPECT_FALSE(Files::Exists("書類"));
    ASSERT_TRUE(Files::CreateFile("書類\\old", "w"));
    ASSERT_TRUE(Files::CreateFile("書類\\taken", "rw"));

    // The destination comes first. An existing file is not replaced, so "old" is still there for
    // the move that follows.
    EXPECT_FALSE(Files::MoveFile("書類\\taken", "書類\\old"));
    EXPECT_TRUE(Files::MoveFile("書類\\new", "書類\\old"));
    EXPECT_TRUE(Files::Exists("書類\\new", ZRPathKind::File));

    uint32_t error = 0;
    EXPECT_TRUE(Files::DeleteFile("書類\\new", &error));
    // "old" was moved away above, so the system reports 2, file not found.
    EXPECT_FALSE(Files::DeleteFile("書類\\old", &error));
    EXPECT_EQ(error, 2U);
}

TEST(FileUtility, KnowsAReadOnlyFile)
{
    // A missing file does not count as read-only, and neither does a folder.
    EXPECT_FALSE(Files::IsReadOnly("guarded"));
    ASSERT_TRUE(Files::CreateFile("guarded", "w"));
    EXPECT_FALSE(Files::IsReadOnly("guarded"));
    EXPECT_FALSE(Files::IsReadOnly("."));
    std::filesystem::permissions("guarded", std::filesystem::perms::owner_read);
    EXPECT_TRUE(Files::IsReadOnly("guarded"));
}

TEST(FileUtility, FindsTheProgramsFolderAndItsVolume)
{
    const CZRString folder = Files::GetModuleDirectory();
    // The program's name has a suffix on some platforms only, so either form will do.
    EXPECT_TRUE(Files::Exists(folder + "\\foundation_test") ||
                Files::Exists(folder + "\\foundation_test.exe"));
    EXPECT_EQ(Files::GetResourcesFolder(), Files::CombinePath(folder, "Resources"));
    EXPECT_GT(Files::GetFreeDiskSpace(folder), 0U);
    // Zero also stands for a folder that does not exist.
    EXPECT_EQ(Files::GetFreeDiskSpace("no\\such\\folder"), 0U);
    EXPECT_TRUE(Files::GetSpecialFolder(0xFE).IsEmpty());
}

TEST(FileUtility, KeepsTheConfiguredPathAgainstAnEmptyOne)
{
    Files::SetConfiguredPath("D:\\settings");
    // The path is shared by the whole program, and an empty one must not wipe out what was set
    // before.
    Files::SetConfiguredPath("");
    EXPECT_EQ(Files::GetConfiguredPath().View(), "D:\\settings");
}

} // namespace
} // namespace zrcm
