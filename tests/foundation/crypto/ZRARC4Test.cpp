#include "foundation/crypto/ZRARC4.h"

#include "support/Failures.h"

namespace zrcm {
namespace {

using test::Raises;

TEST(Arc4, GivesTheKeyStreamOfRfc6229AcrossCallsAndRestartsWithTheKey)
{
    CZRARC4 cipher;
    for (const size_t firstCall : {1U, 1000U}) {
        cipher.SetKey(ZRBytes{1, 2, 3, 4, 5});
        ZRBytes bytes(4112);
        const std::span stream(bytes);
        cipher.Crypt(stream.first(firstCall), stream.first(firstCall));
        cipher.Crypt(stream.subspan(firstCall), stream.subspan(firstCall));

        EXPECT_EQ(ZRHexText(stream.first(16), false).View(), "b2396305f03dc027ccc3524a0a1118a8");
        EXPECT_EQ(ZRHexText(stream.last(16), false).View(), "ff25b58995996707e51fbdf08b34d875");
    }
}

TEST(Arc4, RefusesMissingKeysDataAndRoom)
{
    CZRARC4 cipher;
    ZRBytes bytes(4);
    EXPECT_TRUE(Raises<EZRNullObjectException>([&] { cipher.SetKey({}); }));
    EXPECT_TRUE(Raises<EZRNullObjectException>([&] { cipher.Crypt(bytes, bytes); }));
    cipher.SetKey(bytes);
    EXPECT_TRUE(Raises<EZRNullObjectException>([&] { cipher.Crypt(bytes, {}); }));
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { cipher.Crypt(bytes, ZRBytes(5)); }));
}

} // namespace
} // namespace zrcm
