/*
 * Checks CZRFileStream on real files in the current folder: where each mode starts, which system
 * code a failure carries, and the size limit. Most tests compare the full failure text, so its
 * wording and the path in it are part of what is checked. Clear deletes the file, which keeps
 * rounds and tests apart.
 */
#include "foundation/stream/ZRFileStream.h"

#include "foundation/stream/StreamText.h"
#include "foundation/system/ZRFileUtility.h"
#include "support/Failures.h"

namespace zrcm {
namespace {

using namespace std::string_view_literals;
using test::FailureText;
using test::Raises;
using test::ReadText;

std::string Refusal(std::string_view path, int code)
{
    return "EZRIOException: File Path=" + std::string(path) + ": System ErrorCode=" + std::to_string(code);
}

TEST(FileStream, EachModeStartsWhereItShould)
{
    const std::pair<ZR_OPEN_MODE, std::string_view> rows[] = {
        {ZR_OPEN_WRITE, "new"},
        {ZR_OPEN_APPEND, "older new"},
        {ZR_OPEN_READWRITE, "newer "},
        {ZR_OPEN_READWRITE_CREATE, "new"},
    };
    // Each round leaves "older " in the file and writes "new" in the mode under test. Read-write
    // keeps the content and starts at the front, so "new" covers "old" and "newer " remains.
    for (const auto& [mode, content] : rows) {
        CZRFileStream file("プリンター設定.txt");
        file.Open(ZR_OPEN_APPEND);
        file.WriteText("older ");
        file.Open(mode);
        file.WriteText("new");
        file.Flush();
        EXPECT_EQ(file.GetSize(), content.size()) << mode;

        file.Open(ZR_OPEN_READ);
        EXPECT_EQ(ReadText(file, 20), content) << mode;
        // Reading at the end gives nothing and is not a failure.
        EXPECT_EQ(ReadText(file, 20), "") << mode;
        file.Seek(1);
        EXPECT_EQ(ReadText(file, 2), content.substr(1, 2)) << mode;
        file.Clear();
    }
}

TEST(FileStream, TellsWhyAFileDoesNotOpen)
{
    // Creates the folder as well. That makes the first row a missing file (2), the second a
    // missing folder (3) and the third a folder opened as a file (5, access denied).
    ASSERT_TRUE(CZRFileUtility::CreateFile("unopened\\present", "w"));
    const std::pair<std::string_view, int> rows[] = {
        {"unopened\\absent", 2}, {"absent\\file", 3}, {"unopened", 5}};
    for (const auto& [path, code] : rows) {
        CZRFileStream file(path);
        EXPECT_EQ(FailureText([&] { file.Open(ZR_OPEN_READ); }),
                  "EZROpenException: File path=" + std::string(path) +
                      ": System ErrorCode=" + std::to_string(code));
        EXPECT_FALSE(file.IsOpen());
    }
    // Cut at the NUL, this path would name the file created above, so the whole view has to count.
    EXPECT_FALSE(CZRFileUtility::Exists("unopened\\present\0.xml"sv));
}

TEST(FileStream, ReportsWhatTheSystemRefuses)
{
    CZRFileStream file("refused");
    file.Open(ZR_OPEN_WRITE);
    EXPECT_EQ(FailureText([&] { ReadText(file, 1); }), Refusal("refused", 5));
    file.Open(ZR_OPEN_READ);
    EXPECT_EQ(FailureText([&] { file.WriteText("x"); }), Refusal("refused", 5));

    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { file.Open(static_cast<ZR_OPEN_MODE>(7)); }));
    // The unknown mode was refused, but the file that had been open for reading is closed all the
    // same.
    EXPECT_TRUE(Raises<EZROpenException>([&] { file.GetSize(); }));
    file.Clear();
    // The file is already gone, so deleting it again gives 2, file not found.
    EXPECT_EQ(FailureText([&] { file.Clear(); }), Refusal("refused", 2));
}

TEST(FileStream, RefusesSizesAndPositionsFromTwoGigabytes)
{
    CZRFileStream file("sparse");
    file.Open(ZR_OPEN_WRITE);
    EXPECT_EQ(FailureText([&] { file.Seek(kMaxStreamSize + 1); }), Refusal("sparse", 223));
    // The limit itself is a valid position, but the byte written there makes the file one byte
    // longer than allowed. From then on its size cannot be told and it cannot be opened for
    // appending. 223 is the Windows code for a file that is too large.
    file.Seek(kMaxStreamSize);
    file.WriteText("x");
    EXPECT_EQ(FailureText([&] { file.GetSize(); }), Refusal("sparse", 223));
    EXPECT_EQ(FailureText([&] { file.Open(ZR_OPEN_APPEND); }), Refusal("sparse", 223));
    EXPECT_FALSE(file.IsOpen());
    file.Clear();
}

} // namespace
} // namespace zrcm
