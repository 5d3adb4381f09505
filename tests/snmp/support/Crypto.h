#pragma once

#include "snmp/ber/Binary.h"
#include "snmp/manager/TarnSnmpManager.h"

// The cryptography that a user of the SNMP library would bring: OpenSSL's, and on Windows the system's.
namespace zrcm::test {

// Registers callbacks 2 to 9.
void RegisterCrypto(snmp::CTarnSnmpManager& manager);

snmp::Binary Digest(uint32_t authProtocol, ZRBytesView data);
snmp::Binary Hmac(uint32_t authProtocol, ZRBytesView key, ZRBytesView data);

// Both take whole blocks. Triple DES with three equal keys is DES, which by itself is no longer offered.
snmp::Binary TripleDesCbc(bool encrypt, ZRBytesView key, ZRBytesView iv, ZRBytesView data);
snmp::Binary Aes128Block(ZRBytesView key, ZRBytesView block);

} // namespace zrcm::test
