#include "snmp/message/Pdu.h"

#include "snmp/manager/Log.h"
#include "snmp/manager/TarnSnmpManager.h"
#include "snmp/message/WellFormed.h"

#include <algorithm>

namespace zrcm::snmp {
namespace {

constexpr Fault kTooFewVarBinds = IllegalMessage("Illegal message. :shortVarBind");
constexpr Fault kTooManyVarBinds = IllegalMessage("Illegal message. :longVarBind");

// By PDU tag, and by error-status.
constexpr std::array kPduCounters{kInGetRequests, kInGetNexts, kInGetResponses, kInSetRequests, kInTraps};
constexpr std::array kErrorCounters{Counter{},    kInTooBigs,   kInNoSuchNames,
                                    kInBadValues, kInReadOnlys, kInGenErrs};

Asn1 DecodeValue(const BerElement& value)
{
    const uint32_t type = value.GetType();
    switch (type) {
    case kTypeInteger: return Asn1(value.ToInt32());
    case kTypeOid: return Asn1::Oid(value.OidToText());
    case kTypeOctetString:
    case kTypeIpAddress:
    case kTypeOpaque: return {value.contents, TagOfType(type), ClassOfType(type)};
    case kTypeCounter32:
    case kTypeGauge32:
    case kTypeTimeTicks:
        return {static_cast<uint32_t>(value.ToUnsigned()), TagOfType(type), ClassOfType(type)};
    case kTypeCounter64: return {value.ToUnsigned(), TagOfType(type), ClassOfType(type)};
    default: return IsExceptionType(type) ? Asn1(0) : Asn1::Null();
    }
}

// What the error fields of a response say about the varbind at a position, counted from 1.
int32_t StatusAtPosition(const ReceivedPdu& pdu, int32_t position, RequestType type)
{
    if (pdu.errorStatus == kStatusNoError || pdu.errorIndex == 0 || position == pdu.errorIndex)
        return pdu.errorStatus;
    const bool isSet = type == RequestType::Set;
    if (isSet && pdu.errorStatus == kStatusUndoFailed)
        return kStatusUndoFailed;
    if (position < pdu.errorIndex)
        return isSet ? kStatusNotSet : kStatusNoValue;
    return isSet && pdu.errorStatus == kStatusCommitFailed ? kStatusNotSet : kStatusUnset;
}

// The error-index as the varbind at a position of its message shows it.
void ShowErrorIndex(CTarnMibObj& varBind, const ReceivedPdu& pdu, int32_t position)
{
    varBind.SetErrorIndex(pdu.errorIndex, pdu.errorStatus != kStatusNoError && pdu.errorIndex == position);
}

void ApplyErrorFields(CTarnMibObj& varBind, const ReceivedPdu& pdu, int32_t position, RequestType type)
{
    if (varBind.GetErrorStatus() == kStatusNoError)
        varBind.SetErrorStatus(StatusAtPosition(pdu, position, type));
    ShowErrorIndex(varBind, pdu, position);
}

void NoteResponseError(const ReceivedPdu& pdu, CTarnMibObjCollection& record, EntryRun run)
{
    if (pdu.errorStatus == kStatusNoError || record.GetResponseError().status != kStatusNoError)
        return;
    const bool inRun = pdu.errorIndex > 0 && pdu.errorIndex <= run.count;
    record.SetResponseError({pdu.errorStatus, inRun ? run.first + pdu.errorIndex : pdu.errorIndex});
}

// The varbinds keep their names and values, since they are going to be sent again. A piecewise record
// cannot split a single varbind, so that one ends with the error, and the others of the request go on.
Result StoreTooBig(const ReceivedPdu& pdu, CTarnMibObjCollection& record, EntryRun run)
{
    for (int32_t i = run.first; i < std::min(run.End(), record.GetMibObjCount()); ++i) {
        record[i].SetErrorStatus(kStatusTooBig);
        ShowErrorIndex(record[i], pdu, i - run.first + 1);
    }
    record.SetRunStatus(run, kEntryAnswered);
    record.AddResendCount(pdu.requestId);
    // Only a single varbind cannot be split any further.
    if (run.count == 1)
        NoteResponseError(pdu, record, run);
    return run.count == 1 && record.IsPiecewise() ? kOk : kTooBig;
}

// An error answer is judged by its error-status and error-index alone, whatever its varbinds: agents send
// them empty, or of another length, or echo the request with names of their own. Each varbind of the request
// keeps its name and value.
Result StoreErrorFields(const ReceivedPdu& pdu, CTarnMibObjCollection& record, EntryRun run)
{
    const RequestType type = record.GetRequestType();
    for (int32_t i = run.first; i < std::min(run.End(), record.GetMibObjCount()); ++i) {
        record[i].SetErrorStatus(StatusAtPosition(pdu, i - run.first + 1, type));
        ShowErrorIndex(record[i], pdu, i - run.first + 1);
    }
    NoteResponseError(pdu, record, run);
    record.SetRunStatus(run, kEntryAnswered);
    return kOk;
}

// Whether the answer, which is not too big, tells what became of each object of its message. One that names
// none of several, or that has another number of varbinds and no error, is no answer to any one of them; a
// piecewise record asks for them again in halves, and a single object ends with the error (or, without
// one, as refused).
bool IsAnswerOfEachObject(const ReceivedPdu& pdu, EntryRun run, int32_t varBindCount)
{
    if (pdu.errorStatus != kStatusNoError)
        return pdu.errorIndex >= 1 && pdu.errorIndex <= run.count;
    return varBindCount == run.count;
}

Result StorePieceOfNoObject(const ReceivedPdu& pdu, CTarnMibObjCollection& record, EntryRun run)
{
    record.SetRunStatus(run, kEntryAnswered);
    if (run.count > 1)
        return kNamesNoObject;
    if (CTarnMibObj* pVarBind = record.GetMibObj(run.first)) {
        pVarBind->SetErrorStatus(pdu.errorStatus != kStatusNoError ? pdu.errorStatus : kStatusIllegalMessage);
        ShowErrorIndex(*pVarBind, pdu, 1);
    }
    NoteResponseError(pdu, record, run);
    return kOk;
}

} // namespace

Asn1 MakePdu(uint32_t tag, int32_t requestId, int32_t errorStatus, int32_t errorIndex, const Asn1& varBinds)
{
    return Asn1::Constructed(tag, BerClass::Context, Asn1(requestId), Asn1(errorStatus), Asn1(errorIndex),
                             varBinds);
}

Asn1 MakeVarBind(const CTarnMibObj& varBind, RequestType type)
{
    return Asn1::Sequence(Asn1::Oid(varBind.GetOid().GetString()),
                          type == RequestType::Set ? varBind.GetValue() : Asn1::Null());
}

Asn1 MakeVarBindList(const CTarnMibObjCollection& record, EntryRun run, RequestType type)
{
    Asn1 list = Asn1::Sequence();
    for (int32_t i = run.first; i < run.End(); ++i)
        list.AppendElement(MakeVarBind(record[i], type));
    return list;
}

ReceivedPdu::ReceivedPdu(const BerElement& pdu) : tag(pdu.identifier.tag)
{
    if (tag == kPduTrapV1) {
        varBinds = pdu.Split<6>().back();
        return;
    }
    const auto [id, status, index, list] = pdu.Split<4>();
    requestId = id.ToInt32();
    errorStatus = status.ToInt32();
    errorIndex = index.ToInt32();
    varBinds = list;
}

CTarnMibObj DecodeVarBind(const BerElement& varBind)
{
    const auto [name, value] = varBind.Split<2>();
    if (!IsSnmpValue(value)) {
        CTarnMibObj unreadable(CTarnOid(name.OidToText()), Asn1(0));
        unreadable.SetErrorStatus(kStatusNoSuchInstance);
        unreadable.SetUnreadable();
        return unreadable;
    }
    CTarnMibObj decoded(CTarnOid(name.OidToText()), DecodeValue(value));
    // Between the identifier octet, the only one that SNMP allows, and the contents.
    const size_t lengthSize =
        value.encoding.size() - std::min(value.encoding.size(), value.contents.size() + 1);
    if (value.IsPresent() && lengthSize <= sizeof(uint32_t)) {
        uint32_t field = 0;
        for (const uint8_t octet : value.encoding.subspan(1, lengthSize))
            field = field << 8 | octet;
        decoded.SetReceivedLengthField(field);
    }
    decoded.SetErrorStatus(IsExceptionType(value.GetType()) ? static_cast<int32_t>(value.GetType())
                                                            : kStatusNoError);
    return decoded;
}

Result DecodeVarBinds(const BerElement& list, std::vector<CTarnMibObj>& varBinds)
{
    CBerReader reader(list.contents);
    for (BerElement element = reader.Next(); element.IsPresent(); element = reader.Next()) {
        if (varBinds.emplace_back(DecodeVarBind(element)).GetOid().IsEmpty())
            return kInternalError;
    }
    return kOk;
}

void CountReceivedPdu(CTarnSnmpManager& manager, uint32_t tag)
{
    if (tag < kPduCounters.size())
        manager.CountStatistics(kPduCounters[tag]);
}

Result StoreResponse(CTarnSnmpManager& manager, const ReceivedPdu& pdu, CTarnMibObjCollection& record,
                     EntryRun run)
{
    if (static_cast<uint32_t>(pdu.errorStatus) < kErrorCounters.size())
        manager.CountStatistics(kErrorCounters[pdu.errorStatus]);
    if (pdu.errorStatus == kStatusTooBig)
        return StoreTooBig(pdu, record, run);

    const RequestType type = record.GetRequestType();
    const bool splits = record.IsPiecewise() && (type == RequestType::Get || type == RequestType::GetNext);
    if (splits && !IsAnswerOfEachObject(pdu, run, pdu.varBinds.CountElements())) {
        CLog(manager, kLibFile, "tarnExpandPdu").Write(LogLevel::Failure, "Answer names no object.");
        return StorePieceOfNoObject(pdu, record, run);
    }
    const Result result = tarnExpandPdu(manager, pdu, record, run);
    if (result == kOk && record.GetResendCount(pdu.requestId) > 0)
        record.NoteAnsweredAfterTooBig(run.count);
    return result;
}

Result tarnExpandPdu(CTarnSnmpManager& manager, const ReceivedPdu& pdu, CTarnMibObjCollection& record,
                     EntryRun run)
{
    const CLog log(manager, kLibFile, "tarnExpandPdu");
    // Such a request has an entry but asks for nothing.
    if (record.GetRequestParam().IsEngineRequest()) {
        record.SetRunStatus(run, kEntryAnswered);
        return kOk;
    }

    const RequestType type = record.GetRequestType();
    const bool hasRows = type == RequestType::GetBulk || type == RequestType::Walk;
    if (pdu.errorStatus != kStatusNoError && !hasRows)
        return StoreErrorFields(pdu, record, run);
    const int32_t count = pdu.varBinds.CountElements();
    if (!hasRows && count != run.count)
        return log.Fail(count < run.count ? kTooFewVarBinds : kTooManyVarBinds);

    const bool namesAreFixed = type == RequestType::Get || type == RequestType::Set;
    CBerReader reader(pdu.varBinds.contents);
    int32_t index = run.first;
    for (int32_t position = 1; position <= count; ++position) {
        if (index >= run.End()) {
            log.Write(LogLevel::Failure, "Over VarBind dumped.");
            continue;
        }
        CTarnMibObj received = DecodeVarBind(reader.Next());
        if (received.GetOid().IsEmpty() || index >= record.GetMibObjCount())
            return kInternalError;
        if (namesAreFixed && received.GetOid() != record[index].GetOid()) {
            log.Write(LogLevel::Failure, "OID unmuch.");
            continue;
        }
        ApplyErrorFields(received, pdu, position, type);
        NoteResponseError(pdu, record, run);
        record[index] = std::move(received);
        record.SetStatusAt(index++, kEntryAnswered);
    }
    return kOk;
}

} // namespace zrcm::snmp
