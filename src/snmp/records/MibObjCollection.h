#pragma once

#include "snmp/records/Collection.h"
#include "snmp/records/RequestEntries.h"
#include "snmp/records/SnmpAgent.h"
#include "snmp/records/SnmpUser.h"
#include "snmp/records/TarnMibObj.h"

#include <algorithm>
#include <optional>

namespace zrcm::snmp {

enum class RequestType : uint32_t { Get, GetNext, GetBulk, Set, Walk, EngineDiscovery, TimeSync };

struct RequestParam
{
    int32_t repeaterCount = 0;
    int32_t nonRepeaters = 0;
    int32_t maxRepetitions = 0; // under version 1, the rows still to come
    CTarnOid baseOid;           // of a walk
    int32_t messageCount = 0;
    RequestType requestType = RequestType::Get;

    bool IsEngineRequest() const
    {
        return requestType == RequestType::EngineDiscovery || requestType == RequestType::TimeSync;
    }
};

// The GetBulk message that is under way. Its entries are places for the answers, so they cannot tell a resend
// what was asked.
struct BulkRequest
{
    int32_t requestId = 0;
    int32_t nonRepeaters = 0;
    int32_t maxRepetitions = 0;
    Asn1 varBinds;
};

// The error fields of a response. The index counts the record's varbinds from 1; an agent may name none of
// them.
struct ResponseError
{
    int32_t status = kStatusNoError;
    int32_t index = 0;
};

// A request record. The caller puts in the varbinds to ask for and finds the answers in their place; sending
// adds what is needed to match, resend and continue the request. Entry i belongs to varbind i.
class CMibObj_CollectionT : private TOwningCollection<CTarnMibObj>, public CRequestEntries
{
public:
    CMibObj_CollectionT() = default;
    CMibObj_CollectionT(const CMibObj_CollectionT& other);
    CMibObj_CollectionT(CMibObj_CollectionT&&) noexcept = default;
    CMibObj_CollectionT& operator=(const CMibObj_CollectionT& other);
    CMibObj_CollectionT& operator=(CMibObj_CollectionT&&) noexcept = default;
    ~CMibObj_CollectionT() = default;

    void Assign(const CMibObj_CollectionT& other) { *this = other; }

    // Both add a copy, and no entry.
    Result AddMibObj(const CTarnMibObj& varBind);
    void Append(CTarnMibObj varBind) { Add(std::make_unique<CTarnMibObj>(std::move(varBind))); }

    int32_t GetMibObjCount() const { return GetCount(); }
    // Null when out of range. A wait for the response replaces the varbinds, so ask again after it.
    CTarnMibObj* GetMibObj(int32_t index) { return GetAt(index); }
    const CTarnMibObj* GetMibObj(int32_t index) const { return GetAt(index); }
    using TCCollection::operator[];

    CTarnMibObj* FindMibObj(const CTarnOid& oid);
    // The varbind whose name is this very object, not merely an equal one; else -1.
    int32_t IndexOfOid(const CTarnOid* pOid) const;

    // A varbind takes its entry with it.
    void RemoveMibObj(int32_t index);
    void RemoveMibObjByOid(const CTarnOid& oid);
    void RemoveAllMibObj() { KeepFirst(0); }
    void KeepFirst(int32_t count);
    // Removes the unanswered varbinds at the end, but leaves at least keep varbinds.
    void RemoveWaitingTail(int32_t keep = 0);

    // Copies of the agent and user of the request; null until it is sent.
    CTarnSnmpAgent* GetAgent() { return m_agent.get(); }
    const CTarnSnmpAgent* GetAgent() const { return m_agent.get(); }
    void SetAgent(const CTarnSnmpAgent& agent) { m_agent = std::make_unique<CTarnSnmpAgent>(agent); }
    CTarnSnmpUser* GetUser() { return m_user.get(); }
    const CTarnSnmpUser* GetUser() const { return m_user.get(); }
    void SetUser(const CTarnSnmpUser& user) { m_user = user.Clone(); }
    bool IsSent() const { return m_agent && m_user; }

    RequestParam& GetRequestParam() { return m_param; }
    const RequestParam& GetRequestParam() const { return m_param; }
    void SetRequestParam(const RequestParam& param) { m_param = param; }
    RequestType GetRequestType() const { return m_param.requestType; }

    const std::optional<BulkRequest>& GetBulkRequest() const { return m_bulkRequest; }
    void SetBulkRequest(std::optional<BulkRequest> request) { m_bulkRequest = std::move(request); }

    // The first error among the responses to the request. The varbinds tell it only where the index is good.
    const ResponseError& GetResponseError() const { return m_responseError; }
    void SetResponseError(const ResponseError& error) { m_responseError = error; }

    // A piecewise Get or GetNext is read object by object, as agents that mishandle a request of several
    // objects need: an answer that names no object, or that is too big, sends the objects of its message
    // again in halves, and an object that is refused alone ends with the error in its varbind. An error that
    // names one object of several is stored as it comes, for the caller to ask again for the others. A
    // record is not piecewise until it is made so, and stays so from one request to the next.
    bool IsPiecewise() const { return m_piecewise; }
    void SetPiecewise(bool piecewise) { m_piecewise = piecewise; }

    // The most varbinds of a message that the agent answered after it had found a larger one too big; 0 until
    // then. A later request that sends no more in a message saves the agent's refusals.
    int32_t GetLargestAfterTooBig() const { return m_largestAfterTooBig; }
    void NoteAnsweredAfterTooBig(int32_t count)
    {
        m_largestAfterTooBig = std::max(m_largestAfterTooBig, count);
    }
    void ForgetAnsweredAfterTooBig() { m_largestAfterTooBig = 0; }

private:
    std::unique_ptr<CTarnSnmpAgent> m_agent;
    std::unique_ptr<CTarnSnmpUser> m_user;
    RequestParam m_param;
    std::optional<BulkRequest> m_bulkRequest;
    ResponseError m_responseError;
    bool m_piecewise = false;
    int32_t m_largestAfterTooBig = 0;
};

using CTarnMibObjCollection = CMibObj_CollectionT;

} // namespace zrcm::snmp
