#include "snmp/message/CommunityOperation.h"

#include "snmp/manager/Log.h"
#include "snmp/message/Pdu.h"
#include "snmp/message/TarnLib.h"

namespace zrcm::snmp {
namespace {

Result AcceptResponse(CTarnSnmpManager& manager, const CLog& log, const ReceivedPdu& pdu,
                      CTarnMibObjCollection& record, EntryRun& run)
{
    CountReceivedPdu(manager, pdu.tag);
    if (pdu.tag != kPduResponse)
        return log.Fail(kWrongPduType);
    const std::optional<EntryRun> pending = record.FindPendingRequest(pdu.requestId);
    if (!pending)
        return log.Fail(kWrongRequestId);
    run = *pending;
    return StoreResponse(manager, pdu, record, run);
}

// Should no proper answer follow, this tells the caller that the agent was not silent.
void MarkRefused(CTarnMibObjCollection& record)
{
    for (int32_t i = 0; i < record.GetMibObjCount(); ++i) {
        if (!record.IsAnswered(i)) {
            record[i].SetErrorStatus(kStatusIllegalMessage);
            record[i].SetErrorIndex(i, false);
        }
    }
}

} // namespace

Asn1 MakeCommunityMessage(const CCommunityUser& user, const Asn1& pdu)
{
    return Asn1::Sequence(Asn1(static_cast<int32_t>(user.GetVersion())),
                          Asn1::OctetString(ZRAsBytes(user.GetCommunity().ToString())), pdu);
}

Result tarnExpandV1Pdu(CTarnSnmpManager& manager, const BerElement& message, CTarnMibObjCollection& record,
                       const CTarnSnmpUser& user, EntryRun& run)
{
    const CLog log(manager, kLibFile, "tarnExpandV1Pdu");
    const auto [version, community, pdu] = message.Split<3>();
    const CCommunityUser* pUser = CCommunityUser::From(user);
    if (!pUser || version.ToUInt32() != user.GetVersion())
        return log.Fail(kWrongVersion);

    const Result result = pUser->GetCommunity().Equals(community.contents)
                              ? AcceptResponse(manager, log, ReceivedPdu(pdu), record, run)
                              : log.Fail(kWrongCommunity);
    if (result == kIllegalMessage)
        MarkRefused(record);
    return result;
}

Result CCommunityOperation::ExpandResponse(CTarnMibObjCollection& record, const BerElement& message,
                                           EntryRun& run)
{
    return record.IsSent() ? tarnExpandV1Pdu(GetManager(), message, record, *record.GetUser(), run)
                           : kBadParameter;
}

Result CCommunityOperation::Wrap(const Asn1& pdu, const OutgoingRequest& request, Asn1& output)
{
    const CCommunityUser* pUser = CCommunityUser::From(request.user);
    if (!pUser)
        return kBadParameter;
    output.AppendElement(MakeCommunityMessage(*pUser, pdu));
    return kOk;
}

Result CSnmpV1Operation::GetBulk(const OutgoingRequest& request, int32_t, int32_t, Asn1& output)
{
    return GetNext(request, output);
}

Result CSnmpV1Operation::TrapRecv(const BerElement& message, const CUserCollection* pAccepted, TrapInfo& info)
{
    return CTarnLib(GetManager()).tarnExpandV1TrapPDU(message, pAccepted, info);
}

Result CSnmpV2Operation::TrapRecv(const BerElement& message, const CUserCollection* pAccepted, TrapInfo& info)
{
    CTarnLib lib(GetManager());
    return ReceivedPdu::Inside(message).tag == kPduTrapV1 ? lib.tarnExpandV1TrapPDU(message, pAccepted, info)
                                                          : lib.tarnExpandV2TrapPDU(message, pAccepted, info);
}

} // namespace zrcm::snmp
