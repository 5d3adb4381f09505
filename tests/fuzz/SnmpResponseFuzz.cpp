// Answers a pending SNMP request with any datagrams. The first byte chooses the user, the second the request.
// Whatever the record takes must have come from a datagram that was whole, with its value as it was sent or
// none at all.

#include "fuzz/SnmpFuzzManager.h"
#include "fuzz/SnmpValueCheck.h"

#include <cstdlib>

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

// Each answered varbind, other than those kept to be sent again in smaller parts.
bool IsEachTakenFromAWholeMessage(const CTarnMibObjCollection& record,
                                  const std::vector<ZRBytesView>& datagrams)
{
    const std::vector<SentVarBind> sent = CollectVarBinds(datagrams);
    for (int32_t i = 0; i < record.GetMibObjCount(); ++i) {
        const auto matches = [&](const SentVarBind& varBind) { return IsTakenFrom(record[i], varBind); };
        if (record.IsAnswered(i) && record[i].GetErrorStatus() != kStatusTooBig &&
            std::ranges::none_of(sent, matches))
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
    const auto user = FuzzManager::MakeUser(input.ReadU8() % FuzzManager::kUserKinds);
    const auto type = static_cast<RequestType>(input.ReadU8() % static_cast<uint32_t>(RequestType::TimeSync));
    FuzzManager fuzz(input.TakeRest());

    CTarnMibObjCollection record;
    for (const char* name : {"1.3.1", "1.3.2", "1.3.3"})
        record.Append(CTarnMibObj(CTarnOid(name)));
    if (Ask(fuzz, type, *user, record) != kOk)
        return 0;

    const int32_t count = record.GetMibObjCount();
    const bool sound = type == RequestType::Walk
                           ? count <= static_cast<int32_t>(kRowLimit)
                           : type == RequestType::GetBulk || (count == 3 && record.IsComplete());
    if (!sound || record.GetEntryCount() != count || !IsEachTakenFromAWholeMessage(record, fuzz.received))
        std::abort();
    return 0;
}
