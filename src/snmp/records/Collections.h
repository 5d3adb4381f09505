#pragma once

#include "snmp/records/MibObjCollection.h"

namespace zrcm::snmp {

// The request records of one wait, or those of the agents that answered one request. Like the two collections
// below, it stores copies.
class CMibObjCollectionSetT : public TOwningCollection<CTarnMibObjCollection>
{
public:
    void Append(CTarnMibObjCollection record)
    {
        Add(std::make_unique<CTarnMibObjCollection>(std::move(record)));
    }

    Result AddMibObjCollection(const CTarnMibObjCollection& record)
    {
        return StoreCopy([&] { Append(record); });
    }

    CTarnMibObjCollection* GetMibObjCollection(int32_t index) { return GetAt(index); }
    int32_t GetMibObjCollectionCount() const { return GetCount(); }
    void RemoveMibObjCollection(int32_t index) { RemoveAt(index); }
    void RemoveAllMibObjCollection() { RemoveAll(); }
};

// The users from whom notifications are accepted.
class CUserCollection : public TOwningCollection<CTarnSnmpUser>
{
public:
    void AddUser(const CTarnSnmpUser& user) { Add(user.Clone()); }
    CTarnSnmpUser* GetUser(int32_t index) { return GetAt(index); }
    int32_t GetUserCount() const { return GetCount(); }
    void RemoveUser(int32_t index) { RemoveAt(index); }
    void RemoveAllUser() { RemoveAll(); }
};

// The agents that answered one request.
class CAgentCollection : public TOwningCollection<CTarnSnmpAgent>
{
public:
    void Append(const CTarnSnmpAgent& agent) { Add(std::make_unique<CTarnSnmpAgent>(agent)); }

    Result AddAgent(const CTarnSnmpAgent& agent)
    {
        return StoreCopy([&] { Append(agent); });
    }

    CTarnSnmpAgent* GetAgent(int32_t index) { return GetAt(index); }
    int32_t GetAgentCount() const { return GetCount(); }
    void RemoveAgent(int32_t index) { RemoveAt(index); }
    void RemoveAllAgent() { RemoveAll(); }
};

} // namespace zrcm::snmp
