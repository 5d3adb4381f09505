#include "snmp/message/TarnLib.h"

#include "snmp/manager/Log.h"
#include "snmp/manager/TarnSnmpManager.h"
#include "snmp/message/UsmFaults.h"
#include "snmp/message/UsmMessage.h"

#include <algorithm>

namespace zrcm::snmp {
namespace {

constexpr size_t kMd5Size = 16;
constexpr size_t kShaSize = 20;
constexpr size_t kPasswordStreamSize = 1048576;
constexpr size_t kPasswordBlockSize = 64;

constexpr std::array kDigestCallbacks{kCallbackDigestOpen, kCallbackDigestClose, kCallbackDigestInit,
                                      kCallbackDigestUpdate, kCallbackDigestFinal};

// Opening and the first digest tell the failures of a callback apart.
const Fault& Classify(int32_t answer, const Fault& noResource)
{
    if (answer == kCallbackBadParameter)
        return kBadValue;
    return answer == kCallbackNoResource ? noResource : kProgrammingError;
}

// A digest of the manager's user, closed on every way out once it has been opened.
class CDigest
{
public:
    CDigest(CTarnSnmpManager& manager, uint32_t protocol) : m_manager(manager), m_protocol(protocol) {}
    CDigest(const CDigest&) = delete;
    CDigest& operator=(const CDigest&) = delete;

    ~CDigest()
    {
        if (m_open)
            Call(kCallbackDigestClose, TarnDigestOpenParam{m_protocol, &m_handle});
    }

    int32_t Open()
    {
        const int32_t answer = Call(kCallbackDigestOpen, TarnDigestOpenParam{m_protocol, &m_handle});
        m_open = answer == 0;
        return answer;
    }

    int32_t Init() { return Call(kCallbackDigestInit, TarnDigestInitParam{m_protocol, m_handle}); }

    int32_t Update(ZRBytesView bytes)
    {
        const auto length = static_cast<uint32_t>(bytes.size());
        return Call(kCallbackDigestUpdate, TarnDigestUpdateParam{m_protocol, m_handle, bytes.data(), length});
    }

    int32_t Final(CTarnOctetString& digest)
    {
        return Call(kCallbackDigestFinal, TarnDigestFinalParam{m_protocol, digest.GetData(), m_handle});
    }

private:
    template <class Record>
    int32_t Call(int32_t callback, Record record)
    {
        return m_manager.Call(callback, &record);
    }

    CTarnSnmpManager& m_manager;
    uint32_t m_protocol;
    void* m_handle = nullptr;
    bool m_open = false;
};

Result DigestPassword(const CLog& log, CDigest& digest, ZRBytesView password, CTarnOctetString& key)
{
    if (const int32_t answer = digest.Init(); answer != 0)
        return log.Fail(Classify(answer, kDigestInitFault));

    // Every block of the endless repetition of the password lies somewhere in this short one.
    const Binary stream = Binary(password) * static_cast<int32_t>(kPasswordBlockSize / password.size() + 2);
    for (size_t done = 0; done < kPasswordStreamSize; done += kPasswordBlockSize) {
        const ZRBytesView block = ZRBytesView(stream).subspan(done % password.size(), kPasswordBlockSize);
        if (const int32_t answer = digest.Update(block); answer != 0)
            return log.Fail(Classify(answer, kDigestUpdateFault));
    }

    const int32_t answer = digest.Final(key);
    return answer == 0 ? kOk : log.Fail(Classify(answer, kDigestFinalFault));
}

Result Localize(const CLog& log, CDigest& digest, size_t digestSize, ZRBytesView engineId,
                CTarnOctetString& key)
{
    const ZRBytesView masterKey = ZRBytesView(key).first(digestSize);
    const Binary input = Binary(masterKey) + engineId + masterKey;
    if (digest.Init() != 0)
        return log.Fail(kDigestInitFault);
    if (digest.Update(input) != 0)
        return log.Fail(kSecondDigestUpdateFault);
    return digest.Final(key) == 0 ? kOk : log.Fail(kDigestFinalFault);
}

} // namespace

Result CTarnLib::createLocalKey(uint32_t authProtocol, ZRBytesView password, ZRBytesView engineId,
                                CTarnOctetString& key)
{
    const CLog log(m_manager, kLibFile, "createLocalKey");
    if (!std::ranges::all_of(kDigestCallbacks, [&](int32_t index) { return m_manager.HasCallback(index); }))
        return log.Fail(kNoCallback);
    if ((authProtocol != kAuthHmacMd5 && authProtocol != kAuthHmacSha) || password.empty())
        return log.Fail(kBadValue);

    CDigest digest(m_manager, authProtocol);
    if (const int32_t answer = digest.Open(); answer != 0)
        return log.Fail(Classify(answer, kNoDigestResource));

    CTarnOctetString derived(kShaSize);
    Result result = DigestPassword(log, digest, password, derived);
    if (result == kOk)
        result = Localize(log, digest, authProtocol == kAuthHmacMd5 ? kMd5Size : kShaSize, engineId, derived);
    if (result == kOk)
        key = std::move(derived);
    return result;
}

Result CTarnLib::GenerateHMAC(uint32_t authProtocol, ZRBytesView data, const CTarnOctetString& key,
                              CTarnOctetString& digest)
{
    const CLog log(m_manager, kLibFile, "GenerateHMAC");
    if (key.IsEmpty())
        return log.Fail(kBadValue);
    if (!m_manager.HasCallback(kCallbackHmac))
        return log.Fail(kNoCallback);

    TarnHmacParam record{authProtocol, key, CTarnOctetString(data)};
    if (m_manager.Call(kCallbackHmac, &record) != 0 || record.digest.GetLength() < kAuthParamsSize)
        return log.Fail(kHmacFault);
    digest = std::move(record.digest);
    return kOk;
}

Salt CTarnLib::createSalt(uint32_t high, uint32_t low)
{
    Salt salt{};
    CZRByteOrder::Write(uint64_t{high} << 32 | low, ZRByteOrder::Big, salt.data());
    return salt;
}

Binary CTarnLib::createIV(uint32_t privProtocol, std::span<const uint8_t, 8> preIv, const Salt& salt)
{
    if (privProtocol == kPrivAes128)
        return Binary(salt) * 2;
    Binary iv;
    if (privProtocol == kPrivDes || privProtocol == kPrivDesLike) {
        for (size_t i = 0; i < salt.size(); ++i)
            iv.AppendByte(preIv[i] ^ salt[i]);
    }
    return iv;
}

std::array<uint8_t, 7> CTarnLib::packDesKey(std::span<const uint8_t, 8> key)
{
    std::array<uint8_t, 7> packed{};
    for (size_t i = 0; i < packed.size(); ++i)
        packed[i] = static_cast<uint8_t>((key[i] & 0xFE) << i | key[i + 1] >> (7 - i));
    return packed;
}

void CTarnLib::appendValue(const CTarnMibObj& varBind, Asn1& parent)
{
    const uint32_t type = varBind.GetType();
    if (type == kTypeInteger || type == kTypeOctetString || type == kTypeOid || type == kTypeTimeTicks)
        parent.AppendElement(varBind.GetValue());
}

} // namespace zrcm::snmp
