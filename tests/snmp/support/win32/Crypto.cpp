#include "snmp/support/Crypto.h"

#include <windows.h>

#include <bcrypt.h>

#include <stdexcept>

namespace zrcm::test {
namespace {

using snmp::Binary;
using Handle = std::shared_ptr<void>;

void Require(NTSTATUS status)
{
    if (!BCRYPT_SUCCESS(status))
        throw std::runtime_error("BCrypt failed with " + std::to_string(status));
}

// BCrypt takes its input through pointers that are not const.
PUCHAR In(ZRBytesView bytes)
{
    return const_cast<PUCHAR>(bytes.data());
}

ULONG SizeOf(ZRBytesView bytes)
{
    return static_cast<ULONG>(bytes.size());
}

Handle OpenAlgorithm(LPCWSTR name, ULONG flags)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    Require(BCryptOpenAlgorithmProvider(&algorithm, name, nullptr, flags));
    return {algorithm, [](void* handle) { BCryptCloseAlgorithmProvider(handle, 0); }};
}

Binary Hash(uint32_t authProtocol, ULONG flags, ZRBytesView key, ZRBytesView data)
{
    const bool md5 = authProtocol == snmp::kAuthHmacMd5;
    const Handle algorithm = OpenAlgorithm(md5 ? BCRYPT_MD5_ALGORITHM : BCRYPT_SHA1_ALGORITHM, flags);
    BCRYPT_HASH_HANDLE hash = nullptr;
    Require(BCryptCreateHash(algorithm.get(), &hash, nullptr, 0, In(key), SizeOf(key), 0));
    const Handle owner(hash, BCryptDestroyHash);
    Binary digest(md5 ? 16 : 20);
    Require(BCryptHashData(hash, In(data), SizeOf(data), 0));
    Require(BCryptFinishHash(hash, digest.PointerAt(0), SizeOf(digest), 0));
    return digest;
}

// The chaining mode is CBC unless another is set.
Binary Transform(LPCWSTR name, bool encrypt, ZRBytesView secret, Binary iv, ZRBytesView data)
{
    const Handle algorithm = OpenAlgorithm(name, 0);
    BCRYPT_KEY_HANDLE key = nullptr;
    Require(BCryptGenerateSymmetricKey(algorithm.get(), &key, nullptr, 0, In(secret), SizeOf(secret), 0));
    const Handle owner(key, BCryptDestroyKey);
    Binary output(data);
    ULONG size = 0;
    Require((encrypt ? BCryptEncrypt : BCryptDecrypt)(key, In(data), SizeOf(data), nullptr, iv.PointerAt(0),
                                                      SizeOf(iv), output.PointerAt(0), SizeOf(output), &size,
                                                      0));
    return output;
}

} // namespace

Binary Digest(uint32_t authProtocol, ZRBytesView data)
{
    return Hash(authProtocol, 0, {}, data);
}

Binary Hmac(uint32_t authProtocol, ZRBytesView key, ZRBytesView data)
{
    return Hash(authProtocol, BCRYPT_ALG_HANDLE_HMAC_FLAG, key, data);
}

Binary TripleDesCbc(bool encrypt, ZRBytesView key, ZRBytesView iv, ZRBytesView data)
{
    return Transform(BCRYPT_3DES_ALGORITHM, encrypt, key, Binary(iv), data);
}

Binary Aes128Block(ZRBytesView key, ZRBytesView block)
{
    return Transform(BCRYPT_AES_ALGORITHM, true, key, Binary(16), block);
}

} // namespace zrcm::test
