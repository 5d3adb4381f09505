/*
 * Plays the SNMP agent for a real manager without a network. The send callback decodes a datagram,
 * records it in the list of sent requests and passes it to a handler, which by default looks the
 * names up in the scripted objects and queues an encoded answer. The receive callback then hands
 * out that queue in order. Because the handler runs inside the send, its answer is waiting before
 * the manager starts to receive. Version 3 answers are also signed, or replaced by a report when
 * engine or boots do not match.
 */
#include "snmp/support/Scripted.h"

#include "snmp/message/TarnLib.h"
#include "snmp/support/Crypto.h"

#include <algorithm>
#include <map>

namespace zrcm::test {

using namespace snmp;

namespace {

constexpr int32_t kNotInTimeWindowsCounter = 2;
constexpr int32_t kUnknownEngineCounter = 4;

} // namespace

Sent ReadRequest(std::string_view peer, ZRBytesView datagram)
{
    Sent request{std::string(peer), Binary(datagram)};
    const BerElement message = BerElement::Parse(request.datagram);
    const UsmMessage usm(message);
    // Version 3 carries the PDU inside its scoped data, the older versions directly in the
    // message.
    const ReceivedPdu pdu = ReceivedPdu::Inside(usm.version == kVersion3 ? usm.data : message);
    request.version = usm.version;
    request.msgId = usm.msgId;
    request.tag = pdu.tag;
    request.requestId = pdu.requestId;
    // GetBulk places its two numbers where other PDUs have error status and error index, so they
    // are read from those fields whatever the tag is.
    request.nonRepeaters = pdu.errorStatus;
    request.maxRepetitions = pdu.errorIndex;
    std::vector<CTarnMibObj> varBinds;
    DecodeVarBinds(pdu.varBinds, varBinds);
    for (const CTarnMibObj& varBind : varBinds)
        request.names.push_back(varBind.GetOid().GetString());
    return request;
}

namespace {

Asn1 Exception(uint32_t type)
{
    return {TagOfType(type), ClassOfType(type), false};
}

VarBinds::value_type Find(const VarBinds& mib, const std::string& name, bool next)
{
    // A plain lookup needs the exact name. For the next object, a name that is held leads to the
    // entry after it, and another name leads to the first object below it. With 1.1.1, 1.1.2 and
    // 1.2.1 held, 1.1 leads to 1.1.1 and 1.1.2 to 1.2.1. The added dot keeps 1.1 from matching
    // 1.10.1.
    auto found = std::ranges::find(mib, name, &VarBinds::value_type::first);
    if (next && found != mib.end())
        ++found;
    else if (next)
        found = std::ranges::find_if(
            mib, [&](const auto& object) { return object.first.starts_with(name + '.'); });
    // A miss returns the name that was asked for, so asking again from that result gives the same
    // end marker.
    return found != mib.end() ? *found
                              : std::pair(name, Exception(next ? kTypeEndOfMibView : kTypeNoSuchObject));
}

} // namespace

Asn1 MakeList(const VarBinds& varBinds)
{
    Asn1 list = Asn1::Sequence();
    // An empty name puts a null where the OID belongs, which lets a test send a malformed varbind.
    for (const auto& [name, value] : varBinds)
        list.AppendElement(Asn1::Sequence(name.empty() ? Asn1::Null() : Asn1::Oid(name), value));
    return list;
}

Asn1 Reply::ToPdu(int32_t requestId, uint32_t tag) const
{
    return MakePdu(tag, requestId, errorStatus, errorIndex, MakeList(varBinds));
}

Binary CommunityMessage(uint32_t version, const Asn1& pdu, std::string_view community)
{
    return Asn1::Sequence(Asn1(static_cast<int32_t>(version)), Text(community), pdu).Encode();
}

CTarnOctetString Engine::GetKey() const
{
    // Deriving a key is slow, as the password is stretched to a megabyte before it is hashed. The
    // cache is shared by all engines and keyed by ID and password, so changing either one on an
    // engine leads to another key.
    static std::map<std::pair<std::string, std::string>, CTarnOctetString> keys;
    CTarnOctetString& key = keys[{id, password}];
    if (key.IsEmpty()) {
        // The derivation takes its digest callbacks from a manager, and this one of its own keeps
        // an Engine usable without a fixture.
        CTarnSnmpManager helper;
        RegisterCrypto(helper);
        CTarnLib(helper).createLocalKey(kAuthHmacSha, ZRAsBytes(password), ZRAsBytes(id), key);
    }
    return key;
}

Binary Engine::Wrap(int32_t msgId, uint8_t flags, const Asn1& pdu) const
{
    const bool authenticated = (flags & kFlagAuth) != 0;
    // The signature is computed over a message whose signature field is already there but zero, so
    // the zeros go in first and Sign replaces them. Without the flag the field stays empty and the
    // message unsigned.
    const Binary blank(authenticated ? kAuthParamsSize : 0);
    const UsmParameters security{ZRAsBytes(id), boots, time, ZRAsBytes(userName), blank};
    const Asn1 head = Asn1::Sequence(Asn1(msgId), Asn1(1472), Asn1::OctetString({&flags, 1}), Asn1(3));
    const Binary message =
        Asn1::Sequence(Asn1(3), head, security.ToElement(), Asn1::Sequence(Text(id), Text(contextName), pdu))
            .Encode();
    return authenticated ? Sign(message) : message;
}

Binary Engine::Sign(Binary message) const
{
    // The first run of zeros this long is taken for the signature field, so nothing ahead of it
    // may contain such a run. The HMAC is complete before SetBytes changes anything, and since the
    // field keeps its size the encoded lengths remain right.
    message.SetBytes(message.Find(Binary(kAuthParamsSize)),
                     Hmac(kAuthHmacSha, GetKey(), message).Left(kAuthParamsSize));
    return message;
}

Binary Engine::Report(const Sent& request, int32_t counter, uint8_t flags) const
{
    // Counter 4 is named 1.3.6.1.6.3.15.1.1.4.0. The report has request ID 0, so only the message
    // ID ties it to its request.
    const Reply report{{{"1.3.6.1.6.3.15.1.1." + std::to_string(counter) + ".0", Asn1(1)}}};
    return Wrap(request.msgId, flags, report.ToPdu(0, kPduReport));
}

Reply Answer(const VarBinds& mib, const Sent& request, size_t bulkLimit)
{
    Reply reply;
    VarBinds& out = reply.varBinds;
    for (const std::string& name : request.names)
        out.push_back(Find(mib, name, request.tag == kPduGetNext || request.tag == kPduGetBulk));
    if (request.tag == kPduGetBulk) {
        // The loop above has already made the first repetition. With three names, one of them a
        // non-repeater, the width is 2, and three repetitions fill up to 1 + 2 * 3 = 7. The entry
        // one width back is the previous row of the same column. If no name repeats, the size
        // already equals the bound and the loop does not run.
        const size_t width = out.size() - request.nonRepeaters;
        while (out.size() < request.nonRepeaters + width * request.maxRepetitions)
            out.push_back(Find(mib, out[out.size() - width].first, true));
        // The limit may cut a row in the middle, as an agent short of space may do.
        out.resize(std::min(out.size(), bulkLimit));
    }

    const auto missing =
        std::ranges::find_if(out, [](const auto& each) { return IsExceptionType(each.second.GetType()); });
    // Version 1 has no exception values, so one missing object turns the whole answer into an
    // error with a position counted from 1 and the names sent back with nulls. This relies on
    // version 1 having no GetBulk, which keeps the answer as long as the list of names.
    if (request.version == kVersion1 && missing != out.end()) {
        reply.errorStatus = kStatusNoSuchName;
        reply.errorIndex = static_cast<int32_t>(missing - out.begin()) + 1;
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = {request.names[i], Asn1::Null()};
    }
    return reply;
}

Binary Serve(const Reply& reply, const Sent& request, const Engine& engine)
{
    const Asn1 pdu = reply.ToPdu(request.requestId);
    if (request.version != kVersion3) {
        // The community is the second element of the message and goes back unchanged.
        const BerElement community = BerElement::Parse(request.datagram).Split<2>()[1];
        return CommunityMessage(request.version, pdu, ZRAsText(community.contents));
    }

    const UsmMessage message = request.AsUsm();
    // The engine is compared before the signature because the key is bound to the engine ID. The
    // report carries this engine's ID, boots and time, from which a manager can learn them.
    if (ZRAsText(message.security.engineId) != engine.id)
        return engine.Report(request, kUnknownEngineCounter);
    if (message.IsAuthenticated()) {
        // To check a signature, its field is set back to zeros and the message signed again, which
        // must reproduce the datagram byte for byte. A mismatch fails the test but the answer
        // still goes out.
        Binary blank = request.datagram;
        blank.SetBytes(blank.Find(message.security.authParams), Binary(kAuthParamsSize));
        EXPECT_TRUE(engine.Sign(blank) == request.datagram) << "signed with a wrong key";
        // Only the boots are compared; a different time alone does not lead to a report.
        if (message.security.boots != engine.boots)
            return engine.Report(request, kNotInTimeWindowsCounter, kFlagAuth);
    }
    return engine.Wrap(request.msgId, message.GetLevel(), pdu);
}

Scripted::Scripted()
{
    // The callbacks get this object as context, so they must be registered on the fixture that
    // runs the test, and before the session is used.
    manager.RegistCallbackFunc(kCallbackSend, OnSend, this);
    manager.RegistCallbackFunc(kCallbackReceive, OnReceive, this);
    manager.RegistCallbackFunc(kCallbackMessage, OnMessage, this);
    RegisterCrypto(manager);
    session = manager.OpenSession(this, 1400, retry);
}

Reply Scripted::Answer(const Sent& request) const
{
    // The qualifier is needed because the member function hides the free one of the same name.
    return test::Answer(mib, request, bulkLimit);
}

void Scripted::ServeAs(const Sent& request, std::string_view peer, const Engine& peerEngine)
{
    Deliver(test::Serve(Answer(request), request, peerEngine), peer);
}

void Scripted::Respond(const Sent& request, const Reply& reply)
{
    // This writes a community message whatever the request was, so it suits versions 1 and 2c.
    Deliver(CommunityMessage(request.version, reply.ToPdu(request.requestId)));
}

void Scripted::Deliver(const Binary& datagram, std::string_view peer)
{
    m_inbox.emplace_back(peer, datagram);
}

Result Scripted::Get(CTarnMibObjCollection& record, int32_t messageCount)
{
    // Session, agent, user, mode and retry settings come from the fixture, so a test changes those
    // members before the call.
    return manager.Get(session, kPeer, agent, *user, record, mode, messageCount, &retry);
}

Result Scripted::Set(CTarnMibObjCollection& record, int32_t messageCount)
{
    return manager.Set(session, kPeer, agent, *user, record, mode, messageCount, &retry);
}

Result Scripted::GetBulk(CTarnMibObjCollection& record, int32_t nonRepeaters, int32_t maxRepetitions)
{
    return manager.GetBulk(session, kPeer, agent, *user, record, mode, nonRepeaters, maxRepetitions, &retry);
}

Result Scripted::Walk(CTarnMibObjCollection& record)
{
    return manager.Walk(session, kPeer, agent, *user, record, mode, &retry);
}

Texts Scripted::AddColumn(const std::string& prefix, int32_t count)
{
    Texts names;
    // A prefix of 1.1 with a count of 2 adds 1.1.1 = 1 and 1.1.2 = 2. Columns have to be added in
    // walk order, since Find takes the next entry of the list as the next object.
    for (int32_t row = 1; row <= count; ++row)
        mib.emplace_back(names.emplace_back(prefix + '.' + std::to_string(row)), Asn1(row));
    return names;
}

std::vector<size_t> Scripted::GetSentSizes() const
{
    std::vector<size_t> sizes;
    for (const Sent& request : sent)
        sizes.push_back(request.names.size());
    return sizes;
}

int32_t Scripted::OnSend(void* pContext, void* pRecord)
{
    auto& self = *static_cast<Scripted*>(pContext);
    // A non-zero result imitates a failed send: the request is neither recorded nor answered.
    if (self.sendResult == 0) {
        const auto& param = *static_cast<TarnSendParam*>(pRecord);
        // The handler gets a reference into the list, which the next recorded request may
        // invalidate.
        self.onRequest(self.sent.emplace_back(ReadRequest(param.peer, param.data)));
    }
    return self.sendResult;
}

int32_t Scripted::OnReceive(void* pContext, void* pRecord)
{
    auto& self = *static_cast<Scripted*>(pContext);
    auto& param = *static_cast<TarnRecvParam*>(pRecord);
    // The budget is noted before this receive takes its share. The subtraction stops at zero, so 4
    // ms become 0 and do not wrap round, and a silent receive leaves the budget alone.
    self.budgets.push_back(*param.remaining);
    if (self.m_inbox.empty())
        return self.onSilence();
    *param.remaining -= std::min(*param.remaining, 10U);
    param.peer = self.m_inbox.front().first;
    param.data.Assign(self.m_inbox.front().second);
    self.m_inbox.pop_front();
    return 0;
}

int32_t Scripted::OnMessage(void* pContext, void* pRecord)
{
    static_cast<Scripted*>(pContext)->log.emplace_back(static_cast<TarnLogParam*>(pRecord)->text);
    return 0;
}

} // namespace zrcm::test
