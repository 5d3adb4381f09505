#include "modules/snmp/transfer/ZRSNMPTransfer.h"

#include "foundation/error/ZROperation.h"
#include "modules/snmp/ZRSNMPErrors.h"
#include "modules/snmp/transfer/ZRSNMPResponse.h"
#include "modules/snmp/transfer/ZRSNMPVarBinds.h"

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

} // namespace

CZRSNMPTransfer::CZRSNMPTransfer(snmp::CTarnSnmpSyncManager& manager, snmp::CTarnSnmpAgent& agent,
                                 CZRSNMPTransport& transport, const ZRSNMPSettings& settings, CZRSNMPPDU& pdu)
    : m_manager(manager),
      m_agent(agent),
      m_peer(transport.GetPeerName()),
      m_settings(settings),
      m_pdu(pdu),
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
    if (type == Type::GetNext && !direct)
        return Walk(*pTarget, *user);
    if (!Exchange(*pTarget, *user))
        return false;
    if (const std::optional<bool> succeeded = JudgeStep(0, direct))
        return *succeeded;
    CZRSNMPResponse response(*pTarget, m_record, m_settings.snmpVersion);
    if (direct) {
        response.StoreDirectResult(type, m_list);
        return true;
    }
    return response.expandResponse(type, m_list);
}

// Each pass asks for the next row of every column that has not ended. JOBMIB asks once, for the first rows.
bool CZRSNMPTransfer::Walk(CZRTarget& target, snmp::CTarnSnmpUser& user)
{
    CZRSNMPResponse response(target, m_record, m_settings.snmpVersion);
    const uint32_t passes = m_pdu.GetJobMIBValue() ? 1 : m_pdu.GetMaxRows();
    bool advanced = false;
    for (uint32_t pass = 0; (passes == 0 || pass < passes) && Exchange(target, user);) {
        if (const std::optional<bool> succeeded = JudgeStep(pass, false))
            return *succeeded;
        if (EndRefusedEntry())
            continue;
        advanced = response.expandResponse(Type::GetNext, m_list) || advanced;
        ++pass;
    }
    return advanced;
}

bool CZRSNMPTransfer::Exchange(CZRTarget& target, snmp::CTarnSnmpUser& user)
{
    if (!CZRSNMPVarBinds(target, m_record, m_settings.snmpVersion).BuildVarBindList(m_pdu, m_list))
        return false;
    ZRCheckSNMPResult(kSnmpModule, SendRequest(user));
    return true;
}

// Version 1 has no endOfMibView: past the end of its MIB an agent refuses the request with noSuchName and
// the place of the object in it. Nothing follows a later name either, so its entry ends too, and the others
// are asked again. Without a place the walk is over.
bool CZRSNMPTransfer::EndRefusedEntry()
{
    const snmp::ResponseError error = m_record.GetResponseError();
    if (error.status != snmp::kStatusNoSuchName)
        return false;
    const ZRSNMP_OID_ENTRY* pRefused = nullptr;
    int32_t place = 0;
    for (const ZRSNMP_OID_ENTRY& entry : m_list) {
        if (!entry.ended && ++place == error.index)
            pRefused = &entry;
    }
    const std::vector<uint32_t> end =
        pRefused ? snmp::CTarnOid(pRefused->requestOID).GetArcs() : std::vector<uint32_t>();
    for (ZRSNMP_OID_ENTRY& entry : m_list)
        entry.ended = entry.ended || snmp::CTarnOid(entry.requestOID).GetArcs() >= end;
    return true;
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

    const auto exchange = [&](auto request) {
        return (m_manager.*request)(m_session, m_peer, m_agent, user, m_record, snmp::WaitMode::Complete,
                                    snmp::kFewestMessages, &retry);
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
