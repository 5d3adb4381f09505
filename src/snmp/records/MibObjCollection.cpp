#include "snmp/records/MibObjCollection.h"

#include <algorithm>

namespace zrcm::snmp {

// The collection starts empty and takes a copy of each of the other's objects below.
// NOLINTNEXTLINE(bugprone-copy-constructor-init)
CMibObj_CollectionT::CMibObj_CollectionT(const CMibObj_CollectionT& other)
    : TCCollection(),
      CRequestEntries(other),
      m_param(other.m_param),
      m_bulkRequest(other.m_bulkRequest),
      m_responseError(other.m_responseError),
      m_piecewise(other.m_piecewise),
      m_largestAfterTooBig(other.m_largestAfterTooBig)
{
    for (int32_t i = 0; i < other.GetCount(); ++i)
        Append(other[i]);
    if (other.m_agent)
        SetAgent(*other.m_agent);
    if (other.m_user)
        SetUser(*other.m_user);
}

CMibObj_CollectionT& CMibObj_CollectionT::operator=(const CMibObj_CollectionT& other)
{
    *this = CMibObj_CollectionT(other);
    return *this;
}

Result CMibObj_CollectionT::AddMibObj(const CTarnMibObj& varBind)
{
    return StoreCopy([&] { Append(varBind); });
}

CTarnMibObj* CMibObj_CollectionT::FindMibObj(const CTarnOid& oid)
{
    return GetAt(FindIf([&](const CTarnMibObj& varBind) { return varBind.GetOid() == oid; }));
}

int32_t CMibObj_CollectionT::IndexOfOid(const CTarnOid* pOid) const
{
    return FindIf([&](const CTarnMibObj& varBind) { return &varBind.GetOid() == pOid; });
}

void CMibObj_CollectionT::RemoveMibObj(int32_t index)
{
    RemoveAt(index);
    RemoveRequestEntry(index);
}

void CMibObj_CollectionT::RemoveMibObjByOid(const CTarnOid& oid)
{
    // The argument may be the name of a varbind that is about to go.
    const CTarnOid name(oid.GetString());
    for (int32_t i = GetCount() - 1; i >= 0; --i) {
        if ((*this)[i].GetOid() == name)
            RemoveMibObj(i);
    }
}

void CMibObj_CollectionT::KeepFirst(int32_t count)
{
    while (GetCount() > std::max(count, 0))
        RemoveMibObj(GetCount() - 1);
}

void CMibObj_CollectionT::RemoveWaitingTail(int32_t keep)
{
    while (GetCount() > std::max(keep, 0) && !IsAnswered(GetCount() - 1))
        RemoveMibObj(GetCount() - 1);
}

} // namespace zrcm::snmp
