#include "snmp/manager/TarnSnmpManager.h"

#include "snmp/manager/Log.h"
#include "snmp/message/CommunityOperation.h"
#include "snmp/message/Pdu.h"
#include "snmp/message/SnmpV3UsmOperation.h"
#include "snmp/message/WellFormed.h"

namespace zrcm::snmp {
namespace {

constexpr Fault kNoTrapStored{kNotATrap, kWrongPduType.level, kWrongPduType.text};
constexpr Fault kIncompleteTrap{kNotReady, LogLevel::Refusal, "TrapInfo is not complete."};

// Tries one datagram as a notification. Nothing that a datagram holds is a reason to stop listening.
struct TrapReader
{
    CTarnSnmpManager& manager;
    const CLog& log;
    uint32_t session;
    const CUserCollection* pAccepted;

    // The sender, or null for a datagram that is refused.
    std::unique_ptr<CTarnSnmpUser> Read(ZRBytesView datagram, TrapInfo& info) const
    {
        const BerElement message = BerElement::Parse(datagram);
        const uint32_t version = message.Split<1>().front().ToUInt32();
        if (version != kVersion1 && version != kVersion2c && version != kVersion3)
            return nullptr;

        std::unique_ptr<CTarnSnmpUser> sender;
        if (!IsWellFormedMessage(datagram))
            manager.CountStatistics(kInASNParseErrs);
        else
            sender =
                version == kVersion3 ? ReadUsmTrap(message, info) : ReadCommunityTrap(version, message, info);
        if (!sender)
            log.Write(LogLevel::Failure, "Packet dumped. :illegal message");
        else if (version != kVersion3)
            info.rawMessage = CTarnOctetString(datagram);
        return sender;
    }

    bool IsAccepted(Result result, std::string_view decoder) const
    {
        return result != kIllegalMessage && log.Check(result, decoder) == kOk;
    }

    bool ReadV2Pdu(const BerElement& parent, const CUserCollection* pUsers, TrapInfo& info) const
    {
        return IsAccepted(CSnmpV2Operation(manager).TrapRecv(parent, pUsers, info),
                          "V2Operation::TrapRecv()");
    }

    std::unique_ptr<CTarnSnmpUser> ReadCommunityTrap(uint32_t version, const BerElement& message,
                                                     TrapInfo& info) const
    {
        const auto [versionField, community, pdu] = message.Split<3>();
        const uint32_t tag = pdu.identifier.tag;
        std::unique_ptr<CCommunityUser> sender;
        if (version == kVersion1) {
            if (IsAccepted(CSnmpV1Operation(manager).TrapRecv(message, pAccepted, info),
                           "V1Operation::TrapRecv()"))
                sender = std::make_unique<CSnmpv1User>();
        } else if (tag == kPduTrapV2 || tag == kPduInform ||
                   (tag == kPduTrapV1 && manager.PeekConfig().acceptV1TrapInV2c == 1)) {
            if (ReadV2Pdu(message, pAccepted, info))
                sender = std::make_unique<CSnmpv2User>();
        }
        if (sender)
            sender->SetCommunity(community.contents);
        return sender;
    }

    std::unique_ptr<CTarnSnmpUser> ReadUsmTrap(const BerElement& message, TrapInfo& info) const
    {
        const auto accepts = [&](const CTarnSnmpUser& user) {
            return manager.ExpandV3Trap(session, user, info, message) == kOk;
        };
        if (!pAccepted || pAccepted->FindIf(accepts) < 0) {
            log.Check(kIllegalMessage, "TrapAuthentication()");
            return nullptr;
        }
        // A ScopedPDU has the shape of a community message, with the engine ID where the version would be.
        if (!ReadV2Pdu(BerElement::Parse(info.rawMessage), nullptr, info))
            return nullptr;
        info.version = kVersion3;
        auto sender = std::make_unique<CSnmpv3UsmUser>();
        sender->SetUserName(UsmMessage(message).security.userName);
        return sender;
    }
};

void LearnEngine(CSnmpv3UsmAgent& engine, ZRBytesView datagram)
{
    const UsmParameters security = UsmMessage(BerElement::Parse(datagram)).security;
    engine.SetEngineId(security.engineId);
    engine.SetEngineTime(security.boots, security.time);
}

} // namespace

Result CTarnSnmpManager::TrapRecv(uint32_t session, uint32_t secondSession, CTarnSnmpAgent& agent,
                                  std::unique_ptr<CTarnSnmpUser>& sender, TrapInfo& info,
                                  const CUserCollection* pAccepted, bool answerInforms, uint32_t timeout)
{
    const CTracedLog log(*this, kManagerFile, "TrapRecv");
    if (!IsSessionOpen(session) || !IsSessionOpen(secondSession))
        return log.Fail(kNoSessionToWaitOn);

    const TrapReader reader{*this, log, secondSession, pAccepted};
    for (;;) {
        std::string peer;
        CTarnOctetString datagram;
        if (const Result result = recvFrom(session, peer, datagram, timeout); result != kOk)
            return log.Check(result, "recvFrom()");
        TrapInfo received;
        std::unique_ptr<CTarnSnmpUser> user = reader.Read(datagram, received);
        if (!user)
            continue;

        sender = std::move(user);
        info = std::move(received);
        agent.SetName(peer);
        if (info.version == kVersion3)
            LearnEngine(agent.GetV3UsmAgent(), datagram);
        if (answerInforms && info.pduType == kPduInform)
            InformResponse(session, peer, *sender, info);
        return kOk;
    }
}

Result CTarnSnmpManager::ExpandV3Trap(uint32_t session, const CTarnSnmpUser& user, TrapInfo& info,
                                      const BerElement& message)
{
    return CSnmpV3UsmOperation(GetSessionBufferSize(session), *this).ExpandTrap(message, user, info);
}

Result CTarnSnmpManager::TrapExpand(const TrapInfo& info, CTarnMibObjCollection& record)
{
    const CTracedLog log(*this, kManagerFile, "TrapExpand");
    if (info.pduType != kPduTrapV1 && info.pduType != kPduTrapV2 && info.pduType != kPduInform)
        return log.Fail(kNoTrapStored);

    CBerReader reader(ReceivedPdu::Inside(BerElement::Parse(info.rawMessage)).varBinds.contents);
    for (BerElement element = reader.Next(); element.IsPresent(); element = reader.Next()) {
        CTarnMibObj varBind = DecodeVarBind(element);
        if (varBind.GetType() != kTypeNull && varBind.GetType() != kTypeOpaque)
            record.Append(std::move(varBind));
    }
    return kOk;
}

Result CTarnSnmpManager::InformResponse(uint32_t session, std::string_view peer, const CTarnSnmpUser& user,
                                        const TrapInfo& info)
{
    const CTracedLog log(*this, kManagerFile, "InformResponse");
    const CCommunityUser* pUser = CCommunityUser::From(user);
    if (!pUser)
        return log.Fail(kBadValue);
    if (!IsSessionOpen(session))
        return log.Fail(kSessionClosed);
    if (info.state != TrapState::Complete)
        return log.Fail(kIncompleteTrap);

    const ReceivedPdu inform = ReceivedPdu::Inside(BerElement::Parse(info.rawMessage));
    const Asn1 response = MakePdu(kPduResponse, inform.requestId, inform.errorStatus, inform.errorIndex,
                                  Asn1(inform.varBinds.encoding));
    CountStatistics(kOutGetResponses);
    return log.Check(sendTo(session, peer, MakeCommunityMessage(*pUser, response).Encode()), "sendTo()");
}

} // namespace zrcm::snmp
