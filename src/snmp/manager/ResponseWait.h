#pragma once

#include "snmp/ber/BerReader.h"
#include "snmp/manager/TarnSnmpManager.h"

namespace zrcm::snmp {

// One wait for the answers to a set of records that have been sent. It matches each datagram to its record,
// sends again after a time-out or a report, splits what was too big and continues walks and bulk requests. It
// blocks only in the receive callback.
class CResponseWait
{
public:
    CResponseWait(CTarnSnmpManager& manager, const CLog& log, uint32_t session,
                  CMibObjCollectionSetT& records, WaitMode mode, CTarnRetryInfo& retryInfo, bool anyAgent);

    Result Run();

private:
    // The result that ends the wait, or nothing to go on.
    using Outcome = std::optional<Result>;

    struct Answer
    {
        Result result = kIllegalMessage;
        int32_t record = 0;
        EntryRun run;
    };

    Outcome OnTimeout();
    Outcome OnDatagram(const std::string& peer, ZRBytesView datagram);
    Outcome OnResponse(int32_t index);
    Outcome OnEngineReport(const Answer& answer);
    Outcome OnTooBig(const Answer& answer);
    // Sends the objects of the answered message again in smaller ones.
    Outcome OnSplit(const Answer& answer);
    Outcome OnOtherFailure(const Answer& answer);

    Answer Match(const std::string& peer, const BerElement& message);
    Answer MatchResponder(const std::string& peer, const BerElement& message);
    Answer Offer(int32_t index, const BerElement& message);
    bool HasSpareRecord() const;

    Result Continue(CTarnMibObjCollection& record, bool& waiting);
    Result Split(CTarnMibObjCollection& record, EntryRun run);
    void Resend(CTarnMibObjCollection& record);

    CTarnSnmpManager& m_manager;
    const CLog& m_log;
    uint32_t m_session;
    CMibObjCollectionSetT& m_records;
    WaitMode m_mode;
    CTarnRetryInfo& m_retryInfo;
    bool m_anyAgent;
    uint32_t m_budget;             // milliseconds until the next resend
    bool m_resentOnReport = false; // which is done once in a wait
    std::vector<bool> m_finished;  // for each record
};

} // namespace zrcm::snmp
