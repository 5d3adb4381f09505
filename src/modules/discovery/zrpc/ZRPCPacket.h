#pragma once

#include "foundation/bytes/ZRByteArray.h"
#include "modules/discovery/zrpc/ZRPCTypes.h"

#include <optional>

namespace zrcm {

class CZRPC;
class CZRPCFunction;
class CZRPCPacketFormat;

enum class ZRPCEncryptKind { None = 0, WordScramble = 1, ARC4 = 2 };

// One ZRPC datagram, request or reply. Its numbers are big-endian:
//
//     "KALVO" | packet type | device type | device number | function (2) | result (2) | data length (2) |
//     data
//
// Ask `HasHeader` of a received one first: the other header operations raise `EZRInvalidParamException` for
// what is not there.
class CZRPCPacket final : public CZRByteArray
{
public:
    static constexpr int32_t kCapacity = 512;
    static constexpr int32_t kHeaderSize = 14;
    static constexpr int32_t kMaxDataSize = kCapacity - kHeaderSize;
    // A reply's packet type is the request's letter in lower case.
    static constexpr int32_t kReplyTypeOffset = 0x20;

    CZRPCPacket() { Allocate(kCapacity); }

    // Starts a request. The data follows, and then `SetDataLength`.
    void MakeHeader(const CZRPC& zrpc, const CZRPCFunction& function);
    void SetDataLength();

    // A range of the data; a negative size means up to its end.
    ZRBytesView GetData(int32_t offset, int32_t size = -1) const;
    uint16_t GetDataLength() const;
    // No reason to refuse a reply: the field counts the data before scrambling, which pads an odd length.
    bool IsDataLengthMismatch() const { return GetDataLength() + kHeaderSize != GetLength(); }

    bool HasHeader() const { return GetLength() >= kHeaderSize; }
    bool CheckMagic() const;
    bool IsReplyTo(uint8_t requestType) const { return GetPacketType() - kReplyTypeOffset == requestType; }
    bool IsSameFunction(ZRPCCode function) const { return GetFunction() == function; }

    uint8_t GetPacketType() const;
    uint8_t GetDeviceType() const;
    uint8_t GetDeviceNumber() const;
    ZRPCCode GetFunction() const;
    // Without a header, both give the error 0xF000.
    ZRPCCode GetResultBytes() const;
    uint16_t GetResult() const;

    // The ciphers, which work on the data in place and leave the header alone. See ZRPCPacketCipher.cpp.
    // Deciphering raises `EZRInvalidParamException` where the target names a cipher that is not known here.
    ZRPCEncryptKind GetEncryptKind(const CZRPC& zrpc, const CZRPCPacketFormat& format) const;
    void Encrypt(const CZRPC& zrpc, const CZRPCPacketFormat& format) { Crypt(zrpc, format, true); }
    void Decrypt(const CZRPC& zrpc, const CZRPCPacketFormat& format) { Crypt(zrpc, format, false); }

private:
    std::optional<ZRPCEncryptKind> ChooseCipher(const CZRPC& zrpc, const CZRPCPacketFormat& format) const;
    void Crypt(const CZRPC& zrpc, const CZRPCPacketFormat& format, bool encipher);
    void ScrambleWords(const CZRPC& zrpc, bool encipher);
    void CryptARC4(const CZRPC& zrpc);
    static uint16_t Rotate16(uint16_t value, int32_t count, bool left);
};

} // namespace zrcm
