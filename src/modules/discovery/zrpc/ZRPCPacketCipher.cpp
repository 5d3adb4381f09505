// The two ciphers of ZRPC. Neither keeps a secret from anyone who listens; they are what devices speak.

#include "modules/discovery/zrpc/ZRPCPacket.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/crypto/ZRARC4.h"
#include "foundation/error/ZROperation.h"
#include "modules/discovery/zrpc/ZRPC.h"
#include "modules/discovery/zrpc/ZRPCPacketFormat.h"

#include <bit>

namespace zrcm {
namespace {

// A device asks for ARC4 by taking one of these numbers.
constexpr uint8_t kFirstARC4Device = 0x80;
constexpr uint8_t kLastARC4Device = 0xFE;

// The mode and the type of the one cipher that a device chooses through its identity.
constexpr uint8_t kScrambling = 1;

// ARC4 leaves this many bytes at the end of the data in the clear, and so all of shorter data.
constexpr int32_t kARC4ClearTail = 14;

// How far the words are rotated, by the low bits of the key.
constexpr std::array<int32_t, 8> kRotations = {3, 11, 6, 14, 1, 9, 5, 12};

} // namespace

ZRPCEncryptKind CZRPCPacket::GetEncryptKind(const CZRPC& zrpc, const CZRPCPacketFormat& format) const
{
    return ChooseCipher(zrpc, format).value_or(ZRPCEncryptKind::None);
}

// The target's mode says whether the device enciphers, its type with what. The identity function is exempt,
// because its reply is what tells the mode and the type.
std::optional<ZRPCEncryptKind> CZRPCPacket::ChooseCipher(const CZRPC& zrpc,
                                                         const CZRPCPacketFormat& format) const
{
    if (GetLength() <= kHeaderSize)
        return ZRPCEncryptKind::None;
    if (zrpc.GetDeviceNumber() >= kFirstARC4Device && zrpc.GetDeviceNumber() <= kLastARC4Device)
        return ZRPCEncryptKind::ARC4;
    if (format.IsForceEncrypts())
        return zrpc.GetEncryptionType() != 0 ? ZRPCEncryptKind::WordScramble : ZRPCEncryptKind::None;

    const bool identity = GetDeviceType() == 0 && IsSameFunction({0, 0});
    if (identity || zrpc.GetEncryptionMode() == 0 || zrpc.GetEncryptionType() == 0)
        return ZRPCEncryptKind::None;
    if (zrpc.GetEncryptionMode() == kScrambling && zrpc.GetEncryptionType() == kScrambling)
        return ZRPCEncryptKind::WordScramble;
    return std::nullopt;
}

// A request to a device whose cipher is not known here goes out plain, for the device to refuse or answer as
// it will. Its reply, enciphered with that cipher, cannot be read.
void CZRPCPacket::Crypt(const CZRPC& zrpc, const CZRPCPacketFormat& format, bool encipher)
{
    const std::optional<ZRPCEncryptKind> kind = ChooseCipher(zrpc, format);
    if (!kind && !encipher)
        ZRRaise<EZRInvalidParamException>(kZRPCModule);
    switch (kind.value_or(ZRPCEncryptKind::None)) {
    case ZRPCEncryptKind::None: break;
    case ZRPCEncryptKind::WordScramble: ScrambleWords(zrpc, encipher); break;
    case ZRPCEncryptKind::ARC4: CryptARC4(zrpc); break;
    }
}

// The key is the end of the hardware address. Data of odd length grows by a byte.
void CZRPCPacket::ScrambleWords(const CZRPC& zrpc, bool encipher)
{
    const uint16_t key = CZRByteReader(zrpc.GetMACAddress().GetBytes().last(sizeof key)).ReadU16();
    const int32_t count = kRotations[key % kRotations.size()];
    if (GetData(0).size() % sizeof key != 0)
        Append(std::array<uint8_t, 1>{0});

    CZRByteWriter output;
    for (CZRByteReader input(GetData(0)); !input.AtEnd();) {
        const uint16_t word = input.ReadU16();
        output.WriteU16(encipher ? Rotate16(word ^ key, count, true) : Rotate16(word, count, false) ^ key);
    }
    Write(kHeaderSize, output.GetBytes());
}

// Each datagram starts the key stream afresh.
void CZRPCPacket::CryptARC4(const CZRPC& zrpc)
{
    const int32_t count = GetLength() - kHeaderSize - kARC4ClearTail;
    if (count <= 0)
        return;
    const std::span<uint8_t> covered = Storage().subspan(kHeaderSize, static_cast<size_t>(count));
    CZRARC4 cipher;
    cipher.SetKey(zrpc.GetEncryptionKey());
    cipher.Crypt(covered, covered);
}

uint16_t CZRPCPacket::Rotate16(uint16_t value, int32_t count, bool left)
{
    return left ? std::rotl(value, count) : std::rotr(value, count);
}

} // namespace zrcm
