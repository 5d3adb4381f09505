#include "snmp/manager/TarnSnmpManager.h"

#include "platform/Clock.h"
#include "snmp/manager/Log.h"

#include <algorithm>
#include <random>

namespace zrcm::snmp {
namespace {

constexpr std::string_view kLogModule = "SnmpApi";

// Identifiers count up to the largest that the simplest agents take, a positive 16-bit number, and then wrap
// to 1. They begin at random for each manager, so that no answer to an earlier manager's exchange matches a
// later one and a sender who does not see the requests has to guess.
constexpr int32_t kLastIdentifier = 32766;

constexpr Fault kSendFault{kSendFailed, LogLevel::Failure, " Return function error.:Packet send callback"};
constexpr Fault kReceiveFault{kReceiveFailed, LogLevel::Failure,
                              " Return function error.:Packet receive callback"};
constexpr Fault kReceiveTimeout{kTimeout, LogLevel::Failure, "Receive timeout.", kReceiveTimeouts};

int32_t Advance(int32_t& counter)
{
    counter = counter % kLastIdentifier + 1;
    return counter;
}

int32_t RandomIdentifier()
{
    std::random_device source;
    return std::uniform_int_distribution<int32_t>(1, kLastIdentifier)(source);
}

bool IsCallbackIndex(int32_t index)
{
    return index >= 0 && index < kCallbackCount;
}

} // namespace

CTarnSnmpManager::CTarnSnmpManager()
    : m_requestIdCounter(RandomIdentifier()),
      m_msgIdCounter(RandomIdentifier())
{}

CTarnSnmpManager::~CTarnSnmpManager()
{
    const CTracedLog log(*this, kManagerFile, "~CTarnSnmpManager");
}

Result CTarnSnmpManager::RegistCallbackFunc(int32_t index, TarnCallback function, void* pContext)
{
    const CTracedLog log(*this, kManagerFile, "RegistCallbackFunc");
    if (!IsCallbackIndex(index))
        return log.Fail(kBadValue);
    if (!function && !pContext)
        return log.Fail(kNullPointer);
    m_callbacks[index] = {function, pContext};
    return kOk;
}

void CTarnSnmpManager::SetConfig(const TarnConfig& config)
{
    const CTracedLog log(*this, kManagerFile, "SetConfig");
    m_config = config;
}

TarnConfig CTarnSnmpManager::GetConfig()
{
    const CTracedLog log(*this, kManagerFile, "GetConfig");
    return m_config;
}

Result CTarnSnmpManager::Abort()
{
    const CTracedLog log(*this, kManagerFile, "Abort");
    m_abortFlag = true;
    return kOk;
}

uint32_t CTarnSnmpManager::OpenSession(void* handle, uint32_t bufferSize, const CTarnRetryInfo& retryInfo)
{
    const CTracedLog log(*this, kManagerFile, "OpenSession");
    if (!handle) {
        log.Fail(kNullPointer);
        return 0;
    }
    if (std::ranges::find(m_sessions, handle, &Session::handle) != m_sessions.end()) {
        log.Write(LogLevel::Refusal, "Handle is already used.");
        return 0;
    }
    m_sessions.push_back({m_nextSessionNumber, handle, bufferSize,
                          std::make_unique<CTarnRetryInfo>(retryInfo.GetTimeout(), retryInfo.GetRetry())});
    return m_nextSessionNumber++;
}

void CTarnSnmpManager::CloseSession(uint32_t session)
{
    const CTracedLog log(*this, kManagerFile, "CloseSession");
    std::erase_if(m_sessions, [&](const Session& open) { return open.number == session; });
}

int32_t CTarnSnmpManager::FindSession(uint32_t session) const
{
    const auto found = std::ranges::find(m_sessions, session, &Session::number);
    return found == m_sessions.end() ? -1 : static_cast<int32_t>(found - m_sessions.begin());
}

CTarnRetryInfo* CTarnSnmpManager::GetSessionRetryInfo(uint32_t session)
{
    const int32_t index = FindSession(session);
    return index < 0 ? nullptr : m_sessions[index].retryInfo.get();
}

uint32_t CTarnSnmpManager::GetSessionBufferSize(uint32_t session) const
{
    const int32_t index = FindSession(session);
    return index < 0 ? 0 : m_sessions[index].bufferSize;
}

Result CTarnSnmpManager::CheckTransport(const CLog& log, uint32_t session) const
{
    if (!IsSessionOpen(session))
        return log.Fail(kSessionClosed);
    return HasTransportCallbacks() ? kOk : log.Fail(kNoCallback);
}

bool CTarnSnmpManager::HasCallback(int32_t index) const
{
    return IsCallbackIndex(index) && m_callbacks[index].function != nullptr;
}

int32_t CTarnSnmpManager::Call(int32_t index, void* pRecord) const
{
    if (!HasCallback(index))
        return kCallbackBadParameter;
    return m_callbacks[index].function(m_callbacks[index].pContext, pRecord);
}

int32_t CTarnSnmpManager::LogMessage(int32_t index, LogLevel level, std::string_view file, uint32_t line,
                                     std::string_view function, std::string_view text) const
{
    if (!HasCallback(index))
        return kCallbackBadParameter;
    TarnLogParam record{level, kLogModule, file, function, line, text};
    return Call(index, &record);
}

int32_t CTarnSnmpManager::NextRequestId()
{
    return Advance(m_requestIdCounter);
}

int32_t CTarnSnmpManager::NextMsgId()
{
    return Advance(m_msgIdCounter);
}

void CTarnSnmpManager::ContinueIdentifiers(int32_t requestId, int32_t msgId)
{
    m_requestIdCounter = requestId;
    m_msgIdCounter = msgId;
}

uint64_t CTarnSnmpManager::NextSalt()
{
    if (!m_saltCounter) {
        std::random_device source;
        m_saltCounter = std::uniform_int_distribution<uint64_t>()(source);
    }
    return ++*m_saltCounter;
}

double CTarnSnmpManager::GetSeconds()
{
    return platform::GetTick() / 1000.0;
}

Result CTarnSnmpManager::sendTo(uint32_t session, std::string_view peer, ZRBytesView message)
{
    const CLog log(*this, kManagerFile, "sendTo");
    const int32_t index = FindSession(session);
    if (index < 0)
        return log.Fail(kSessionClosed);
    if (!HasCallback(kCallbackSend))
        return log.Fail(kNoCallback);

    TarnSendParam record{m_sessions[index].handle, CTarnOctetString(message), std::string(peer)};
    if (Call(kCallbackSend, &record) != 0)
        return log.Fail(kSendFault);
    CountStatistics(kOutPkts);
    return kOk;
}

Result CTarnSnmpManager::recvFrom(uint32_t session, std::string& peer, CTarnOctetString& message,
                                  uint32_t& remaining)
{
    const CLog log(*this, kManagerFile, "recvFrom");
    const int32_t index = FindSession(session);
    if (index < 0)
        return log.Fail(kSessionClosed);
    if (!HasCallback(kCallbackReceive))
        return log.Fail(kNoCallback);

    TarnRecvParam record{.handle = m_sessions[index].handle, .remaining = &remaining};
    if (const int32_t answer = Call(kCallbackReceive, &record); answer != 0)
        return log.Fail(answer == kCallbackTimeout ? kReceiveTimeout : kReceiveFault);
    CountStatistics(kInPkts);
    message = std::move(record.data);
    peer = std::move(record.peer);
    return kOk;
}

void CTarnSnmpManager::StartStatisticsCount()
{
    const CTracedLog log(*this, kManagerFile, "StartStatisticsCount");
    m_statistics.Enable(true);
}

void CTarnSnmpManager::StopStatisticsCount()
{
    const CTracedLog log(*this, kManagerFile, "StopStatisticsCount");
    m_statistics.Enable(false);
}

uint32_t CTarnSnmpManager::GetStatisticsCount(Counter counter)
{
    const CTracedLog log(*this, kManagerFile, "GetStatisticsCount");
    return m_statistics.Get(counter);
}

void CTarnSnmpManager::ResetStatisticsCount(Counter counter)
{
    const CTracedLog log(*this, kManagerFile, "ResetStatisticsCount");
    m_statistics.Reset(counter);
}

void CTarnSnmpManager::AllResetStatisticsCount()
{
    const CTracedLog log(*this, kManagerFile, "AllResetStatisticsCount");
    m_statistics.ResetAll();
}

} // namespace zrcm::snmp
