/*
 * Computes digests, HMACs and block ciphers with OpenSSL. The two ciphers share Transform, which
 * expects whole blocks and returns as many bytes as it was given. A failed OpenSSL call that is
 * passed to Require ends in an exception, so a caller does not get a half-made result.
 */
#include "snmp/support/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace zrcm::test {
namespace {

using snmp::Binary;

void Require(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error("OpenSSL failed");
}

const EVP_MD* FindDigest(uint32_t authProtocol)
{
    // A protocol other than MD5 is treated as SHA-1, so the digest has 16 or 20 bytes.
    return authProtocol == snmp::kAuthHmacMd5 ? EVP_md5() : EVP_sha1();
}

Binary Transform(const EVP_CIPHER* pCipher, bool encrypt, ZRBytesView key, ZRBytesView iv, ZRBytesView data)
{
    // The smart pointer frees the context even when Require throws.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // The copy serves to give the output its size; the update then overwrites it.
    Binary output(data);
    int size = 0;
    Require(EVP_CipherInit(context.get(), pCipher, key.data(), iv.data(), encrypt) == 1);
    // With padding on, decryption would hold back the last block until a final call, which is not
    // made here. The switch must follow the initialisation, because that resets the context.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    Require(EVP_CipherUpdate(context.get(), output.PointerAt(0), &size, data.data(), output.GetSize()) == 1);
    return output;
}

} // namespace

Binary Digest(uint32_t authProtocol, ZRBytesView data)
{
    Binary digest(EVP_MD_get_size(FindDigest(authProtocol)));
    Require(EVP_Digest(data.data(), data.size(), digest.PointerAt(0), nullptr, FindDigest(authProtocol),
                       nullptr) == 1);
    return digest;
}

Binary Hmac(uint32_t authProtocol, ZRBytesView key, ZRBytesView data)
{
    Binary digest(EVP_MD_get_size(FindDigest(authProtocol)));
    Require(HMAC(FindDigest(authProtocol), key.data(), static_cast<int>(key.size()), data.data(), data.size(),
                 digest.PointerAt(0), nullptr) != nullptr);
    return digest;
}

Binary TripleDesCbc(bool encrypt, ZRBytesView key, ZRBytesView iv, ZRBytesView data)
{
    return Transform(EVP_des_ede3_cbc(), encrypt, key, iv, data);
}

Binary Aes128Block(ZRBytesView key, ZRBytesView block)
{
    // ECB on a single block is the bare block cipher and uses no initialisation vector, hence the
    // empty view.
    return Transform(EVP_aes_128_ecb(), true, key, {}, block);
}

} // namespace zrcm::test
