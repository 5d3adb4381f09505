// The library against programs that share no code with it: snmpd, snmpwalk and snmptrap.

#include "snmp/support/Crypto.h"
#include "snmp/support/Records.h"
#include "snmp/support/UdpTransport.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <future>

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::ElementsAre;

const std::string kLocation = "1.3.6.1.2.1.1.6.0";
const std::string kTable = "1.3.6.1.4.1.32473.9";
constexpr uint32_t kPatience = 30'000;

// The word after each rwuser name is the lowest security level snmpd accepts for that user.
// MakeUser derives the protocols from the same names, so the two have to change together.
const std::string kUsers = "createUser plain\nrwuser plain noauth\n"
                           "createUser sha SHA maplesyrup\nrwuser sha auth\n"
                           "createUser md5des MD5 maplesyrup DES \"privacy phrase\"\nrwuser md5des priv\n"
                           "createUser shaaes SHA maplesyrup AES \"privacy phrase\"\nrwuser shaaes priv";

// Reads the protocols out of the name: the prefix picks authentication and the suffix privacy.
// "md5des" gives MD5 with DES, "shaaes" SHA with AES-128, "sha" SHA without privacy, and "plain"
// neither. The community names are handled first because they have no such parts.
std::unique_ptr<CTarnSnmpUser> MakeUser(const std::string& name)
{
    if (name == "v1" || name == "v2c")
        return CommunityUser(name == "v1" ? kVersion1 : kVersion2c);
    const uint32_t auth = name.starts_with("md5")   ? kAuthHmacMd5
                          : name.starts_with("sha") ? kAuthHmacSha
                                                    : kAuthNone;
    return UsmUser(name, auth,
                   name.ends_with("des")   ? kPrivDes
                   : name.ends_with("aes") ? kPrivAes128
                                           : kPrivNone)
        .Clone();
}

class SnmpPeers : public testing::Test
{
protected:
    SnmpPeers() { RegisterCrypto(manager); }

    // A table with the columns 1 and 10, twelve rows, and something behind it.
    LabDevice AddAgent()
    {
        // The last name has no dot before its 0, so it ends in 32473.90.0. It starts with the same
        // text as the table but lies outside it, which catches a walk that compares names as
        // strings.
        LabSettings settings{
            {"model", "empty"}, {"config", kUsers}, {kLocation, "s Lobby"}, {kTable + "0.0", "i 0"}};
        // Rows 10 to 12 and column 10 sort after 2 as numbers but before it as text. The values
        // are negative integers and counters near the top of 32 bits, so a mistake in signedness
        // shows.
        for (int row = 1; row <= 12; ++row) {
            settings.emplace_back(kTable + ".1." + std::to_string(row), "i " + std::to_string(-row));
            settings.emplace_back(kTable + ".10." + std::to_string(row),
                                  "c " + std::to_string(UINT32_MAX - row));
        }
        return lab.AddSnmpd(peer, settings);
    }

    // As the lines that snmpwalk prints.
    std::string WalkTable(CTarnSnmpUser& user)
    {
        // The record starts with the table's own name and is replaced by what the walk finds.
        // Names and values are then written as ".name value", the form that RunSnmpwalk asks for,
        // so the two texts can be compared directly.
        CTarnMibObjCollection record = Ask({kTable});
        EXPECT_EQ(manager.Walk(session, peer, agent, user, record, WaitMode::Complete, nullptr), kOk);
        const Texts values = ValuesOf(record);
        std::string lines;
        for (int32_t i = 0; i < record.GetMibObjCount(); ++i)
            lines += '.' + record[i].GetOid().GetString() + ' ' + values[i] + '\n';
        return lines;
    }

    std::string RunSnmpwalk(const LabDevice& device)
    {
        // The options -Onq print names as numbers and leave out the types.
        return lab.Run({"snmpwalk", "-v2c", "-c", "public", "-Onq", device.Address(), kTable}).output;
    }

    Result GetLocation(CTarnSnmpUser& user)
    {
        // The request is built anew for each call, because the answer is written into the same
        // collection.
        location = Ask({kLocation});
        return manager.Get(session, peer, agent, user, location, WaitMode::Complete, 1, nullptr);
    }

    Result Receive(const CUserCollection* pAccepted)
    {
        // Fills sender and info, which the tests read afterwards. The community tests pass no
        // accepted users; the version 3 test needs them to authenticate and decrypt.
        return manager.TrapRecv(session, session, agent, sender, info, pAccepted, true, kPatience);
    }

    Texts GetTrapValues()
    {
        CTarnMibObjCollection record;
        EXPECT_EQ(manager.TrapExpand(info, record), kOk);
        return ValuesOf(record);
    }

    Lab lab;
    // Must stay ahead of manager, session and receiver, which are initialized from it in order of
    // declaration. With no retries, a lost answer is not covered up by a second request.
    UdpTransport transport{CTarnRetryInfo(kPatience, 0)};
    CTarnSnmpSyncManager& manager = transport.manager;
    const uint32_t session = transport.session;
    const std::string receiver = "127.0.0.1:" + std::to_string(transport.GetPort());
    std::string peer = "127.0.0.2";
    CTarnSnmpAgent agent;
    CTarnMibObjCollection location;
    std::unique_ptr<CTarnSnmpUser> sender;
    TrapInfo info;
};

TEST_F(SnmpPeers, GetsSetsAndWalksWithEveryKindOfUser)
{
    const LabDevice snmpd = AddAgent();
    const std::string table = RunSnmpwalk(snmpd);
    // Two columns of twelve rows. The check keeps the later comparisons from passing on two empty
    // tables.
    ASSERT_EQ(std::ranges::count(table, '\n'), 24);
    for (const std::string name : {"v1", "v2c", "plain", "sha", "md5des", "shaaes"}) {
        SCOPED_TRACE(name);
        // Forgets the engine learned with the previous user, so each version 3 user starts with
        // discovery.
        agent = {};
        const auto user = MakeUser(name);
        CTarnMibObjCollection record = Ask({kLocation});
        // Writing the user's own name makes each round's value new. It is first read back through
        // the lab and then through the library, so an error made alike in encoding and decoding
        // cannot cancel itself out.
        record[0].SetOctetValue(kTypeOctetString, ZRAsBytes(name));
        EXPECT_EQ(
            manager.Set(session, peer, agent, *user, record, WaitMode::Complete, kFewestMessages, nullptr),
            kOk);
        EXPECT_THAT(StatusesOf(record), ElementsAre(0));
        EXPECT_EQ(snmpd.Get(kLocation), "s " + name);
        EXPECT_EQ(GetLocation(*user), kOk);
        EXPECT_THAT(ValuesOf(location), ElementsAre(name));
        EXPECT_EQ(WalkTable(*user), table);
    }
}

TEST_F(SnmpPeers, ResynchronizesWithARestartedAgent)
{
    const LabDevice snmpd = AddAgent();
    const auto user = MakeUser("shaaes");
    ASSERT_EQ(GetLocation(*user), kOk);
    const uint32_t boots = agent.GetEngineBoots();
    // Starting snmpd again raises its boot count, while agent still holds the old count and time.
    // The next request therefore falls outside the time window, and the manager has to adopt the
    // new values and ask again within the same Get.
    snmpd.Start();
    EXPECT_EQ(GetLocation(*user), kOk);
    EXPECT_EQ(agent.GetEngineBoots(), boots + 1);
}

TEST_F(SnmpPeers, LearnsWhyItsUserIsRefused)
{
    AddAgent();
    // A wrong password, a name snmpd does not know, and a known user that was created without
    // authentication. Each must end in its own result, not in a common timeout.
    std::pair<CSnmpv3UsmUser, Result> cases[] = {
        {UsmUser("sha", kAuthHmacSha, kPrivNone, "guesswork"), kWrongDigests},
        {UsmUser("nobody", kAuthHmacSha), kUnknownUserName},
        {UsmUser("plain", kAuthHmacSha), kUnsupportedSecLevel},
    };
    for (auto& [user, result] : cases)
        EXPECT_EQ(GetLocation(user), result);
}

TEST_F(SnmpPeers, WalksThroughARelayThatSpoilsAnswers)
{
    const LabDevice snmpd = AddAgent();
    const std::string table = RunSnmpwalk(snmpd);
    peer = "127.0.0.3";
    const LabDevice relay = lab.AddRelay(peer, snmpd);
    // Four values per request split the 24 values into at least six exchanges for v2c, so faults
    // that set in after several answers still meet a running walk. Version 1 has no bulk request
    // and needs more exchanges still.
    manager.SetConfig({.walkRepetitions = 4});
    for (const char* name : {"v1", "v2c"}) {
        *manager.GetSessionRetryInfo(session) = CTarnRetryInfo(200, 150);
        relay.Behave();
        relay.Misbehave({.kind = LabFault::Kind::Drop, .skip = 1, .times = 1});
        relay.Misbehave({.kind = LabFault::Kind::Cut, .skip = 3, .times = 1, .number = -2});
        relay.Misbehave({.kind = LabFault::Kind::Stale, .skip = 5, .times = 2});
        relay.Misbehave({.kind = LabFault::Kind::Repeat, .number = 1});
        EXPECT_EQ(WalkTable(*MakeUser(name)), table) << name;
    }
}

TEST_F(SnmpPeers, ReceivesATrapOfVersion1)
{
    // For version 1, snmptrap takes the enterprise, agent address, generic trap, specific trap and
    // uptime before the variables. Generic trap 6 means enterprise-specific, which makes the 17
    // count.
    ASSERT_EQ(lab.Run({"snmptrap", "-v1", "-c", "public", receiver, kTable, "10.0.0.7", "6", "17", "4711",
                       kLocation, "s", "jam"})
                  .status,
              0);
    ASSERT_EQ(Receive(nullptr), kOk);
    EXPECT_EQ(info.enterprise.GetString(), kTable);
    // The address comes from inside the trap message, not from the socket it arrived on.
    EXPECT_EQ(ToHex(info.agentAddr), "0A000007");
    // SNMPv1 is written as version 0 in the message.
    EXPECT_EQ(std::tuple(info.version, info.genericTrap, info.specificTrap, info.timeStamp),
              std::tuple(0U, 6U, 17U, 4711U));
    EXPECT_THAT(GetTrapValues(), ElementsAre("jam"));
}

TEST_F(SnmpPeers, AcknowledgesAnInform)
{
    // An inform waits for its acknowledgement, so snmptrap has to run beside Receive; run first on
    // this thread, it would block until it gave up.
    auto inform = std::async(std::launch::async, [&] {
        return lab.Run(
            {"snmptrap", "-Ci", "-v2c", "-c", "public", "-t", "30", receiver, "4711", kTable + ".0.3"});
    });
    EXPECT_EQ(Receive(nullptr), kOk);
    // Notifications after version 1 carry a trap name instead of a number; its last part, 3,
    // becomes the specific trap.
    EXPECT_EQ(info.specificTrap, 3U);
    EXPECT_EQ(inform.get().status, 0);
}

TEST_F(SnmpPeers, DecryptsATrapOfVersion3)
{
    const std::string engineId = "80007ED90474726170";
    // In a version 3 trap the sender is the authoritative engine, and the user's keys are tied to
    // that engine's ID. The receiver must therefore know the ID beforehand, and it has to equal
    // the one given to snmptrap with -e.
    agent.GetV3UsmAgent().SetEngineId(FromHex(engineId));
    CSnmpv3UsmUser user = UsmUser("ann", kAuthHmacSha, kPrivAes128);
    CTarnRetryInfo retry;
    ASSERT_EQ(tarnV3UsmCommon(manager, session, peer, agent, user, location, retry), kOk);
    CUserCollection accepted;
    // A user that does not match comes first, so the receiver has to choose by name instead of
    // taking the first entry.
    accepted.AddUser(UsmUser("bob"));
    accepted.AddUser(user);

    ASSERT_EQ(lab.Run({"snmptrap", "-v3",        "-e",
                       engineId,   "-Z",         "3,77",
                       "-u",       "ann",        "-l",
                       "authPriv", "-a",         "SHA",
                       "-A",       "maplesyrup", "-x",
                       "AES",      "-X",         "privacy phrase",
                       receiver,   "4711",       kTable + ".0.3",
                       kLocation,  "s",          "jam"})
                  .status,
              0);
    ASSERT_EQ(Receive(&accepted), kOk);
    EXPECT_EQ(CSnmpv3UsmUser::From(*sender)->GetUserName().ToString(), "ann");
    // Since version 2 the uptime and the trap name travel as the first two variables, so three
    // values arrive here and one in the version 1 test.
    EXPECT_THAT(GetTrapValues(), ElementsAre("4711", kTable + ".0.3", "jam"));
}

} // namespace
} // namespace zrcm::snmp
