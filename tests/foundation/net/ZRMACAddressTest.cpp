#include "foundation/net/ZRMACAddress.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

TEST(MACAddress, ReadsAndWritesItsTextForms)
{
    for (const char* pText : {"00:1A:2B:3C:4D:5E", "00-1a-2b-3c-4d-5e", "001A2B3C4D5E"}) {
        const CZRMACAddress address(pText);
        EXPECT_EQ(address.ToString("", false), "001a2b3c4d5e");
        EXPECT_EQ(address.ToString("-", true), "00-1A-2B-3C-4D-5E");
        EXPECT_FALSE(address.IsZero());
    }
}

TEST(MACAddress, AShortTextClearsTheRest)
{
    CZRMACAddress address("FFFFFFFFFFFF");
    address.SetText("0011");
    EXPECT_EQ(address.ToString(":", true), "00:11:00:00:00:00");
    address.SetText("printer");
    EXPECT_TRUE(address.IsZero());
}

} // namespace
} // namespace zrcm
