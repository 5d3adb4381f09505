#include "modules/snmp/transfer/ZRSNMPTransfer.h"

#include "foundation/error/ZROperation.h"
#include "modules/snmp/ZRSNMPErrors.h"
#include "modules/snmp/transfer/ZRSNMPReading.h"
#include "modules/snmp/transfer/ZRSNMPResponse.h"
#include "modules/snmp/transfer/ZRSNMPVarBinds.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace zrcm {
namespace {

using Type = ZRSNMP_REQUEST_PDU_TYPE;

// What a Set is packed into, and what version 3 announces.
constexpr uint32_t kMessageSize = 1400;

template <class User>
std::unique_ptr<snmp::CTarnSnmpUser> MakeCommunityUser(std::string_view community)
{
    auto user = std::make_unique<User>();
    user->SetCommunity(community);
    return user;
}

uint32_t GetSecurityLevel(const ZRSNMPSettings& settings)
{
    const bool privacy = !settings.priv.value.IsEmpty();
    if (!settings.auth.value.IsEmpty())
        return privacy ? snmp::kLevelAuthPriv : snmp::kLevelAuthNoPriv;
    if (privacy)
        ZRRaise<EZRInvalidParamException>(kSnmpModule);
    return snmp::kLevelNoAuthNoPriv;
}

std::unique_ptr<snmp::CTarnSnmpUser> MakeUsmUser(const ZRSNMPSettings& settings)
{
    auto user = std::make_unique<snmp::CSnmpv3UsmUser>();
    if (user->SetParameters(settings.user.value.Bytes(), snmp::kAuthNone, {}, snmp::kPrivNone, {},
                            snmp::kSecurityModelUsm, GetSecurityLevel(settings), settings.report,
                            settings.contextName.value.Bytes()) != snmp::kOk)
        return nullptr;
    return user;
}

// A table may have gaps, so the index counts where it can serve as a row number.
int32_t GetRowNumber(std::string_view index, uint32_t pass)
{
    int32_t row = 0;
    const char* pEnd = index.data() + index.size();
    const bool isOneArc = std::from_chars(index.data(), pEnd, row).ptr == pEnd;
    return isOneArc && row > 0 ? row : static_cast<int32_t>(pass + 1);
}

bool IsLeftToAsk(const ZRSNMP_OID_ENTRY& entry)
{
    return !entry.ended && !entry.answered;
}

size_t CountLeftToAsk(const ZRSNMP_OID_LIST& list)
{
    return static_cast<size_t>(std::ranges::count_if(list, IsLeftToAsk));
}

} // namespace

CZRSNMPTransfer::CZRSNMPTransfer(snmp::CTarnSnmpSyncManager& manager, snmp::CTarnSnmpAgent& agent,
                                 CZRSNMPTransport& transport, const ZRSNMPSettings& settings, CZRSNMPPDU& pdu,
                                 int32_t& objectsPerMessage, CZRSNMPReading* pReading)
    : m_manager(manager),
      m_agent(agent),
      m_peer(transport.GetPeerName()),
      m_settings(settings),
      m_pdu(pdu),
      m_objectsPerMessage(objectsPerMessage),
      m_pReading(pReading),
      m_session(manager.OpenSession(&transport, kMessageSize, {settings.timeout, settings.retry}))
{}

CZRSNMPTransfer::~CZRSNMPTransfer()
{
    m_manager.CloseSession(m_session);
}

bool CZRSNMPTransfer::Run(const CZRSNMPDefinitions& definitions, CZRTarget* pTarget, bool direct)
{
    const std::unique_ptr<snmp::CTarnSnmpUser> user = CreateUser();
    if (!user || !pTarget)
        return false;
    m_list = m_pdu.MakeOIDList(definitions, pTarget);

    const Type type = m_pdu.GetType();
    m_record.SetPiecewise(type != Type::Set && !direct);
    if (type == Type::GetNext && !direct)
        return Walk(*pTarget, *user);
    if (type == Type::Get && !direct)
        return Get(*pTarget, *user);
    if (!Exchange(*pTarget, *user))
        return false;
    if (const std::optional<bool> succeeded = JudgeStep(0, direct))
        return *succeeded;
    CZRSNMPResponse response(*pTarget, m_record, m_settings.snmpVersion, m_pReading);
    if (direct) {
        response.StoreDirectResult(type, m_list);
        return true;
    }
    return response.expandResponse(type, m_list);
}

// Asks again for what the agent refused together with another object, until each has its answer or has
// ended. It has succeeded if it stored anything.
bool CZRSNMPTransfer::Get(CZRTarget& target, snmp::CTarnSnmpUser& user)
{
    CZRSNMPResponse response(target, m_record, m_settings.snmpVersion, m_pReading);
    bool asking = true;
    while (asking && Exchange(target, user)) {
        if (const std::optional<bool> succeeded = JudgeStep(0, false))
            return *succeeded;
        const size_t left = CountLeftToAsk(m_list);
        response.expandResponse(Type::Get, m_list);
        asking = AsksAgain(left);
    }
    return response.HasStored();
}

// Each pass asks for the next row of every column that has not ended, and again for what the agent refused
// together with another object. JOBMIB asks once, for the first rows, and has succeeded only if it stored
// anything, since the PDUs that wait for it must not take a list that read nothing for one that read.
bool CZRSNMPTransfer::Walk(CZRTarget& target, snmp::CTarnSnmpUser& user)
{
    CZRSNMPResponse response(target, m_record, m_settings.snmpVersion, m_pReading);
    const uint32_t passes = m_pdu.GetJobMIBValue() ? 1 : m_pdu.GetMaxRows();
    bool advanced = false;
    for (uint32_t pass = 0; (passes == 0 || pass < passes) && Exchange(target, user);) {
        if (const std::optional<bool> succeeded = JudgeStep(pass, false))
            return *succeeded;
        const size_t left = CountLeftToAsk(m_list);
        advanced = response.expandResponse(Type::GetNext, m_list) || advanced;
        if (AsksAgain(left))
            continue;
        for (ZRSNMP_OID_ENTRY& entry : m_list)
            entry.answered = false;
        ++pass;
    }
    return m_pdu.GetJobMIBValue() ? response.HasStored() : advanced;
}

bool CZRSNMPTransfer::Exchange(CZRTarget& target, snmp::CTarnSnmpUser& user)
{
    if (!CZRSNMPVarBinds(target, m_record, m_settings.snmpVersion).BuildVarBindList(m_pdu, m_list))
        return false;
    ZRCheckSNMPResult(kSnmpModule, SendRequest(user));
    m_objectsPerMessage = std::max(m_objectsPerMessage, m_record.GetLargestAfterTooBig());
    return true;
}

// Each request must answer or end one of the entries: what an agent refuses again and again, only ever
// together with another object, it will not give, and those entries end as refused.
bool CZRSNMPTransfer::AsksAgain(size_t leftBefore)
{
    const size_t left = CountLeftToAsk(m_list);
    if (left < leftBefore)
        return left > 0;
    for (ZRSNMP_OID_ENTRY& entry : m_list)
        entry.ended = entry.ended || IsLeftToAsk(entry);
    if (const int32_t status = m_record.GetResponseError().status;
        left > 0 && m_pReading && status != snmp::kStatusNoError)
        m_pReading->NoteRefusal(status);
    return false;
}

std::unique_ptr<snmp::CTarnSnmpUser> CZRSNMPTransfer::CreateUser() const
{
    const CZRString& community = m_settings.ResolveCommunity(m_pdu.GetCommunity());
    switch (m_settings.snmpVersion) {
    case snmp::kVersion1: return MakeCommunityUser<snmp::CSnmpv1User>(community);
    case snmp::kVersion2c: return MakeCommunityUser<snmp::CSnmpv2User>(community);
    case snmp::kVersion3: return MakeUsmUser(m_settings);
    default: return nullptr;
    }
}

snmp::Result CZRSNMPTransfer::SendRequest(snmp::CTarnSnmpUser& user)
{
    snmp::CTarnRetryInfo retry(m_settings.timeout, m_settings.retry);
    if (snmp::CSnmpv3UsmUser* pUsmUser = snmp::CSnmpv3UsmUser::From(user)) {
        if (const snmp::Result result = PrepareEngine(*pUsmUser, retry); result != snmp::kOk)
            return result;
    }

    // An agent that found a request too big is not sent one larger than it has answered.
    const int32_t objects = m_record.GetMibObjCount();
    const int32_t messages = m_objectsPerMessage > 0 && m_pdu.GetType() != Type::Set
                                 ? (objects + m_objectsPerMessage - 1) / m_objectsPerMessage
                                 : snmp::kFewestMessages;
    const auto exchange = [&](auto request) {
        return (m_manager.*request)(m_session, m_peer, m_agent, user, m_record, snmp::WaitMode::Complete,
                                    messages, &retry);
    };
    switch (m_pdu.GetType()) {
    case Type::Get: return exchange(&snmp::CTarnSnmpSyncManager::Get);
    case Type::GetNext: return exchange(&snmp::CTarnSnmpSyncManager::GetNext);
    case Type::Set: return exchange(&snmp::CTarnSnmpSyncManager::Set);
    }
    ZRRaiseSNMPError(kSnmpModule, kSnmpBadRequestType);
}

snmp::Result CZRSNMPTransfer::PrepareEngine(snmp::CSnmpv3UsmUser& user, snmp::CTarnRetryInfo& retry)
{
    if (const snmp::Result result = m_manager.EngineSearch(m_session, m_peer, m_agent, user, &retry);
        result != snmp::kOk)
        return result;

    // The module has neither digest nor cipher, and what was to be protected must not go out in the clear.
    switch (user.GetSecurityLevel()) {
    case snmp::kLevelAuthNoPriv: return snmp::kHmacFailed;
    case snmp::kLevelAuthPriv: return snmp::kEncryptFailed;
    default: return m_manager.TimeStampSyncronize(m_session, m_peer, m_agent, user, &retry);
    }
}

std::optional<bool> CZRSNMPTransfer::JudgeStep(uint32_t pass, bool direct)
{
    if (m_pdu.GetOperationType() == 0)
        return std::nullopt;

    const int32_t status = m_record.GetResponseError().status;
    if (m_pdu.GetType() == Type::Set) {
        const bool refused = status == snmp::kStatusNoSuchName || (direct && status != snmp::kStatusNoError);
        return refused ? std::optional(false) : std::nullopt;
    }

    const snmp::CTarnMibObj& answer = m_record[0];
    int32_t value = 0;
    const bool isInteger = status == snmp::kStatusNoError &&
                           answer.GetErrorStatus() == snmp::kStatusNoError &&
                           answer.GetIntegerValue(value) == snmp::kOk;
    if (m_pdu.GetType() == Type::Get) {
        m_pdu.SetOperationValue(value);
        return isInteger;
    }

    const auto index = CZRSNMPResponse::FindIndex(answer.GetOid(), m_list.front().baseOID);
    if (!isInteger || value != m_pdu.GetOperationType() || !index)
        return std::nullopt;
    m_pdu.SetOperationIndex(GetRowNumber(*index, pass));
    return true;
}

} // namespace zrcm
