#include "modules/snmp/transfer/ZRSNMPResponse.h"

#include "foundation/net/ZRSocketAddress.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "modules/snmp/ZRSNMPErrors.h"
#include "modules/snmp/definitions/ZRSNMPOID.h"
#include "modules/snmp/transfer/ZRSNMPReading.h"

#include <algorithm>

namespace zrcm {
namespace {

using Type = ZRSNMP_REQUEST_PDU_TYPE;

// RFC 2578, section 3.5. Each arc of an index makes a level of properties.
constexpr size_t kMaxArcs = 128;
constexpr size_t kIpAddressSize = 4;

// The library gives noSuchObject, noSuchInstance and endOfMibView as statuses, with a value that means
// nothing.
bool IsException(const snmp::CTarnMibObj& answer)
{
    return snmp::IsExceptionType(static_cast<uint32_t>(answer.GetErrorStatus()));
}

bool Follows(const snmp::CTarnOid& name, const std::string& previous)
{
    return name.GetArcs() > snmp::CTarnOid(previous).GetArcs();
}

void StoreIpAddress(ZRBytesView bytes, CZRVariant& value)
{
    if (bytes.size() != kIpAddressSize)
        return;
    CZRSocketAddress address;
    address.SetAddressBytes(bytes);
    value.SetSocketAddress(address);
}

void StoreOid(std::string_view text, const CZRSNMPOID& definition, CZRVariant& value)
{
    const ZRBytes octets = CZRSNMPOID::ToOIDOctets(text);
    if (definition.GetType() == ZRSNMPValueType::OidString)
        value.SetString(definition.GetOIDString(octets));
    else
        value.SetBinary(ZRBytesView(octets));
}

} // namespace

// An answer that names the column itself has no row to go to.
std::optional<std::string_view> CZRSNMPResponse::FindRow(const snmp::CTarnOid& name,
                                                         const ZRSNMP_OID_ENTRY& entry)
{
    const std::optional<std::string_view> index = FindIndex(name, entry.baseOID);
    if (index && index->empty())
        ZRRaiseSNMPError(kSnmpModule, kSnmpWrongAnswerName);
    return index;
}

std::optional<std::string_view> CZRSNMPResponse::FindIndex(const snmp::CTarnOid& name, std::string_view base)
{
    std::string_view rest = name.GetString();
    if (!rest.starts_with(base) || name.GetArcCount() > kMaxArcs)
        return std::nullopt;
    rest.remove_prefix(base.size());
    if (rest.empty())
        return rest;
    return rest.starts_with('.') ? std::optional(rest.substr(1)) : std::nullopt;
}

const snmp::CTarnMibObj* CZRSNMPResponse::FindResponseMibObj(std::string_view base, bool exact) const
{
    for (int32_t i = 0; i < m_record.GetMibObjCount(); ++i) {
        const std::optional<std::string_view> index = FindIndex(m_record[i].GetOid(), base);
        if (index && (!exact || index->empty()))
            return &m_record[i];
    }
    return nullptr;
}

bool CZRSNMPResponse::expandResponse(Type type, ZRSNMP_OID_LIST& list)
{
    // Every request but a set is read piecewise, and the refusal of a set fails it whole.
    if (const int32_t status = m_record.GetResponseError().status;
        !m_record.IsPiecewise() && status != snmp::kStatusNoError)
        ZRRaiseSNMPError(kSnmpModule, status);

    // What the call reads is its own until the end of the list.
    const CZRTargetLock lock(m_pReading ? nullptr : &m_target);
    if (type == Type::GetNext)
        return ExpandNext(list);
    for (ZRSNMP_OID_ENTRY& entry : list) {
        if (!entry.ended && !entry.answered && !ExpandEntry(type, entry))
            return false;
    }
    return true;
}

bool CZRSNMPResponse::ExpandEntry(Type type, ZRSNMP_OID_ENTRY& entry)
{
    const snmp::CTarnMibObj* pAnswer = FindResponseMibObj(entry.baseOID, type == Type::Get);
    if (!pAnswer && type == Type::Get)
        ZRRaiseSNMPError(kSnmpModule, kSnmpWrongAnswerName);
    if (!pAnswer)
        return false;
    if (IsAskedAgain(*pAnswer))
        return true;
    entry.answered = true;
    if (IsRefused(*pAnswer)) {
        NoteRefusal(*pAnswer);
        entry.ended = true;
        return true;
    }

    // A value that cannot be read as its type leaves that field of a get unread, and the rest of the answer
    // stands. A noSuchObject or noSuchInstance of the agent's own fails the get.
    if (pAnswer->IsUnreadable() && type == Type::Get)
        return true;
    const int32_t status = pAnswer->GetErrorStatus();
    if (status != snmp::kStatusNoError)
        ZRRaiseSNMPError(kSnmpModule, IsException(*pAnswer) ? kSnmpBadValue : status);
    if (type != Type::Set) {
        entry.requestOID = pAnswer->GetOid().GetString();
        StoreAnswer(*pAnswer, entry);
    }
    return true;
}

// Printers leave out single columns of a table, so the end of one column is no end of the others. The answer
// holds a varbind for each entry that was asked, in the same order. A column ends where its answer leaves its
// subtree, where the agent says it has nothing more (endOfMibView, noSuchObject, noSuchInstance), where the
// name does not advance, which would keep a walk going for ever, and where the agent refused it. A value that
// cannot be read as its type leaves that cell unread, and the column goes on from its name.
bool CZRSNMPResponse::ExpandNext(ZRSNMP_OID_LIST& list)
{
    bool advanced = false;
    int32_t position = 0;
    std::optional<std::vector<uint32_t>> mibEnd;
    for (ZRSNMP_OID_ENTRY& entry : list) {
        if (entry.ended || entry.answered)
            continue;
        const snmp::CTarnMibObj* pAnswer = m_record.GetMibObj(position++);
        if (pAnswer && IsAskedAgain(*pAnswer))
            continue;
        if (pAnswer && IsRefused(*pAnswer)) {
            NoteRefusal(*pAnswer);
            entry.ended = true;
            // Whichever message of the pass it came in, the least such name ends the MIB.
            if (std::vector<uint32_t> arcs = snmp::CTarnOid(entry.requestOID).GetArcs();
                IsPastTheMib(*pAnswer) && (!mibEnd || arcs < *mibEnd))
                mibEnd = std::move(arcs);
            continue;
        }
        entry.ended = !pAnswer || (IsException(*pAnswer) && !pAnswer->IsUnreadable()) ||
                      !FindIndex(pAnswer->GetOid(), entry.baseOID) ||
                      !Follows(pAnswer->GetOid(), entry.requestOID);
        if (entry.ended)
            continue;
        if (pAnswer->GetErrorStatus() != snmp::kStatusNoError && !pAnswer->IsUnreadable())
            ZRRaiseSNMPError(kSnmpModule, kSnmpBadValue);
        entry.answered = true;
        entry.requestOID = pAnswer->GetOid().GetString();
        if (!pAnswer->IsUnreadable())
            StoreAnswer(*pAnswer, entry);
        advanced = true;
    }
    // Nothing follows a later name either.
    for (ZRSNMP_OID_ENTRY& entry : list)
        entry.ended = entry.ended || (mibEnd && snmp::CTarnOid(entry.requestOID).GetArcs() >= *mibEnd);
    return advanced;
}

// In a piecewise record, the agent's error names the one object that it refused. The others of the same
// message are marked for a request of their own.
bool CZRSNMPResponse::IsAskedAgain(const snmp::CTarnMibObj& answer) const
{
    const int32_t status = answer.GetErrorStatus();
    return m_record.IsPiecewise() && (status == snmp::kStatusNoValue || status == snmp::kStatusUnset);
}

bool CZRSNMPResponse::IsRefused(const snmp::CTarnMibObj& answer) const
{
    return m_record.IsPiecewise() && answer.GetErrorStatus() != snmp::kStatusNoError && !IsException(answer);
}

// Version 1 has no endOfMibView: past the end of its MIB an agent refuses a get-next with noSuchName.
bool CZRSNMPResponse::IsPastTheMib(const snmp::CTarnMibObj& answer) const
{
    return m_snmpVersion == snmp::kVersion1 && answer.GetErrorStatus() == snmp::kStatusNoSuchName;
}

// An agent of version 1 says noSuchName of an object that it lacks, which is no refusal, but only when its
// index names the object in the message that it answers: with one of 0, or beyond that message, it refused
// the message, though the index may count as far into the whole request.
void CZRSNMPResponse::NoteRefusal(const snmp::CTarnMibObj& answer) const
{
    const bool lacks = answer.GetErrorStatus() == snmp::kStatusNoSuchName && answer.IsNamedByErrorIndex();
    if (m_pReading && !lacks)
        m_pReading->NoteRefusal(answer.GetErrorStatus());
}

void CZRSNMPResponse::StoreDirectResult(Type type, const ZRSNMP_OID_LIST& list)
{
    const CZRTargetLock lock(m_target);
    StoreDirectError(list);

    int32_t position = 0;
    for (const ZRSNMP_OID_ENTRY& entry : list) {
        const snmp::CTarnMibObj* pAnswer = m_record.GetMibObj(position++);
        if (!pAnswer)
            ZRRaiseSNMPError(kSnmpModule, kSnmpMissingAnswer);

        const CZRString& path = entry.pOID->GetPropertyPath();
        const bool isException = IsException(*pAnswer);
        if (CZRProperty* pTag = lock.GetProperty(path + "DirectContentsTag", true))
            pTag->SetByte(static_cast<uint8_t>(isException ? pAnswer->GetErrorStatus() : pAnswer->GetType()));
        if (CZRProperty* pLength = lock.GetProperty(path + "DirectContentsLength", true))
            pLength->SetULong(isException ? 0 : pAnswer->GetLengthField());
        if (type == Type::Set)
            continue;

        if (CZRProperty* pNext = lock.GetProperty(path + "DirectNextOID", true))
            pNext->SetString(pAnswer->GetOid().GetString());
        StoreAnswer(*pAnswer, entry);
    }
}

// Where the response reports no error, the first varbind that has one of its own speaks for it.
void CZRSNMPResponse::StoreDirectError(const ZRSNMP_OID_LIST& list)
{
    snmp::ResponseError error = m_record.GetResponseError();
    for (int32_t i = 0; i < m_record.GetMibObjCount() && error.status == snmp::kStatusNoError; ++i)
        error = {m_record[i].GetErrorStatus(), m_record[i].GetErrorIndex()};

    CZRString path;
    for (size_t i = 0; i < list.size() && path.IsEmpty(); ++i)
        path = list[i].pOID->GetPropertyPath();
    ZRWriteProperty(&m_target, path + "DirectErrorStatus", CZRVariant(error.status));
    ZRWriteProperty(&m_target, path + "DirectErrorIndex", CZRVariant(error.index));
}

void CZRSNMPResponse::StoreAnswer(const snmp::CTarnMibObj& answer, const ZRSNMP_OID_ENTRY& entry)
{
    CZRVariant* pValue =
        m_pReading ? StageValue(answer.GetOid(), entry) : MakeProperty(answer.GetOid(), entry);
    if (!pValue)
        return;
    StoreResponseValue(answer, *entry.pOID, *pValue);
    m_stored = true;

    // The reading stamps its values itself.
    CZRProperty* pStamp =
        m_pReading ? nullptr : m_target.GetProperties().GetProperty(entry.pOID->GetTimeStumpPath(), true);
    if (pStamp) {
        CZRDateTime now;
        now.SetNow();
        pStamp->SetDateTime(now);
    }
}

CZRVariant* CZRSNMPResponse::MakeProperty(const snmp::CTarnOid& name, const ZRSNMP_OID_ENTRY& entry)
{
    const CZRSNMPOID& definition = *entry.pOID;
    CZRProperty& root = m_target.GetProperties();
    if (!definition.IsTable())
        return root.GetProperty(definition.GetPropertyPath(), true);

    CZRProperty* pTable = root.GetProperty(definition.GetParentPropertyPath(), true);
    const std::optional<std::string_view> index = pTable ? FindRow(name, entry) : std::nullopt;
    return index ? pTable->GetProperty(CZRString(*index) + "." + definition.GetPropertyPath(), true)
                 : nullptr;
}

CZRVariant* CZRSNMPResponse::StageValue(const snmp::CTarnOid& name, const ZRSNMP_OID_ENTRY& entry)
{
    if (!entry.pOID->IsTable())
        return m_pReading->Store(*entry.pOID, {});
    const std::optional<std::string_view> index = FindRow(name, entry);
    return index ? m_pReading->Store(*entry.pOID, *index) : nullptr;
}

void CZRSNMPResponse::StoreResponseValue(const snmp::CTarnMibObj& answer, const CZRSNMPOID& definition,
                                         CZRVariant& property) const
{
    const snmp::Asn1& value = answer.GetValue();
    switch (IsException(answer) ? snmp::kTypeNull : answer.GetType()) {
    case snmp::kTypeInteger: return property.SetLong(value.ToInt32());
    case snmp::kTypeOctetString: return property.SetBinary(ZRBytesView(value.GetContents()));
    case snmp::kTypeIpAddress: return StoreIpAddress(value.GetContents(), property);
    case snmp::kTypeOid: return StoreOid(value.OidToText(), definition, property);
    case snmp::kTypeCounter32:
    case snmp::kTypeGauge32:
    case snmp::kTypeTimeTicks: return property.SetULong(value.ToUInt32());
    case snmp::kTypeNull: return property.SetString("");
    case snmp::kTypeCounter64:
        if (m_snmpVersion != snmp::kVersion1)
            return property.SetUInt64(value.ToUInt64());
        break;
    default: break;
    }
    ZRRaiseSNMPError(kSnmpModule, kSnmpBadValue);
}

} // namespace zrcm
