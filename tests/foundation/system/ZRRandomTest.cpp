/*
 * Pins the generator as a function of its seed: 0 gives 38 again after a call with 1.
 */
#include "foundation/system/ZRRandom.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

TEST(Random, DependsOnTheSeedAlone)
{
    EXPECT_EQ(CZRRandom::GetRandom(0), 38);
    EXPECT_EQ(CZRRandom::GetRandom(1), 41);
    EXPECT_EQ(CZRRandom::GetRandom(0), 38);
    EXPECT_LE(CZRRandom::GetRandom(200000), 32767);
}

} // namespace
} // namespace zrcm
