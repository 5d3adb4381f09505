// Answers a pending SNMP request with any datagrams. The first byte chooses the user, the second the request
// and, by its high bit, whether it is read piecewise. Whatever the record takes must have come from a
// datagram that was whole, with its value as it was sent or none at all; a varbind that an error answer left
// without one of its own keeps the name and the NULL that were asked, and shows the error fields of a whole
// answer. A varbind of a Get, GetNext or Set is named by the error-index only where an error answer to its
// message gave its place in that message, and is so named where every answer to its message did.

#include "fuzz/SnmpFuzzManager.h"
#include "fuzz/SnmpValueCheck.h"
#include "snmp/message/WellFormed.h"

#include <cstdlib>
#include <optional>
#include <ranges>

namespace zrcm::snmp {
namespace {

constexpr uint32_t kRowLimit = 8;

Result Ask(FuzzManager& fuzz, RequestType type, CTarnSnmpUser& user, CTarnMibObjCollection& record)
{
    CTarnSnmpAgent agent;
    if (type <= RequestType::Walk) {
        agent.GetV3UsmAgent().SetEngineId(ZRAsBytes("engine"));
        agent.GetV3UsmAgent().SetEngineTime(5, 1000);
    }

    constexpr std::string_view kPeer = FuzzManager::kPeer;
    constexpr WaitMode kMode = WaitMode::Complete;
    CTarnSnmpSyncManager& manager = fuzz.manager;
    manager.SetConfig({.splitThreshold = 3, .walkRepetitions = 3, .walkRowLimit = kRowLimit});
    switch (type) {
    case RequestType::GetNext:
        return manager.GetNext(fuzz.session, kPeer, agent, user, record, kMode, 1, nullptr);
    case RequestType::GetBulk:
        return manager.GetBulk(fuzz.session, kPeer, agent, user, record, kMode, 1, 4, nullptr);
    case RequestType::Set: return manager.Set(fuzz.session, kPeer, agent, user, record, kMode, -1, nullptr);
    case RequestType::Walk: return manager.Walk(fuzz.session, kPeer, agent, user, record, kMode, nullptr);
    default: return manager.Get(fuzz.session, kPeer, agent, user, record, kMode, 1, nullptr);
    }
}

struct SentVarBind
{
    std::string name;
    BerElement value;
};

// The varbinds of the datagrams that are whole from end to end, wherever they sit.
std::vector<SentVarBind> CollectVarBinds(const std::vector<ZRBytesView>& datagrams)
{
    std::vector<SentVarBind> varBinds;
    for (const ZRBytesView datagram : datagrams) {
        std::vector<SentVarBind> found;
        const auto collect = [&](const BerElement& element) {
            if (element.GetType() != kTypeSequence || !element.identifier.constructed)
                return;
            CBerReader reader(element.contents);
            const BerElement name = reader.Next();
            const BerElement value = reader.Next();
            if (reader.AtEnd() && name.GetType() == kTypeOid && fuzz::IsWhole(name) && fuzz::IsWhole(value))
                found.push_back({name.OidToText(), value});
        };
        const BerElement message = BerElement::Parse(datagram);
        if (message.encoding.size() == datagram.size() && fuzz::VisitWhole(message, collect, true))
            varBinds.insert(varBinds.end(), found.begin(), found.end());
    }
    return varBinds;
}

bool IsTakenFrom(const CTarnMibObj& taken, const SentVarBind& sent)
{
    return fuzz::IsShownAsSent(taken, sent.name, sent.value);
}

constexpr uint8_t kResponse = 0xA2;

struct ResponseFields
{
    int32_t requestId = 0;
    int32_t status = 0;
    int32_t index = 0;
    int32_t varBindCount = 0;
};

// The fields of a Response PDU; nothing for any other element.
std::optional<ResponseFields> ReadResponse(const BerElement& pdu)
{
    if (pdu.encoding.empty() || pdu.encoding.front() != kResponse)
        return std::nullopt;
    CBerReader reader(pdu.contents);
    const BerElement id = reader.Next();
    const BerElement status = reader.Next();
    const BerElement index = reader.Next();
    const BerElement varBinds = reader.Next();
    const bool integers =
        id.GetType() == kTypeInteger && status.GetType() == kTypeInteger && index.GetType() == kTypeInteger;
    if (!integers)
        return std::nullopt;
    return ResponseFields{id.ToInt32(), status.ToInt32(), index.ToInt32(), varBinds.CountElements()};
}

// The fields of a Response PDU that reports an error; nothing for any other element.
std::optional<ResponseFields> ReadErrorAnswer(const BerElement& pdu)
{
    const std::optional<ResponseFields> fields = ReadResponse(pdu);
    return fields && fields->status != kStatusNoError ? fields : std::nullopt;
}

// The fields of each Response inside a whole datagram, with an error or without.
std::vector<ResponseFields> CollectResponses(const std::vector<ZRBytesView>& datagrams)
{
    std::vector<ResponseFields> responses;
    for (const ZRBytesView datagram : datagrams) {
        const auto collect = [&](const BerElement& element) {
            if (const std::optional<ResponseFields> fields = ReadResponse(element))
                responses.push_back(*fields);
        };
        const BerElement message = BerElement::Parse(datagram);
        if (message.encoding.size() == datagram.size())
            fuzz::VisitWhole(message, collect, true);
    }
    return responses;
}

// The error status goes to the varbind that the index names; those before and behind it get the library's
// own marks. A piecewise request asks for one object alone when an answer told nothing of each; if the
// answer to that one, without an error, holds another number of varbinds, the object ends as refused with
// that answer's error-index, whatever it is.
bool IsJudgedByErrorFields(const CTarnMibObj& varBind, std::string_view asked, bool piecewise,
                           int32_t requestId, const std::vector<ResponseFields>& responses)
{
    if (varBind.GetOid().GetString() != asked || !(varBind.GetValue() == Asn1::Null()))
        return false;
    const int32_t status = varBind.GetErrorStatus();
    const int32_t index = varBind.GetErrorIndex();
    if (piecewise && status == kStatusIllegalMessage) {
        return std::ranges::any_of(responses, [&](const ResponseFields& answer) {
            return answer.requestId == requestId && answer.status == kStatusNoError &&
                   answer.index == index && answer.varBindCount != 1;
        });
    }
    constexpr int32_t kMarks[] = {kStatusNoValue, kStatusUnset, kStatusNotSet, kStatusUndoFailed};
    return std::ranges::any_of(responses, [&](const ResponseFields& error) {
        return error.status != kStatusNoError && error.index == index &&
               (error.status == status || std::ranges::find(kMarks, status) != std::end(kMarks));
    });
}

// The error fields of the first datagram, if it is a well-formed error answer to the first request
// (request-id 2) of a user of version 1 (kind 0) or 2c (kind 1). tooBig asks again in parts, so it is left
// out.
std::optional<ResponseFields> ErrorAnswerToTheFirstRequest(const std::vector<ZRBytesView>& datagrams,
                                                           uint32_t kind)
{
    constexpr int32_t kFirstRequestId = 2;
    if (kind > 1 || datagrams.empty() || !IsWellFormedMessage(datagrams.front()))
        return std::nullopt;
    CBerReader message(BerElement::Parse(datagrams.front()).contents);
    const BerElement version = message.Next();
    const BerElement community = message.Next();
    const std::optional<ResponseFields> error = ReadErrorAnswer(message.Next());
    if (version.ToUInt32() != kind || ZRAsText(community.contents) != "public" || !error ||
        error->requestId != kFirstRequestId || error->status == kStatusTooBig)
        return std::nullopt;
    return error;
}

// Each answered varbind, other than those kept to be sent again in smaller parts.
bool IsEachTakenFromAWholeMessage(const CTarnMibObjCollection& record, const std::vector<std::string>& asked,
                                  const std::vector<ZRBytesView>& datagrams)
{
    const std::vector<SentVarBind> sent = CollectVarBinds(datagrams);
    const std::vector<ResponseFields> responses = CollectResponses(datagrams);
    for (int32_t i = 0; i < record.GetMibObjCount(); ++i) {
        const auto matches = [&](const SentVarBind& varBind) { return IsTakenFrom(record[i], varBind); };
        const bool judged = i < static_cast<int32_t>(asked.size()) &&
                            IsJudgedByErrorFields(record[i], asked[i], record.IsPiecewise(),
                                                  record.GetRequestId(i), responses);
        if (record.IsAnswered(i) && record[i].GetErrorStatus() != kStatusTooBig &&
            std::ranges::none_of(sent, matches) && !judged)
            return false;
    }
    return true;
}

// Whether the error-index names each varbind as the answers to the message that carried it say: the index
// counts the varbinds of that message, not of the record, whose messages a split makes smaller.
bool IsNamedAsItsMessageSays(const CTarnMibObjCollection& record, const std::vector<ZRBytesView>& datagrams)
{
    const std::vector<ResponseFields> responses = CollectResponses(datagrams);
    for (int32_t i = 0; i < record.GetMibObjCount(); ++i) {
        const int32_t requestId = record.GetRequestId(i);
        const int32_t position = i - record.GetRunAt(i).first + 1;
        const auto answers = [&](const ResponseFields& answer) { return answer.requestId == requestId; };
        const auto names = [&](const ResponseFields& answer) {
            return answers(answer) && answer.status != kStatusNoError && answer.index == position;
        };
        const bool namedByAll = std::ranges::any_of(responses, answers) &&
                                std::ranges::all_of(responses | std::views::filter(answers), names);
        const bool named = record[i].IsNamedByErrorIndex();
        if (record.IsAnswered(i) && (named ? !std::ranges::any_of(responses, names) : namedByAll))
            return false;
    }
    return true;
}

} // namespace
} // namespace zrcm::snmp

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zrcm::snmp;
    zrcm::CZRByteReader input({data, size});
    constexpr uint8_t kPiecewise = 0x80;
    const uint32_t kind = input.ReadU8() % FuzzManager::kUserKinds;
    const auto user = FuzzManager::MakeUser(kind);
    const uint8_t request = input.ReadU8();
    const auto type =
        static_cast<RequestType>((request & ~kPiecewise) % static_cast<uint32_t>(RequestType::TimeSync));
    FuzzManager fuzz(input.TakeRest());

    const std::vector<std::string> asked = {"1.3.1", "1.3.2", "1.3.3"};
    CTarnMibObjCollection record;
    record.SetPiecewise((request & kPiecewise) != 0);
    for (const std::string& name : asked)
        record.Append(CTarnMibObj(CTarnOid(name)));
    const Result result = Ask(fuzz, type, *user, record);
    // The decoders' word to the wait is never the result.
    if (result == kNamesNoObject)
        std::abort();

    // An error answer is an answer, whatever its varbinds: the wait ends with it, and each varbind shows it.
    const bool fixedNames =
        type == RequestType::Get || type == RequestType::GetNext || type == RequestType::Set;
    if (const auto error = ErrorAnswerToTheFirstRequest(fuzz.received, kind);
        error && fixedNames && !record.IsPiecewise()) {
        const auto shows = [&](int32_t i) { return record[i].GetErrorIndex() == error->index; };
        if (result != kOk || fuzz.received.size() != 1 || record.GetMibObjCount() != 3 ||
            !std::ranges::all_of(std::views::iota(0, 3), shows))
            std::abort();
    }
    if (result != kOk)
        return 0;

    const int32_t count = record.GetMibObjCount();
    const bool sound = type == RequestType::Walk
                           ? count <= static_cast<int32_t>(kRowLimit)
                           : type == RequestType::GetBulk || (count == 3 && record.IsComplete());
    if (!sound || record.GetEntryCount() != count ||
        !IsEachTakenFromAWholeMessage(record, asked, fuzz.received) ||
        (fixedNames && !IsNamedAsItsMessageSays(record, fuzz.received)))
        std::abort();
    return 0;
}
