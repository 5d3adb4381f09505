/*
 * Checks that a library is found by its bare name beside the program, that its entries can be
 * called, and that a failed load leaves nothing behind. The library is a fake whose answers differ
 * from those of a real matcher, which shows who answered.
 */
#include "foundation/system/ZRDynamicLibrary.h"
#include "foundation/text/ZRBoostWrapper.h"
#include "support/Failures.h"

#include <filesystem>

namespace zrcm {
namespace {

using test::FailureText;
using test::Raises;

TEST(DynamicLibrary, FindsALibraryBesideTheProgramAndItsEntries)
{
    CZRDynamicLibrary library;
    library.Load("ZRBoost");
    EXPECT_EQ(library.GetFunction<char(const char*, const char*)>("RegexMatch")("a", "a"), 1);
    EXPECT_EQ(FailureText([&] { library.GetProcAddress("Missing"); }),
              "EZRUnsupportedException: Method Name=Missing");
}

TEST(DynamicLibrary, HoldsNothingAfterAFailedLoad)
{
    CZRDynamicLibrary library;
    library.Load("ZRBoost");
    // The failed load also lets go of ZRBoost, so an entry that was there before is now refused.
    // 126 is the Windows code for a module that was not found.
    EXPECT_EQ(FailureText([&] { library.Load("missing"); }),
              "EZROpenException: File path=missing: System ErrorCode=126");
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_TRUE(Raises<EZRUnsupportedException>([&] { library.GetProcAddress("RegexMatch"); }));
}

TEST(DynamicLibrary, LoadsFromTheCurrentFolderOnlyByFullPath)
{
    const std::filesystem::path original(ZRCM_FAKE_REGEX);
    // The planted file is a working library, so the refusals below come from the form of the path
    // and not from a missing or broken file.
    const auto planted = std::filesystem::absolute(u8"プリンター").replace_extension(original.extension());
    std::filesystem::copy_file(original, planted);

    CZRDynamicLibrary library;
    for (const char* pName : {"プリンター", ".\\プリンター", "..\\optional\\ZRBoost"})
        EXPECT_TRUE(Raises<EZROpenException>([&] { library.Load(pName); })) << pName;
    library.Load(reinterpret_cast<const char*>(planted.u8string().c_str()));
    EXPECT_NE(library.GetProcAddress("RegexMatch"), nullptr);
}

TEST(RegexLibrary, AnswersInPlaceOfTheBuiltInMatcher)
{
    // As a pattern for the whole text, a* matches aa but not a*. The fake compares both strings
    // literally and gives the opposite answer each time.
    EXPECT_TRUE(CZRBoostWrapper::RegexMatch("a*", "a*"));
    EXPECT_FALSE(CZRBoostWrapper::RegexMatch("a*", "aa"));
}

} // namespace
} // namespace zrcm
