// Offers any datagrams as notifications. The first byte chooses the one accepted user, or none.

#include "fuzz/SnmpFuzzManager.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zrcm::snmp;
    zrcm::CZRByteReader input({data, size});
    const uint32_t kind = input.ReadU8();
    CUserCollection accepted;
    // For a byte of 5 or more, MakeUser still gives a version 3 user, but the call below passes
    // null instead of this collection.
    accepted.Add(FuzzManager::MakeUser(kind));
    FuzzManager fuzz(input.TakeRest());
    fuzz.manager.SetConfig({.acceptV1TrapInV2c = 1});

    CTarnSnmpAgent agent;
    std::unique_ptr<CTarnSnmpUser> sender;
    TrapInfo info;
    const Result result =
        fuzz.manager.TrapRecv(fuzz.session, fuzz.session, agent, sender, info,
                              kind < FuzzManager::kUserKinds ? &accepted : nullptr, true, 1000);
    CTarnMibObjCollection record;
    // A timeout is the only failure allowed. Any other outcome must be kOk with a sender set, and
    // its notification must expand into a record.
    if (result != kTimeout && (result != kOk || !sender || fuzz.manager.TrapExpand(info, record) != kOk))
        std::abort();
    return 0;
}
