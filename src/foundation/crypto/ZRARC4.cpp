#include "foundation/crypto/ZRARC4.h"

#include "foundation/crypto/ZRWipe.h"
#include "foundation/error/ZROperation.h"

#include <numeric>
#include <utility>

namespace zrcm {
namespace {

constexpr ZR_CONST_STR kCipherModule = "ZRMDZRPCEncrypt";

} // namespace

CZRARC4::~CZRARC4()
{
    ZRWipe(m_state);
}

void CZRARC4::SetKey(ZRBytesView key)
{
    if (key.empty())
        ZRRaise<EZRNullObjectException>(kCipherModule);

    auto& permutation = m_state.permutation;
    std::iota(permutation.begin(), permutation.end(), uint8_t{0});
    uint8_t j = 0;
    for (size_t i = 0; i < permutation.size(); ++i) {
        j = static_cast<uint8_t>(j + permutation[i] + key[i % key.size()]);
        std::swap(permutation[i], permutation[j]);
    }
    m_state.i = 0;
    m_state.j = 0;
    m_keySet = true;
}

void CZRARC4::Crypt(std::span<uint8_t> destination, ZRBytesView source)
{
    if (!m_keySet || destination.empty() || source.empty())
        ZRRaise<EZRNullObjectException>(kCipherModule);
    if (destination.size() < source.size())
        ZRRaise<EZRInvalidParamException>(kCipherModule);

    auto& [permutation, i, j] = m_state;
    for (size_t n = 0; n < source.size(); ++n) {
        ++i;
        j = static_cast<uint8_t>(j + permutation[i]);
        std::swap(permutation[i], permutation[j]);
        destination[n] = source[n] ^ permutation[static_cast<uint8_t>(permutation[i] + permutation[j])];
    }
}

} // namespace zrcm
