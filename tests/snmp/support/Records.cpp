/*
 * Builds library values from short literals and turns records back into plain lists of text or
 * numbers that a test can compare. The builders fill in the settings a test seldom cares about.
 * The three list functions share Collect, which walks a record in index order, so position i in a
 * list belongs to varbind i.
 */
#include "snmp/support/Records.h"

namespace zrcm::test {
namespace {

using namespace snmp;

std::string Describe(const Asn1& value)
{
    switch (value.GetType()) {
    // Integers are read as signed, so -1 prints as "-1". The types left to the default are read as
    // unsigned 64-bit numbers, wide enough for Counter64.
    case kTypeInteger: return std::to_string(value.ToInt32());
    case kTypeOctetString:
    case kTypeOpaque: return value.ContentsAsString();
    case kTypeNull: return "NULL";
    case kTypeOid: return value.OidToText();
    case kTypeIpAddress: return value.IpAddressToText();
    default: return std::to_string(value.ToUInt64());
    }
}

template <class Field>
auto Collect(const CTarnMibObjCollection& record, Field field)
{
    // The element type is what the field function returns for a varbind. The call inside decltype
    // is never run.
    std::vector<decltype(field(CTarnMibObj()))> fields;
    for (int32_t i = 0; i < record.GetMibObjCount(); ++i)
        fields.push_back(field(record[i]));
    return fields;
}

} // namespace

Binary FromHex(std::string_view text)
{
    std::string digits(text);
    // With the blanks gone first, "00 63" is cut into 00 and 63. A lone last digit becomes a byte
    // of its own: "123" gives 12 03.
    std::erase(digits, ' ');
    Binary bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes.AppendByte(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(ZRBytesView bytes)
{
    return Binary(bytes).ToHexText(0, 0, "");
}

Asn1 Text(std::string_view text)
{
    return Asn1::OctetString(ZRAsBytes(text));
}

CTarnMibObjCollection Ask(const Texts& names)
{
    CTarnMibObjCollection record;
    // Equal names are not merged, so a test can ask for the same OID twice.
    for (const std::string& name : names)
        record.Append(CTarnMibObj(CTarnOid(name)));
    return record;
}

std::unique_ptr<CTarnSnmpUser> CommunityUser(uint32_t version, std::string_view community)
{
    // Any version other than kVersion1 yields a version 2 user.
    std::unique_ptr<CCommunityUser> user = std::make_unique<CSnmpv2User>();
    if (version == kVersion1)
        user = std::make_unique<CSnmpv1User>();
    user->SetCommunity(community);
    return user;
}

CSnmpv3UsmUser UsmUser(std::string_view name, uint32_t authProtocol, uint32_t privProtocol,
                       std::string_view password)
{
    CSnmpv3UsmUser user;
    // The level stays kLevelAuthPriv and the privacy password is fixed, even when the protocols
    // default to none. A caller varies just the name, the protocols and the authentication
    // password.
    user.SetParameters(ZRAsBytes(name), authProtocol, ZRAsBytes(password), privProtocol,
                       ZRAsBytes("privacy phrase"), kSecurityModelUsm, kLevelAuthPriv, true, std::nullopt);
    return user;
}

Texts NamesOf(const CTarnMibObjCollection& record)
{
    return Collect(record, [](const CTarnMibObj& varBind) { return varBind.GetOid().GetString(); });
}

Texts ValuesOf(const CTarnMibObjCollection& record)
{
    return Collect(record, [](const CTarnMibObj& varBind) { return Describe(varBind.GetValue()); });
}

std::vector<int32_t> StatusesOf(const CTarnMibObjCollection& record)
{
    return Collect(record, [](const CTarnMibObj& varBind) { return varBind.GetErrorStatus(); });
}

} // namespace zrcm::test
