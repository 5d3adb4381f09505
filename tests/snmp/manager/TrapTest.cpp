#include "snmp/support/Scripted.h"

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;

Reply Notification(std::string_view trapOid, const VarBinds& more = {})
{
    Reply trap{{{"1.3.6.1.2.1.1.3.0", Asn1(4711U, 3, BerClass::Application)},
                {"1.3.6.1.6.3.1.1.4.1.0", Asn1::Oid(trapOid)}}};
    trap.varBinds.insert(trap.varBinds.end(), more.begin(), more.end());
    return trap;
}

Asn1 Version1Trap(const VarBinds& varBinds)
{
    return Asn1::Constructed(kPduTrapV1, BerClass::Context, Asn1::Oid("1.3.9"),
                             Asn1("10.0.0.7", 0, BerClass::Application), Asn1(6), Asn1(2),
                             Asn1(99U, TagOfType(kTypeTimeTicks), BerClass::Application), MakeList(varBinds));
}

class SnmpTrap : public Scripted
{
protected:
    SnmpTrap()
    {
        accepted.AddUser(*CommunityUser(kVersion1, "one"));
        accepted.AddUser(*CommunityUser(kVersion2c));
        CSnmpv3UsmUser ann = UsmUser("ann");
        ann.SetLocalizedAuthKey(kAuthHmacSha, engine.GetKey());
        accepted.AddUser(ann);
        onRequest = [](const Sent&) {};
    }

    Result Receive(const Binary& datagram, const CUserCollection* pAccepted)
    {
        Deliver(datagram);
        return manager.TrapRecv(session, session, agent, sender, info, pAccepted, true, 1000);
    }

    Result Receive(const Binary& datagram) { return Receive(datagram, &accepted); }

    CUserCollection accepted;
    std::unique_ptr<CTarnSnmpUser> sender;
    TrapInfo info;
    const Asn1 coldStart = Notification("1.3.6.1.6.3.1.1.5.1").ToPdu(8, kPduTrapV2);
};

TEST_F(SnmpTrap, IsMappedToTheFieldsOfVersion1)
{
    const std::tuple<Reply, uint32_t, uint32_t, std::string_view> cases[] = {
        {Notification("1.3.6.1.6.3.1.1.5.1"), 0, 0, "1.3.6.1.6.3.1.1.5"},
        {Notification("1.3.6.1.6.3.1.1.5.6", {{"1.3.6.1.6.3.1.1.4.3.0", Asn1::Oid("1.3.9")}}), 5, 0, "1.3.9"},
        {Notification("1.3.6.1.6.3.1.1.5.7"), 6, 7, "1.3.6.1.6.3.1.1.5"},
        {Notification("1.3.6.1.4.1.9.0.3"), 6, 3, "1.3.6.1.4.1.9"},
        {Notification("1.3.6.1.4.1.10.3"), 6, 3, "1.3.6.1.4.1.10"},
        {Notification("1.3"), 6, 3, ""},
    };
    for (const auto& [trap, generic, specific, enterprise] : cases) {
        ASSERT_EQ(Receive(CommunityMessage(kVersion2c, trap.ToPdu(8, kPduTrapV2))), kOk);
        EXPECT_EQ(std::tuple(info.genericTrap, info.specificTrap, info.enterprise.GetString()),
                  std::tuple(generic, specific, enterprise));
        EXPECT_EQ(info.timeStamp, 4711U);
    }
    EXPECT_EQ(agent.GetName(), kPeer);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SnmpTrap, ThatIsRefusedNeitherEndsTheWaitNorLeavesATrace)
{
    const Binary good = CommunityMessage(kVersion2c, coldStart);
    Reply failed = Notification("1.3.1");
    failed.errorStatus = kStatusGenErr;
    const Binary refused[] = {
        Binary(),
        FromHex("FF FF FF"),
        good.Left(good.GetSize() - 1),
        CommunityMessage(2, coldStart),
        CommunityMessage(kVersion1, coldStart, "one"),
        CommunityMessage(kVersion1, Version1Trap({}), "one"),
        CommunityMessage(kVersion1, Version1Trap({{"", Asn1(1)}}), "one"),
        CommunityMessage(kVersion1, Version1Trap({{"1.3", Asn1(1)}}), "public"),
        CommunityMessage(kVersion2c, Version1Trap({{"1.3", Asn1(1)}}), "one"),
        CommunityMessage(kVersion2c, coldStart, "one"),
        CommunityMessage(kVersion2c, failed.ToPdu(8, kPduTrapV2)),
        CommunityMessage(kVersion2c, Reply{{{"1.3", Asn1(1)}}}.ToPdu(8, kPduTrapV2)),
        engine.Wrap(1, 0, coldStart),
        engine.Wrap(1, kFlagAuth | kFlagPriv, coldStart),
        engine.Wrap(1, kFlagAuth, Notification("1.3.1").ToPdu(8, kPduInform)),
        engine.Report({}, 2, kFlagAuth),
        Engine{.boots = 0}.Wrap(1, kFlagAuth, coldStart),
        Engine{.password = "guesswork"}.Wrap(1, kFlagAuth, coldStart),
        // Not well-formed: an octet after the message, a value that is constructed.
        good + Binary(1),
        CommunityMessage(
            kVersion2c, Notification("1.3.1", {{"1.3.2", Asn1(FromHex("3003020101"))}}).ToPdu(8, kPduTrapV2)),
    };
    for (const Binary& datagram : refused) {
        EXPECT_EQ(Receive(datagram), kTimeout) << &datagram - refused;
        EXPECT_TRUE(!sender && info.state == TrapState::Empty && info.enterprise.IsEmpty());
    }
    EXPECT_THAT(log, Contains("Illegal message. :nowait community"));
    EXPECT_THAT(log, Contains("Packet dumped. :illegal message").Times(std::size(refused) - 1));

    Deliver(refused[1]);
    EXPECT_EQ(Receive(good), kOk);
    EXPECT_EQ(budgets.back(), 990U);
}

TEST_F(SnmpTrap, NeedsNoKnownCommunityWithoutUsersButAlwaysAKnownUser)
{
    EXPECT_EQ(Receive(CommunityMessage(kVersion2c, coldStart, "any"), nullptr), kOk);
    EXPECT_EQ(Receive(engine.Wrap(1, 0, coldStart), nullptr), kTimeout);
    EXPECT_EQ(Receive(engine.Wrap(1, kFlagAuth | kFlagReportable, coldStart)), kOk);
    EXPECT_EQ(info.version, kVersion3);
    EXPECT_EQ(std::pair(agent.GetEngineId().ToString(), agent.GetEngineBoots()), std::pair(engine.id, 5U));
}

TEST_F(SnmpTrap, IsCheckedByTheCommunityThatAProxyNames)
{
    const Reply trap = Notification("1.3.1", {{"1.3.6.1.6.3.18.1.2.1.4.0", Text("public")}});
    ASSERT_EQ(Receive(CommunityMessage(kVersion2c, trap.ToPdu(8, kPduTrapV2), "proxy")), kOk);
    EXPECT_EQ(CCommunityUser::From(*sender)->GetCommunity().ToString(), "proxy");
}

TEST_F(SnmpTrap, OfVersion1MayBeAllowedInAVersion2cMessage)
{
    manager.SetConfig({.acceptV1TrapInV2c = 1});
    const VarBinds varBinds{{"1.3.1", Asn1::Null()},
                            {"1.3.2", Text("jam")},
                            {"1.3.3", Asn1(FromHex("440178"))},
                            {"1.3.4", Asn1(FromHex("8100"))}};
    ASSERT_EQ(Receive(CommunityMessage(kVersion2c, Version1Trap(varBinds), "one")), kOk);
    EXPECT_EQ(sender->GetVersion(), kVersion2c);

    CTarnMibObjCollection record;
    EXPECT_EQ(manager.TrapExpand(info, record), kOk);
    EXPECT_THAT(ValuesOf(record), ElementsAre("jam", "0"));
    EXPECT_THAT(StatusesOf(record), ElementsAre(0, kStatusNoSuchInstance));
    EXPECT_EQ(manager.TrapExpand({}, record), kNotATrap);
}

TEST_F(SnmpTrap, ThatInformsIsEchoed)
{
    EXPECT_EQ(manager.InformResponse(session, kPeer, *user, info), kNotReady);
    const Reply inform = Notification("1.3.1", {{"1.3.2", Text("jam")}});
    ASSERT_EQ(Receive(CommunityMessage(kVersion2c, inform.ToPdu(123456, kPduInform))), kOk);
    EXPECT_EQ(manager.InformResponse(session, kPeer, UsmUser("ann"), info), kBadParameter);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_TRUE(sent[0].datagram == CommunityMessage(kVersion2c, inform.ToPdu(123456)));
    EXPECT_EQ(Count(kOutGetResponses), 1U);
}

} // namespace
} // namespace zrcm::snmp
