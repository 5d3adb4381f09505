#pragma once

#include "snmp/manager/TarnSnmpSyncManager.h"
#include "snmp/message/Pdu.h"
#include "snmp/message/UsmMessage.h"
#include "snmp/support/Records.h"

#include <gmock/gmock.h>

#include <deque>
#include <functional>

namespace zrcm::test {

using VarBinds = std::vector<std::pair<std::string, snmp::Asn1>>;

// A message that the manager has sent. Of an encrypted one only the head can be read.
struct Sent
{
    std::string peer;
    snmp::Binary datagram;
    uint32_t version = 0;
    int32_t msgId = 0;
    uint32_t tag = 0;
    int32_t requestId = 0;
    int32_t nonRepeaters = 0;
    int32_t maxRepetitions = 0;
    Texts names;

    snmp::UsmMessage AsUsm() const { return snmp::UsmMessage(snmp::BerElement::Parse(datagram)); }
};

struct Reply
{
    VarBinds varBinds;
    int32_t errorStatus = 0;
    int32_t errorIndex = 0;

    snmp::Asn1 ToPdu(int32_t requestId, uint32_t tag = snmp::kPduResponse) const;
};

snmp::Asn1 MakeList(const VarBinds& varBinds);
snmp::Binary CommunityMessage(uint32_t version, const snmp::Asn1& pdu, std::string_view community = "public");

// The version 3 side of a scripted agent, whose one user "ann" authenticates with SHA and does not encrypt.
struct Engine
{
    std::string id = "engine-one";
    uint32_t boots = 5;
    uint32_t time = 1000;
    std::string userName = "ann";
    std::string contextName;
    std::string password = "maplesyrup";

    snmp::CTarnOctetString GetKey() const;
    snmp::Binary Wrap(int32_t msgId, uint8_t flags, const snmp::Asn1& pdu) const;
    // Fills in the authentication parameters of a message in which they are zero.
    snmp::Binary Sign(snmp::Binary message) const;
    // Names the usmStats counter with this number.
    snmp::Binary Report(const Sent& request, int32_t counter, uint8_t flags = 0) const;
};

Sent ReadRequest(std::string_view peer, ZRBytesView datagram);
// What an agent that holds `mib`, in the order of a walk, answers.
Reply Answer(const VarBinds& mib, const Sent& request, size_t bulkLimit = SIZE_MAX);
// The datagram that carries the reply as a proper agent of the request's version sends it, in the request's
// community; under version 3 it may be a report instead.
snmp::Binary Serve(const Reply& reply, const Sent& request, const Engine& engine);

// A manager whose transport is a list. A receive that finds it empty times out at once, so no test waits.
class Scripted : public testing::Test
{
protected:
    static constexpr std::string_view kPeer = "printer";

    Scripted();

    // What an agent that holds `mib` answers.
    Reply Answer(const Sent& request) const;
    // Answers as a proper agent of the request's version, with the reports of version 3.
    void Serve(const Sent& request) { ServeAs(request, request.peer, engine); }
    void ServeAs(const Sent& request, std::string_view peer, const Engine& peerEngine);
    void Respond(const Sent& request, const Reply& reply);
    void Deliver(const snmp::Binary& datagram, std::string_view peer = kPeer);

    snmp::Result Get(snmp::CTarnMibObjCollection& record, int32_t messageCount = snmp::kFewestMessages);
    snmp::Result Set(snmp::CTarnMibObjCollection& record, int32_t messageCount = snmp::kFewestMessages);
    snmp::Result GetBulk(snmp::CTarnMibObjCollection& record, int32_t nonRepeaters, int32_t maxRepetitions);
    snmp::Result Walk(snmp::CTarnMibObjCollection& record);

    // Appends prefix.1 to prefix.count, each with its last arc as value, and returns their names.
    Texts AddColumn(const std::string& prefix, int32_t count);
    std::vector<size_t> GetSentSizes() const;
    uint32_t Count(snmp::Counter counter) { return manager.GetStatisticsCount(counter); }

    VarBinds mib;                // in the order of a walk
    size_t bulkLimit = SIZE_MAX; // the most varbinds in an answer to GetBulk
    Engine engine;
    std::function<void(const Sent&)> onRequest = [this](const Sent& request) { Serve(request); };
    std::function<int32_t()> onSilence = [] { return snmp::kCallbackTimeout; };
    int32_t sendResult = 0;
    std::vector<Sent> sent;
    std::vector<uint32_t> budgets; // as each receive found it; a datagram takes 10 ms of it
    Texts log;

    snmp::CTarnSnmpSyncManager manager;
    uint32_t session = 0;
    snmp::CTarnRetryInfo retry{1000, 2};
    snmp::WaitMode mode = snmp::WaitMode::Complete;
    snmp::CTarnSnmpAgent agent;
    std::unique_ptr<snmp::CTarnSnmpUser> user = CommunityUser(snmp::kVersion2c);

private:
    static int32_t OnSend(void* pContext, void* pRecord);
    static int32_t OnReceive(void* pContext, void* pRecord);
    static int32_t OnMessage(void* pContext, void* pRecord);

    std::deque<std::pair<std::string, snmp::Binary>> m_inbox;
};

} // namespace zrcm::test
