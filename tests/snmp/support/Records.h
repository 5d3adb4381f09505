#pragma once

#include "snmp/records/MibObjCollection.h"
#include "snmp/records/Snmpv3User.h"

#include <string>
#include <vector>

// Short ways to write the values of the SNMP library, and to compare them as text.
namespace zrcm::test {

using Texts = std::vector<std::string>;

// Pairs of digits, with or without blanks between them.
snmp::Binary FromHex(std::string_view text);
// Upper case and without blanks.
std::string ToHex(ZRBytesView bytes);

snmp::Asn1 Text(std::string_view text);
snmp::CTarnMibObjCollection Ask(const Texts& names);
std::unique_ptr<snmp::CTarnSnmpUser> CommunityUser(uint32_t version, std::string_view community = "public");
snmp::CSnmpv3UsmUser UsmUser(std::string_view name, uint32_t authProtocol = snmp::kAuthNone,
                             uint32_t privProtocol = snmp::kPrivNone,
                             std::string_view password = "maplesyrup");

Texts NamesOf(const snmp::CTarnMibObjCollection& record);
// Numbers in decimal, strings as they are, OIDs and addresses dotted.
Texts ValuesOf(const snmp::CTarnMibObjCollection& record);
std::vector<int32_t> StatusesOf(const snmp::CTarnMibObjCollection& record);

} // namespace zrcm::test
