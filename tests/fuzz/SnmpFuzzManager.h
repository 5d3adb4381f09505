#pragma once

#include "foundation/bytes/ZRByteReader.h"
#include "snmp/manager/TarnSnmpSyncManager.h"

#include <vector>

namespace zrcm::snmp {

// A manager that receives the datagrams of a fuzzer's input, each led by its length in two bytes. Its cipher
// changes nothing and its HMAC is all 'A', so that the fuzzer gets behind both. Its first request-id and
// msgID are 2, as in the corpus.
class FuzzManager
{
public:
    static constexpr std::string_view kPeer = "printer";

    explicit FuzzManager(ZRBytesView datagrams) : m_input(datagrams)
    {
        manager.ContinueIdentifiers(1, 1);
        manager.RegistCallbackFunc(
            kCallbackSend, [](void*, void*) { return 0; }, nullptr);
        manager.RegistCallbackFunc(kCallbackReceive, Receive, this);
        manager.RegistCallbackFunc(kCallbackHmac, Authenticate, nullptr);
        manager.RegistCallbackFunc(kCallbackEncrypt, Copy, nullptr);
        manager.RegistCallbackFunc(kCallbackDecrypt, Copy, nullptr);
        session = manager.OpenSession(this, 1400, CTarnRetryInfo(1000, 1));
    }

    // Versions 1 and 2c with the community "public", then "ann" at the three security levels.
    static constexpr uint32_t kUserKinds = 5;

    static std::unique_ptr<CTarnSnmpUser> MakeUser(uint32_t kind)
    {
        if (kind < 2) {
            std::unique_ptr<CCommunityUser> user = std::make_unique<CSnmpv1User>();
            if (kind == 1)
                user = std::make_unique<CSnmpv2User>();
            user->SetCommunity("public");
            return user;
        }
        auto user = std::make_unique<CSnmpv3UsmUser>();
        user->SetUserName(ZRAsBytes("ann"));
        user->SetLocalizedAuthKey(kind > 2 ? kAuthHmacSha : kAuthNone, Binary(20));
        user->SetLocalizedPrivKey(kind > 3 ? kPrivAes128 : kPrivNone, Binary(20));
        return user;
    }

    CTarnSnmpSyncManager manager;
    uint32_t session = 0;
    std::vector<ZRBytesView> received; // into the input

private:
    static int32_t Receive(void* pContext, void* pRecord)
    {
        auto& fuzz = *static_cast<FuzzManager*>(pContext);
        CZRByteReader& input = fuzz.m_input;
        auto& param = *static_cast<TarnRecvParam*>(pRecord);
        const size_t length = input.ReadU16();
        if (length == 0)
            return kCallbackTimeout;
        param.peer = kPeer;
        const ZRBytesView datagram =
            fuzz.received.emplace_back(input.Take(std::min(length, input.GetRemaining())));
        return param.data.Assign(datagram);
    }

    static int32_t Authenticate(void*, void* pRecord)
    {
        return static_cast<TarnHmacParam*>(pRecord)->digest.Assign(Binary(20, 'A'));
    }

    static int32_t Copy(void*, void* pRecord)
    {
        auto& param = *static_cast<TarnCipherParam*>(pRecord);
        return param.output.Assign(param.input);
    }

    CZRByteReader m_input;
};

} // namespace zrcm::snmp
