#include "snmp/manager/SyncRequest.h"

namespace zrcm::snmp {

Result SyncRequest::Send(CTarnSnmpManager& manager, std::string_view peer, CTarnSnmpAgent& agent,
                         CTarnMibObjCollection& record) const
{
    switch (type) {
    case RequestType::Get: return manager.Get(session, peer, agent, user, record, messageCount);
    case RequestType::GetNext: return manager.GetNext(session, peer, agent, user, record, messageCount);
    case RequestType::GetBulk:
        return manager.GetBulk(session, peer, agent, user, record, nonRepeaters, maxRepetitions);
    case RequestType::Set: return manager.Set(session, peer, agent, user, record, messageCount);
    case RequestType::Walk: return manager.Walk(session, peer, agent, user, record, maxRepetitions);
    default: return kBadParameter;
    }
}

std::string_view SyncRequest::GetStepName() const
{
    switch (type) {
    case RequestType::Get: return "CTarnSnmpManager::Get()";
    case RequestType::GetNext: return "CTarnSnmpManager::GetNext()";
    case RequestType::GetBulk: return "CTarnSnmpManager::GetBulk()";
    case RequestType::Set: return "CTarnSnmpManager::Set()";
    case RequestType::Walk: return "CTarnSnmpManager::Walk()";
    default: return {};
    }
}

} // namespace zrcm::snmp
