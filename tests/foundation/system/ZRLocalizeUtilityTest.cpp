/*
 * Checks how the list of locales is put together and in what order the localized folders are
 * searched for a file.
 */
#include "foundation/system/ZRLocalizeUtility.h"

#include "foundation/system/ZRFileUtility.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

TEST(LocalizeUtility, KeepsLocalesInOrderAfterTheSystems)
{
    CZRLocalizeUtility localize;
    const CZRString system = CZRLocalizeUtility::GetSystemLocaleName();
    EXPECT_FALSE(system.IsEmpty());
    // With true the system's locale goes in front, and the empty entry before de leaves no doubled
    // comma behind.
    localize.SetLocales(",de", true);
    EXPECT_EQ(localize.GetLocales(), system + ",de");
    localize.SetLocales("en-US,,ja,", false);
    EXPECT_EQ(localize.GetLocales().View(), "en-US,ja");
}

TEST(LocalizeUtility, TriesEachLocaleThenItsLanguageThenTheFallback)
{
    CZRLocalizeUtility localize;
    localize.SetBaseFolder("texts");
    localize.SetFallbackFolder("default");
    localize.SetLocales("ja-JP,en-US", false);
    EXPECT_EQ(localize.FindFile("list.xml").View(), R"(texts\default\list.xml)");

    // The list runs from the weakest match to the best. Earlier files stay on disk, so each new
    // one has to win over them; another order would fail.
    for (const char* pBetter : {R"(texts\en\list.xml)", R"(texts\en-US\list.xml)", R"(texts\ja\list.xml)",
                                R"(texts\ja-JP\list.xml)"}) {
        ASSERT_TRUE(CZRFileUtility::CreateFile(pBetter, "w"));
        EXPECT_EQ(localize.FindFile("list.xml").View(), pBetter);
    }
}

} // namespace
} // namespace zrcm
