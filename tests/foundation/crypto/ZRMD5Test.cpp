#include "foundation/crypto/ZRMD5.h"

#include "foundation/text/ZRString.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

TEST(Md5, GivesTheKnownDigests)
{
    const std::pair<std::string, std::string_view> rows[] = {
        // From RFC 1321.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // From Python's hashlib: where the padding spills into another block.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    CZRMD5 md5;
    for (const auto& [message, digest] : rows) {
        EXPECT_TRUE(md5.Compute(ZRAsBytes(message)));
        EXPECT_EQ(ZRHexText(md5.GetDigest(), false).View(), digest) << message;
    }
}

} // namespace
} // namespace zrcm
