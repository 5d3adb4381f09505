#pragma once

#include "foundation/ZRTypes.h"

#include <array>

namespace zrcm {

// The MD5 digest of RFC 1321, in which devices expect passwords.
class CZRMD5
{
public:
    static constexpr size_t kDigestSize = 16;

    CZRMD5() = default;
    // Wipes the digest.
    ~CZRMD5();
    CZRMD5(const CZRMD5&) = delete;
    CZRMD5& operator=(const CZRMD5&) = delete;

    // Replaces the digest by that of the data. Always true.
    bool Compute(ZRBytesView data);

    // All zero before the first Compute.
    ZRBytesView GetDigest() const { return m_digest; }
    static constexpr size_t GetDigestSize() { return kDigestSize; }

private:
    std::array<uint8_t, kDigestSize> m_digest{};
};

} // namespace zrcm
