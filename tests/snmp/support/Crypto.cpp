/*
 * Connects the digest, HMAC and cipher callbacks of a manager to the primitives that the platform
 * supplies. A callback receives an untyped record, which Adapt casts to its parameter type before
 * calling the matching function. A digest runs through open, init, update, final and close; its
 * input is only collected on the way and hashed at the end. Ciphers take one step, with AES
 * feedback mode built here from single blocks.
 */
#include "snmp/support/Crypto.h"

#include <algorithm>

namespace zrcm::test {
namespace {

using namespace snmp;

constexpr int32_t kDesBlock = 8;
constexpr int32_t kAesBlock = 16;

Binary AesCfb(bool encrypt, const Binary& key, Binary feedback, const Binary& input)
{
    Binary output;
    for (int32_t start = 0; start < input.GetSize(); start += kAesBlock) {
        const Binary stream = Aes128Block(key, feedback);
        // The last block may be short: 20 bytes of input use 16 bytes of the first stream and 4 of
        // the second, so the output is as long as the input.
        for (int32_t i = 0; i < std::min(kAesBlock, input.GetSize() - start); ++i)
            output.AppendByte(input.GetAt(start + i) ^ stream.GetAt(i));
        // The next block depends on the ciphertext, which is the output when encrypting and the
        // input when decrypting. This is also why both directions use the block cipher forwards.
        feedback = (encrypt ? output : input).Mid(start, kAesBlock);
    }
    return output;
}

template <bool Encrypt>
int32_t Cipher(TarnCipherParam& param)
{
    const Binary key(param.key);
    Binary input(param.input);
    if (param.privProtocol == kPrivAes128)
        return param.output.Assign(AesCfb(Encrypt, key.Left(kAesBlock), Binary(param.iv), input));
    // CBC needs whole blocks, so 13 bytes grow to 16 while 16 stay 16. AES has returned by now, as
    // its feedback mode takes any length.
    input.Resize((input.GetSize() + kDesBlock - 1) / kDesBlock * kDesBlock);
    return param.output.Assign(TripleDesCbc(Encrypt, key.Left(kDesBlock) * 3, param.iv, input));
}

int32_t Authenticate(TarnHmacParam& param)
{
    return param.digest.Assign(Hmac(param.authProtocol, param.key, param.data));
}

// A digest's handle is the buffer that collects its input.
int32_t OpenDigest(TarnDigestOpenParam& param)
{
    *param.handle = new std::string;
    return 0;
}

int32_t CloseDigest(TarnDigestOpenParam& param)
{
    // The handle must come from OpenDigest and be closed once, because it owns the string.
    delete static_cast<std::string*>(*param.handle);
    return 0;
}

int32_t InitDigest(TarnDigestInitParam& param)
{
    // Emptying the buffer lets one open handle serve several digests in turn.
    static_cast<std::string*>(param.handle)->clear();
    return 0;
}

int32_t UpdateDigest(TarnDigestUpdateParam& param)
{
    static_cast<std::string*>(param.handle)->append(ZRAsText({param.data, param.length}));
    return 0;
}

int32_t FinishDigest(TarnDigestFinalParam& param)
{
    const Binary digest = Digest(param.authProtocol, ZRAsBytes(*static_cast<std::string*>(param.handle)));
    // The whole digest is copied, so the caller's buffer needs 16 bytes for MD5 and 20 for SHA-1.
    std::ranges::copy(ZRBytesView(digest), param.digest);
    return 0;
}

// The target is a template argument, so each use yields a plain function pointer that fits the
// callback table. The context is ignored, hence the null pointers at registration.
template <class Param, int32_t (*Function)(Param&)>
int32_t Adapt(void*, void* pRecord)
{
    return Function(*static_cast<Param*>(pRecord));
}

} // namespace

void RegisterCrypto(CTarnSnmpManager& manager)
{
    manager.RegistCallbackFunc(kCallbackHmac, Adapt<TarnHmacParam, Authenticate>, nullptr);
    manager.RegistCallbackFunc(kCallbackEncrypt, Adapt<TarnCipherParam, Cipher<true>>, nullptr);
    manager.RegistCallbackFunc(kCallbackDecrypt, Adapt<TarnCipherParam, Cipher<false>>, nullptr);
    manager.RegistCallbackFunc(kCallbackDigestOpen, Adapt<TarnDigestOpenParam, OpenDigest>, nullptr);
    manager.RegistCallbackFunc(kCallbackDigestClose, Adapt<TarnDigestOpenParam, CloseDigest>, nullptr);
    manager.RegistCallbackFunc(kCallbackDigestInit, Adapt<TarnDigestInitParam, InitDigest>, nullptr);
    manager.RegistCallbackFunc(kCallbackDigestUpdate, Adapt<TarnDigestUpdateParam, UpdateDigest>, nullptr);
    manager.RegistCallbackFunc(kCallbackDigestFinal, Adapt<TarnDigestFinalParam, FinishDigest>, nullptr);
}

} // namespace zrcm::test
