#pragma once

#include "foundation/ZRTypes.h"

#include <array>
#include <span>

namespace zrcm {

// The RC4 stream cipher. It is weak by today's standards, and here because devices speak it.
class CZRARC4
{
public:
    CZRARC4() = default;
    // Wipes the key stream's state.
    ~CZRARC4();
    CZRARC4(const CZRARC4&) = delete;
    CZRARC4& operator=(const CZRARC4&) = delete;

    // Restarts the key stream. An empty key raises EZRNullObjectException.
    void SetKey(ZRBytesView key);

    // Enciphers or deciphers, going on where the last call stopped; the two may be the same bytes.
    // No bytes or no key raises EZRNullObjectException, too little room EZRInvalidParamException.
    void Crypt(std::span<uint8_t> destination, ZRBytesView source);

private:
    struct State
    {
        std::array<uint8_t, 256> permutation;
        uint8_t i;
        uint8_t j;
    };

    State m_state{};
    bool m_keySet = false;
};

} // namespace zrcm
