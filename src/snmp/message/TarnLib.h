#pragma once

#include "snmp/ber/BerReader.h"
#include "snmp/records/TarnMibObj.h"

#include <array>

namespace zrcm::snmp {

class CTarnSnmpManager;
class CUserCollection;
struct TrapInfo;

using Salt = std::array<uint8_t, 8>;

// The steps of the message classes that need a manager's callbacks, log and counters but no state of their
// own.
class CTarnLib
{
public:
    explicit CTarnLib(CTarnSnmpManager& manager) : m_manager(manager) {}

    // Password to localized key (RFC 3414, A.2). The key always has 20 octets, of which MD5 leaves the last
    // four zero, and is written only on success.
    Result createLocalKey(uint32_t authProtocol, ZRBytesView password, ZRBytesView engineId,
                          CTarnOctetString& key);
    Result GenerateHMAC(uint32_t authProtocol, ZRBytesView data, const CTarnOctetString& key,
                        CTarnOctetString& digest);

    // The two numbers, big-endian.
    static Salt createSalt(uint32_t high, uint32_t low);
    // For DES the pre-IV mixed with the salt; for AES the salt twice, of which the caller replaces the first
    // by the engine's boots and time. Empty for any other protocol.
    static Binary createIV(uint32_t privProtocol, std::span<const uint8_t, 8> preIv, const Salt& salt);
    // The 56 bits of a DES key without its parity bits, for ciphers that want it so.
    static std::array<uint8_t, 7> packDesKey(std::span<const uint8_t, 8> key);
    // Appends the value if it is an INTEGER, OCTET STRING, OBJECT IDENTIFIER or TimeTicks.
    static void appendValue(const CTarnMibObj& varBind, Asn1& parent);

    // Describe a notification and check its community against the accepted users, if there are any.
    Result tarnExpandV1TrapPDU(const BerElement& message, const CUserCollection* pAccepted, TrapInfo& info);
    Result tarnExpandV2TrapPDU(const BerElement& message, const CUserCollection* pAccepted, TrapInfo& info);

private:
    CTarnSnmpManager& m_manager;
};

} // namespace zrcm::snmp
