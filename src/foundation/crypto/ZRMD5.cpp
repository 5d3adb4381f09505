#include "foundation/crypto/ZRMD5.h"

#include "foundation/bytes/ZRByteOrder.h"
#include "foundation/crypto/ZRWipe.h"

#include <algorithm>
#include <bit>

namespace zrcm {
namespace {

constexpr size_t kBlockSize = 64;
constexpr size_t kLengthSize = 8;
constexpr size_t kStepsPerRound = 16;
constexpr uint8_t kFirstPadByte = 0x80;

using State = std::array<uint32_t, 4>;

constexpr State kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// The integer part of 2^32 * |sin(step + 1)|.
constexpr std::array<uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Each round mixes three words its own way, and visits the block's words with its own stride.
struct Round
{
    uint32_t (*mix)(uint32_t, uint32_t, uint32_t);
    size_t firstWord;
    size_t stride;
    std::array<int, 4> rotations;
};

constexpr std::array<Round, 4> kRounds = {{
    {[](uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }, 0, 7, {6, 10, 15, 21}},
}};

void DigestBlock(State& state, ZRBytesView block)
{
    auto [a, b, c, d] = state;
    for (size_t step = 0; step < kSines.size(); ++step) {
        const Round& round = kRounds[step / kStepsPerRound];
        const size_t index = (round.firstWord + step * round.stride) % kStepsPerRound;
        const uint32_t word = CZRByteOrder::ReadU32(ZRByteOrder::Little, &block[index * sizeof(uint32_t)]);
        const uint32_t sum = a + round.mix(b, c, d) + word + kSines[step];
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, round.rotations[step % round.rotations.size()]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

// Digests the whole blocks and returns the rest.
ZRBytesView DigestBlocks(State& state, ZRBytesView data)
{
    for (; data.size() >= kBlockSize; data = data.subspan(kBlockSize))
        DigestBlock(state, data.first(kBlockSize));
    return data;
}

} // namespace

CZRMD5::~CZRMD5()
{
    ZRWipe(m_digest);
}

bool CZRMD5::Compute(ZRBytesView data)
{
    State state = kInitialState;
    const ZRBytesView rest = DigestBlocks(state, data);

    std::array<uint8_t, 2 * kBlockSize> padded{};
    std::ranges::copy(rest, padded.begin());
    padded[rest.size()] = kFirstPadByte;
    const bool fitsOneBlock = rest.size() + 1 + kLengthSize <= kBlockSize;
    const auto tail = std::span(padded).first(fitsOneBlock ? kBlockSize : padded.size());
    CZRByteOrder::WriteU64(uint64_t{data.size()} * 8, ZRByteOrder::Little, tail.last(kLengthSize).data());
    DigestBlocks(state, tail);

    for (size_t i = 0; i < state.size(); ++i)
        CZRByteOrder::WriteU32(state[i], ZRByteOrder::Little, &m_digest[i * sizeof(uint32_t)]);
    ZRWipe(padded);
    ZRWipe(state);
    return true;
}

} // namespace zrcm
