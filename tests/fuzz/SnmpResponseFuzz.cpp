// Answers a pending SNMP request with any datagrams. The first byte chooses the user, the second the request.

#include "fuzz/SnmpFuzzManager.h"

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
    if (!sound || record.GetEntryCount() != count)
        std::abort();
    return 0;
}
