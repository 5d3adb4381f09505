#include "snmp/message/TarnLib.h"

#include "snmp/manager/Log.h"
#include "snmp/message/Pdu.h"
#include "snmp/records/Collections.h"
#include "snmp/records/TrapInfo.h"

#include <algorithm>

namespace zrcm::snmp {
namespace {

using VarBinds = std::vector<CTarnMibObj>;

constexpr std::string_view kTrapCommunityOid = "1.3.6.1.6.3.18.1.2.1.4.0";
constexpr std::string_view kTrapEnterpriseOid = "1.3.6.1.6.3.1.1.4.3.0";
constexpr std::string_view kStandardTraps = "1.3.6.1.6.3.1.1.5";
constexpr uint32_t kEnterpriseSpecific = 6; // also the number of standard traps

// sysUpTime.0 and snmpTrapOID.0 lead the list.
constexpr size_t kLeadingVarBinds = 2;

constexpr Fault kNoTrapPdu{kInternalError, kWrongPduType.level, kWrongPduType.text, kWrongPduType.counter};
constexpr Fault kNoVarBinds = IllegalMessage("Illegal message. :varbind size 0");
constexpr Fault kUnknownV1Community = IllegalMessage(kWrongCommunity.text);
constexpr Fault kUnknownV2Community = IllegalMessage("Illegal message. :nowait community");

Result ReadVarBinds(const CLog& log, const ReceivedPdu& pdu, VarBinds& varBinds)
{
    const Result result = DecodeVarBinds(pdu.varBinds, varBinds);
    return varBinds.empty() ? log.Fail(kNoVarBinds) : result;
}

const CTarnMibObj* FindAfterLeading(const VarBinds& varBinds, std::string_view name)
{
    for (size_t i = kLeadingVarBinds; i < varBinds.size(); ++i) {
        if (varBinds[i].GetOid().GetString() == name)
            return &varBinds[i];
    }
    return nullptr;
}

// A proxy that forwards a notification names the original community in a varbind, which then counts instead.
bool IsAccepted(const CUserCollection* pAccepted, uint32_t version, ZRBytesView messageCommunity,
                const VarBinds& varBinds)
{
    if (!pAccepted)
        return true;
    CTarnOctetString community(messageCommunity);
    const CTarnMibObj* pOriginal = FindAfterLeading(varBinds, kTrapCommunityOid);
    if (pOriginal && pOriginal->GetOctetValue(community) == kOk)
        community = community.ToString();

    return pAccepted->FindIf([&](const CTarnSnmpUser& user) {
        const CCommunityUser* pUser = CCommunityUser::From(user);
        return pUser && pUser->GetVersion() == version && pUser->GetCommunity() == community;
    }) >= 0;
}

// RFC 3584, section 3.2.
void MapToVersion1(const VarBinds& varBinds, TrapInfo& info)
{
    varBinds[0].GetUnsignedValue(info.timeStamp);
    CTarnOid trap;
    varBinds[1].GetOidValue(trap);
    std::vector<uint32_t> arcs(trap.GetArcCount());
    trap.ToArcs(arcs);

    const uint32_t last = arcs.back();
    std::string parent;
    TarnOidToText(parent, std::span(arcs).first(arcs.size() - 1));
    if (parent == kStandardTraps && last >= 1 && last <= kEnterpriseSpecific) {
        info.genericTrap = last - 1;
        info.specificTrap = 0;
        info.enterprise.Assign(kStandardTraps);
        if (const CTarnMibObj* pEnterprise = FindAfterLeading(varBinds, kTrapEnterpriseOid))
            pEnterprise->GetOidValue(info.enterprise);
        return;
    }

    info.genericTrap = kEnterpriseSpecific;
    info.specificTrap = last;
    if (arcs.size() > 2)
        info.enterprise.Assign(parent.ends_with(".0") ? parent.substr(0, parent.rfind('.')) : parent);
}

} // namespace

Result CTarnLib::tarnExpandV1TrapPDU(const BerElement& message, const CUserCollection* pAccepted,
                                     TrapInfo& info)
{
    const CLog log(m_manager, kLibFile, "tarnExpandV1TrapPDU");
    const auto [version, community, element] = message.Split<3>();
    const ReceivedPdu pdu(element);
    info.version = version.ToUInt32();
    info.pduType = static_cast<uint8_t>(pdu.tag);
    CountReceivedPdu(m_manager, pdu.tag);
    if (pdu.tag != kPduTrapV1)
        return log.Fail(kNoTrapPdu);

    const auto [enterprise, address, genericTrap, specificTrap, timeStamp] = element.Split<5>();
    info.enterprise.Assign(enterprise.OidToText());
    info.agentAddr = CTarnOctetString(address.contents);
    info.genericTrap = genericTrap.ToUInt32();
    info.specificTrap = specificTrap.ToUInt32();
    info.timeStamp = timeStamp.ToUInt32();

    VarBinds varBinds;
    if (const Result result = ReadVarBinds(log, pdu, varBinds); result != kOk)
        return result;
    if (!IsAccepted(pAccepted, kVersion1, community.contents, varBinds))
        return log.Fail(kUnknownV1Community);
    info.state = TrapState::Complete;
    return kOk;
}

Result CTarnLib::tarnExpandV2TrapPDU(const BerElement& message, const CUserCollection* pAccepted,
                                     TrapInfo& info)
{
    const CLog log(m_manager, kLibFile, "tarnExpandV2TrapPDU");
    const auto [version, community, element] = message.Split<3>();
    const ReceivedPdu pdu(element);
    info.version = version.ToUInt32();
    info.pduType = static_cast<uint8_t>(pdu.tag);
    CountReceivedPdu(m_manager, pdu.tag);
    if (pdu.tag != kPduTrapV2 && pdu.tag != kPduInform)
        return log.Fail(kNoTrapPdu);
    if (pdu.errorStatus != kStatusNoError)
        return kIllegalMessage;

    VarBinds varBinds;
    if (const Result result = ReadVarBinds(log, pdu, varBinds); result != kOk)
        return result;
    if (varBinds.size() < kLeadingVarBinds)
        return kIllegalMessage;
    MapToVersion1(varBinds, info);
    if (!IsAccepted(pAccepted, kVersion2c, community.contents, varBinds))
        return log.Fail(kUnknownV2Community);
    info.state = TrapState::Complete;
    return kOk;
}

} // namespace zrcm::snmp
