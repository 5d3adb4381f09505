#include "snmp/manager/TarnSnmpManager.h"

#include "snmp/manager/Log.h"
#include "snmp/message/SnmpV3UsmOperation.h"
#include "snmp/message/TarnLib.h"

namespace zrcm::snmp {
namespace {

constexpr auto kLeaveOnly = CTracedLog::Trace::LeaveOnly;

// Both requests are a Get of nothing. That of discovery speaks for no user to no engine (RFC 3414, section
// 4).
Result SendEngineRequest(CTarnSnmpManager& manager, RequestType type, uint32_t session, std::string_view peer,
                         CTarnSnmpAgent& agent, CTarnSnmpUser& user, CTarnMibObjCollection& record)
{
    if (!CSnmpv3UsmUser::From(user))
        return kBadParameter;
    if (!manager.IsSessionOpen(session) || !manager.HasTransportCallbacks())
        return kNotReady;
    agent.SetName(peer);

    const bool isDiscovery = type == RequestType::EngineDiscovery;
    const CTarnSnmpAgent noEngine;
    CSnmpv3UsmUser noUser;
    const Asn1 noVarBinds = Asn1::Sequence();
    const OutgoingRequest request{manager.NextRequestId(), manager.NextMsgId(),
                                  isDiscovery ? noEngine : agent, isDiscovery ? noUser : user, noVarBinds};
    Asn1 container = Asn1::Sequence();
    Result result =
        CSnmpV3UsmOperation(manager.GetSessionBufferSize(session), manager).Get(request, container);
    if (result == kOk)
        result = manager.sendTo(session, agent.GetName(), container.GetContents());
    if (result != kOk)
        return result;

    if (record.GetMibObjCount() == 0)
        record.Append(CTarnMibObj());
    record.RemoveAllRequestEntries();
    record.AddRequestEntries(request.requestId, request.msgId, isDiscovery ? record.GetMibObjCount() : 1);
    record.SetRequestParam({.requestType = type});
    record.SetAgent(agent);
    record.SetUser(user);
    return kOk;
}

} // namespace

Result CTarnSnmpManager::SendEngineSearch(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                          CTarnSnmpUser& user, CTarnMibObjCollection& record)
{
    const CTracedLog log(*this, kManagerFile, "SendEngineSearch");
    return SendEngineRequest(*this, RequestType::EngineDiscovery, session, peer, agent, user, record);
}

Result CTarnSnmpManager::SendTimeStampSyncronize(uint32_t session, std::string_view peer,
                                                 CTarnSnmpAgent& agent, CTarnSnmpUser& user,
                                                 CTarnMibObjCollection& record)
{
    const CTracedLog log(*this, kManagerFile, "SendTimeStampSyncronize", kLeaveOnly);
    return SendEngineRequest(*this, RequestType::TimeSync, session, peer, agent, user, record);
}

Result CTarnSnmpManager::EngineSearch(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                      CTarnSnmpUser& user, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kManagerFile, "EngineSearch", kLeaveOnly);
    CTarnMibObjCollection record;
    Result result = SendEngineSearch(session, peer, agent, user, record);
    if (result == kOk)
        result = GetResponse(session, record, WaitMode::AllRecords, pRetryInfo);
    if (result == kOk)
        agent.GetV3UsmAgent().SetEngineId(record.GetAgent()->GetEngineId());
    return result;
}

Result CTarnSnmpManager::TimeStampSyncronize(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                             CTarnSnmpUser& user, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kManagerFile, "TimeStampSyncronize", kLeaveOnly);
    CTarnMibObjCollection record;
    Result result = SendTimeStampSyncronize(session, peer, agent, user, record);
    if (result == kOk)
        result = GetResponse(session, record, WaitMode::AllRecords, pRetryInfo);
    if (result == kOk)
        agent.CopyV3UsmAgent(record.GetAgent()->GetV3UsmAgent());
    return result;
}

Result tarnV3UsmCommon(CTarnSnmpManager& manager, uint32_t session, std::string_view peer,
                       CTarnSnmpAgent& agent, CSnmpv3UsmUser& user, CTarnMibObjCollection& record,
                       CTarnRetryInfo& retryInfo)
{
    if (agent.GetEngineId().IsEmpty() && retryInfo.IsFirstAttempt()) {
        record.SetAgent(agent);
        if (const Result result = manager.EngineSearch(session, peer, agent, user, &retryInfo); result != kOk)
            return result;
    }

    const auto localize = [&](KeyKind kind, const CTarnOctetString& password) {
        CTarnOctetString key;
        return CTarnLib(manager).createLocalKey(user.GetAuthProtocol(), password, agent.GetEngineId(), key) ==
                   kOk &&
               user.SetLocalizedKey(kind, key) == kOk;
    };
    if (user.UsesAuth() && !localize(KeyKind::Auth, user.GetAuthPassword()))
        return kLocalizationFailed;
    if (user.UsesPriv() && !localize(KeyKind::Priv, user.GetPrivPassword()))
        return kLocalizationFailed;
    return kOk;
}

} // namespace zrcm::snmp
