#pragma once

#include "snmp/manager/Callbacks.h"
#include "snmp/manager/Statistics.h"
#include "snmp/records/Collections.h"
#include "snmp/records/Snmpv3User.h"
#include "snmp/records/TarnRetryInfo.h"
#include "snmp/records/TrapInfo.h"

#include <atomic>

namespace zrcm::snmp {

class CLog;
struct BerElement;
struct OutgoingRequest;

struct TarnConfig
{
    uint32_t splitThreshold =
        6; // a request of this many varbinds is halved after tooBig, a shorter one taken apart
    uint32_t walkRepetitions = 100; // for a walk whose caller names none
    uint32_t walkRowLimit = 1000;
    uint32_t acceptV1TrapInV2c = 0; // 1 or 0

    bool operator==(const TarnConfig&) const = default;
};

// When a wait for responses is over.
enum class WaitMode : int32_t {
    Complete = 0,    // a record has all its answers, walks and GetBulk requests continued to their end
    FirstAnswer = 1, // any response has been accepted
    AllRecords = 2,  // every record is complete
    AllAgents = 3,   // the same
};

// As a number of messages: a Get or GetNext travels in one, a Set in as few as the session's buffer allows.
constexpr int32_t kFewestMessages = -1;

// An SNMP manager for versions 1, 2c and 3 that reaches the world only through its callbacks. A request is
// sent by one operation and completed by GetResponse; CTarnSnmpSyncManager does both in one call. It is used
// by one thread at a time, except for Abort.
//
// A peer is an address as the callbacks spell it, and becomes the agent's name. A version 3 user keeps the
// keys derived for it. A null retry record stands for the session's.
class CTarnSnmpManager
{
public:
    CTarnSnmpManager();
    CTarnSnmpManager(const CTarnSnmpManager&) = delete;
    CTarnSnmpManager& operator=(const CTarnSnmpManager&) = delete;
    ~CTarnSnmpManager();

    // A null function takes the callback away, but only together with a context.
    Result RegistCallbackFunc(int32_t index, TarnCallback function, void* pContext);
    void SetConfig(const TarnConfig& config);
    TarnConfig GetConfig();

    // Ends the running wait with kAborted before its next receive, or else the next wait. From any thread.
    Result Abort();

    // The session's number, or 0 when the handle is null or in use. The handle is only handed back to the
    // transport callbacks. The buffer size limits a packed Set and is the msgMaxSize of version 3.
    uint32_t OpenSession(void* handle, uint32_t bufferSize, const CTarnRetryInfo& retryInfo);
    void CloseSession(uint32_t session);

    // These send the record's varbinds, divided among messageCount messages, and do not wait.
    Result Get(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
               CTarnMibObjCollection& record, int32_t messageCount);
    Result GetNext(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
                   CTarnMibObjCollection& record, int32_t messageCount);
    Result Set(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
               CTarnMibObjCollection& record, int32_t messageCount);
    // The record grows by the rows of the answer. Version 1 asks for them one by one with GetNext.
    Result GetBulk(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
                   CTarnMibObjCollection& record, int32_t nonRepeaters, int32_t maxRepetitions);
    // Starts to replace the record's varbinds by the subtree below the first of them.
    Result Walk(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
                CTarnMibObjCollection& record, int32_t maxRepetitions);

    // Receives, resends and continues until the mode is met. One time-out covers the whole wait, a walk's
    // follow-ups included, and starts again with each resend. An error-status other than tooBig is not a
    // failure of the wait: it is found in the varbinds.
    Result GetResponse(uint32_t session, CTarnMibObjCollection& record, WaitMode mode,
                       CTarnRetryInfo* pRetryInfo);
    Result GetResponse(uint32_t session, CMibObjCollectionSetT& records, WaitMode mode,
                       CTarnRetryInfo* pRetryInfo);

    // Collects, for totalTime milliseconds at most, the answers to the request in the set's first record from
    // whoever sends one. The set ends up with one record, and agents with one more agent, per responder.
    Result GetAnyResponse(uint32_t session, CAgentCollection& agents, CMibObjCollectionSetT& records,
                          WaitMode mode, uint32_t totalTime, CTarnRetryInfo* pRetryInfo);

    // Version 3 only: these store the engine's ID, and its boots and time, in the agent.
    Result EngineSearch(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
                        CTarnRetryInfo* pRetryInfo);
    Result TimeStampSyncronize(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                               CTarnSnmpUser& user, CTarnRetryInfo* pRetryInfo);
    // Their sending halves. What the answer teaches goes to the record's copy of the agent.
    Result SendEngineSearch(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                            CTarnSnmpUser& user, CTarnMibObjCollection& record);
    Result SendTimeStampSyncronize(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                   CTarnSnmpUser& user, CTarnMibObjCollection& record);

    // Waits for one acceptable notification and describes it and its sender. Without accepted users any
    // community will do, but no version 3 trap; a version 3 user needs its localized keys.
    Result TrapRecv(uint32_t session, uint32_t secondSession, CTarnSnmpAgent& agent,
                    std::unique_ptr<CTarnSnmpUser>& sender, TrapInfo& info, const CUserCollection* pAccepted,
                    bool answerInforms, uint32_t timeout);
    // Appends the notification's varbinds, except those of type NULL or Opaque.
    Result TrapExpand(const TrapInfo& info, CTarnMibObjCollection& record);
    Result InformResponse(uint32_t session, std::string_view peer, const CTarnSnmpUser& user,
                          const TrapInfo& info);

    void StartStatisticsCount();
    void StopStatisticsCount();
    uint32_t GetStatisticsCount(Counter counter);
    void ResetStatisticsCount(Counter counter);
    void AllResetStatisticsCount();

    // The rest is for the library's own use.

    int32_t FindSession(uint32_t session) const;
    bool IsSessionOpen(uint32_t session) const { return FindSession(session) >= 0; }
    CTarnRetryInfo* GetSessionRetryInfo(uint32_t session);
    uint32_t GetSessionBufferSize(uint32_t session) const;
    const TarnConfig& PeekConfig() const { return m_config; }

    bool HasCallback(int32_t index) const;
    bool HasTransportCallbacks() const { return HasCallback(kCallbackSend) && HasCallback(kCallbackReceive); }
    // kCallbackBadParameter when the callback is not registered.
    int32_t Call(int32_t index, void* pRecord) const;
    int32_t LogMessage(int32_t index, LogLevel level, std::string_view file, uint32_t line,
                       std::string_view function, std::string_view text) const;
    void CountStatistics(Counter counter) { m_statistics.Count(counter); }

    int32_t NextRequestId();
    int32_t NextMsgId();
    // The next identifiers follow these, as when a recorded exchange is replayed.
    void ContinueIdentifiers(int32_t requestId, int32_t msgId);
    // Never repeats, so that no two encrypted messages share an initialisation vector.
    uint64_t NextSalt();
    bool TestAndClearAbort() { return m_abortFlag.exchange(false); }
    // The system's millisecond clock, which wraps after 49 days.
    static double GetSeconds();

    Result sendTo(uint32_t session, std::string_view peer, ZRBytesView message);
    Result recvFrom(uint32_t session, std::string& peer, CTarnOctetString& message, uint32_t& remaining);

    // Encodes one request and appends it to the container.
    Result makeMessage(uint32_t bufferSize, const OutgoingRequest& request, const RequestParam& param,
                       Asn1& container);
    // Sends the unanswered messages of the record again, under their old request-ids.
    Result retryMessageSend(uint32_t session, CTarnMibObjCollection& record);
    // With anyAgent the sender need not be the agent that a record names.
    Result commonGetResponse(bool anyAgent, uint32_t session, CMibObjCollectionSetT& records, WaitMode mode,
                             CTarnRetryInfo* pRetryInfo);

    // The steps after an answer to a walk or GetBulk; continued tells whether they asked for more.
    Result repeatWalk(uint32_t version, uint32_t session, CTarnMibObjCollection& record, bool& continued);
    Result repeatV1Bulk(uint32_t session, CTarnMibObjCollection& record, bool& continued);
    Result repeatV2Bulk(uint32_t session, CTarnMibObjCollection& record, bool& continued);
    // Whether some arc of the candidate is greater than the base's: for an OID that follows the base, whether
    // it has left the subtree.
    bool checkOidHighLow(const CTarnOid& base, const CTarnOid& candidate);

    Result ExpandV3Trap(uint32_t session, const CTarnSnmpUser& user, TrapInfo& info,
                        const BerElement& message);

protected:
    // Whether the session is open and can send and receive.
    Result CheckTransport(const CLog& log, uint32_t session) const;
    // With both numbers 0 nothing would be asked, and no answer could be matched.
    static bool IsValidBulk(int32_t nonRepeaters, int32_t maxRepetitions);

private:
    struct Session
    {
        uint32_t number = 0;
        void* handle = nullptr;
        uint32_t bufferSize = 0;
        std::unique_ptr<CTarnRetryInfo> retryInfo;
    };

    struct Callback
    {
        TarnCallback function = nullptr;
        void* pContext = nullptr;
    };

    Result CheckRequest(const CLog& log, uint32_t session, const CTarnSnmpAgent& agent,
                        const CTarnSnmpUser& user, const CTarnMibObjCollection& record) const;
    Result SendRequest(const CLog& log, RequestType type, uint32_t session, std::string_view peer,
                       CTarnSnmpAgent& agent, CTarnSnmpUser& user, CTarnMibObjCollection& record,
                       int32_t messageCount);
    Result commonGetAnyResponse(uint32_t session, CAgentCollection& agents, CMibObjCollectionSetT& records,
                                WaitMode mode, uint32_t totalTime, CTarnRetryInfo* pRetryInfo);
    Result getbulkGetAnyResponse(uint32_t session, CAgentCollection& agents, CMibObjCollectionSetT& records,
                                 WaitMode mode, uint32_t totalTime, CTarnRetryInfo* pRetryInfo);

    std::vector<Session> m_sessions;
    uint32_t m_nextSessionNumber = 1;
    int32_t m_requestIdCounter;
    int32_t m_msgIdCounter;
    std::optional<uint64_t> m_saltCounter;
    std::array<Callback, kCallbackCount> m_callbacks;
    TarnConfig m_config;
    std::atomic<bool> m_abortFlag = false;
    TarnSnmpStatistics m_statistics;
};

// Prepares a user and an agent for version 3 in one call: discovers the engine, unless it is known or the
// retry record is past its first attempt, and gives the user its localized keys for that engine.
Result tarnV3UsmCommon(CTarnSnmpManager& manager, uint32_t session, std::string_view peer,
                       CTarnSnmpAgent& agent, CSnmpv3UsmUser& user, CTarnMibObjCollection& record,
                       CTarnRetryInfo& retryInfo);

} // namespace zrcm::snmp
