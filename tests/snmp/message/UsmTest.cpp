/*
 * Exercises version 3 messages under the user-based security model: making keys and salts,
 * learning an agent's engine id and clock, and judging reports and responses. The scripted engine
 * plays the agent's side and wraps or signs what the handlers deliver, while the agent object
 * holds what the manager believes of that engine. Tests of later stages first call KnowEngine, so
 * that a Get goes straight out, and those of discovery start without it. Many then alter one
 * property of the engine, the user or a callback and check the result code, the number of requests
 * sent and the clock kept.
 */
#include "snmp/message/SnmpV3UsmOperation.h"
#include "snmp/message/TarnLib.h"
#include "snmp/support/Crypto.h"
#include "snmp/support/Scripted.h"

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;

// Starts each test with the user ann, who authenticates with HMAC-SHA and does not encrypt, and
// with a record of one object.
class SnmpUsm : public Scripted
{
protected:
    SnmpUsm() { user = UsmUser("ann", kAuthHmacSha).Clone(); }

    // Returns a reference, so that a test can assign a whole new user in place, keys included. It
    // needs user to hold a USM user.
    CSnmpv3UsmUser& Usm() { return *CSnmpv3UsmUser::From(*user); }
    // Carries the request's own request-id, so that what a test changes in the wrapping around it
    // is the only ground for refusal.
    Asn1 ResponseTo(const Sent& request) const { return Answer(request).ToPdu(request.requestId); }

    // As if discovery and synchronisation had just been done.
    void KnowEngine()
    {
        agent.GetV3UsmAgent().SetEngineId(ZRAsBytes(engine.id));
        agent.GetV3UsmAgent().SetEngineTime(engine.boots, engine.time);
    }

    // Gets the one object from an agent that answers every message so.
    Result GetFrom(const std::function<Binary(const Sent&)>& makeAnswer)
    {
        // Sets the clock back as well, since a report in an earlier call may have moved it.
        KnowEngine();
        sent.clear();
        log.clear();
        // The handler refers to makeAnswer, which lives only as long as this call. A test that
        // sends again by other means has to set onRequest anew.
        onRequest = [&](const Sent& request) { Deliver(makeAnswer(request)); };
        // A new record keeps values of an earlier call from passing for this one's.
        record = Ask(names);
        return Get(record);
    }

    // Has to be declared before record, whose initializer reads it.
    Texts names = AddColumn("1.3", 1);
    CTarnMibObjCollection record = Ask(names);
};

TEST_F(SnmpUsm, LocalizesTheKeysOfRfc3414)
{
    const Binary engineId = FromHex("00 00 00 00 00 00 00 00 00 00 00 02");
    CTarnOctetString key;
    EXPECT_EQ(CTarnLib(manager).createLocalKey(kAuthHmacMd5, ZRAsBytes("maplesyrup"), engineId, key), kOk);
    // MD5 yields 16 octets, and four zero octets fill the key up to the 20 that SHA-1 yields.
    EXPECT_EQ(ToHex(key), "526F5EED9FCCE26F8964C2930787D82B00000000");
    EXPECT_EQ(CTarnLib(manager).createLocalKey(kAuthHmacSha, ZRAsBytes("maplesyrup"), engineId, key), kOk);
    EXPECT_EQ(ToHex(key), "6695FEBC9288E36282235FC7151F128497B38F3F");
}

TEST_F(SnmpUsm, LocalizesLongPasswordsForLongEngineIds)
{
    // The hundred octets are repeated to 1100000 and cut to the 1048576 that RFC 3414 digests. The
    // cut falls after 76 octets of a copy, and the closing q makes any slip in the repetition
    // change the key.
    const Binary password = Binary(99, 'p') + 'q';
    const Binary engineId(500, 'e');
    const Binary master = Digest(kAuthHmacSha, (password * 11000).Left(1048576));
    CTarnOctetString key;
    EXPECT_EQ(CTarnLib(manager).createLocalKey(kAuthHmacSha, password, engineId, key), kOk);
    EXPECT_EQ(ToHex(key), ToHex(Digest(kAuthHmacSha, master + engineId + master)));
}

// A digest left open would show as a leak.
TEST_F(SnmpUsm, LeavesNoKeyBehindWhenADigestFails)
{
    // Not const, because each callback gets a pointer to the answer in its row. The HMAC rows have
    // to come last: they leave a finished key in the user, where the digest rows expect none.
    std::tuple<int32_t, int32_t, Result> cases[] = {
        {kCallbackDigestOpen, -2, kNoResource},
        {kCallbackDigestOpen, 7, kInternalError},
        {kCallbackDigestInit, -2, kDigestInitFailed},
        {kCallbackDigestUpdate, -1, kBadParameter},
        {kCallbackDigestUpdate, -2, kDigestUpdateFailed},
        {kCallbackDigestFinal, -2, kDigestFinalFailed},
        {kCallbackHmac, 1, kHmacFailed},
        {kCallbackHmac, 0, kHmacFailed},
    };
    KnowEngine();
    for (auto& [callback, answer, result] : cases) {
        // Puts back the working callbacks, one of which the previous row replaced.
        RegisterCrypto(manager);
        manager.RegistCallbackFunc(
            callback, [](void* pAnswer, void*) { return *static_cast<int32_t*>(pAnswer); }, &answer);
        EXPECT_EQ(Get(record), result) << callback;
        // The HMAC is computed with the localized key, so by the time it fails the key has been
        // made and stays.
        EXPECT_EQ(Usm().GetAuthKey().IsEmpty(), callback != kCallbackHmac) << callback;
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_THAT(log, Contains(" Return function error.\x81\x40Lev2 :createLocalKey(authkey)"));
}

TEST_F(SnmpUsm, SendsNothingForAUserThatCannotBeProtected)
{
    CSnmpv3UsmUser shortKey = UsmUser("ann", kAuthHmacSha);
    // A localized DES key takes 16 octets, 8 for the key and 8 for the vector, so 15 is one short.
    shortKey.SetLocalizedPrivKey(kPrivDes, Binary(15));
    // After the short key come privacy without authentication, a cipher and a digest given as bare
    // numbers that are refused, and an empty password.
    const CSnmpv3UsmUser users[] = {shortKey, UsmUser("ann", kAuthNone, kPrivDes),
                                    UsmUser("ann", kAuthHmacSha, 5), UsmUser("ann", 4),
                                    UsmUser("ann", kAuthHmacSha, kPrivNone, "")};
    KnowEngine();
    for (const CSnmpv3UsmUser& each : users) {
        Usm() = each;
        EXPECT_EQ(Get(record), kBadParameter) << &each - users;
    }

    Usm() = UsmUser("ann", kAuthHmacSha, kPrivAes128);
    manager.RegistCallbackFunc(
        kCallbackEncrypt, [](void*, void*) { return 1; }, nullptr);
    EXPECT_EQ(Get(record), kEncryptFailed);
    // A callback that is missing gives kNotReady, unlike one that runs and fails.
    manager.RegistCallbackFunc(kCallbackEncrypt, nullptr, this);
    EXPECT_EQ(Get(record), kNotReady);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SnmpUsm, NeverUsesASaltTwice)
{
    // Leaves every request unanswered, so that each Get uses up its attempts.
    onRequest = [](const Sent&) {};
    KnowEngine();
    std::set<std::string> salts;
    for (const uint32_t cipher : {kPrivAes128, kPrivDes}) {
        Usm() = UsmUser("ann", kAuthHmacSha, cipher);
        EXPECT_EQ(Get(record), kTimeout);
    }
    for (const Sent& request : sent)
        salts.insert(ToHex(request.AsUsm().security.privParams));
    // Two Gets of three attempts make six salts: a retry needs a new one just as a new request
    // does.
    EXPECT_EQ(salts.size(), 6U);
    // The DES salt opens with the engine's boots, here 5. The flags 07 are authentication, privacy
    // and reportable together.
    EXPECT_THAT(ToHex(sent.back().AsUsm().security.privParams), testing::StartsWith("00000005"));
    EXPECT_EQ(ToHex(sent.back().AsUsm().flags), "07");
}

TEST_F(SnmpUsm, MakesVectorsAndDesKeys)
{
    const Salt ones{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const Salt salt = CTarnLib::createSalt(1, 300);
    // The salt is 00000001 0000012C, boots 1 and time 300. DES takes its exclusive-or with the
    // ones, so 2C turns into D3. For AES the ones leave no trace and the salt stands twice.
    EXPECT_EQ(ToHex(CTarnLib::createIV(kPrivDesLike, ones, salt)), "FFFFFFFEFFFFFED3");
    EXPECT_EQ(ToHex(CTarnLib::createIV(kPrivAes128, ones, salt)), "000000010000012C000000010000012C");
    // Drops the lowest bit of each octet, the parity bit, and packs the remaining 8 times 7 bits
    // into 7 octets. FE and 01 give seven ones and seven zeros, hence FE 03 at the start.
    EXPECT_EQ(ToHex(CTarnLib::packDesKey(Salt{0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x03})),
              "FE03F80FE03F81");
}

TEST_F(SnmpUsm, DiscoversAndSynchronizesOnce)
{
    manager.ContinueIdentifiers(1, 1);
    // The base class's Get does not discover by itself but refuses until both steps are done, and
    // the log names the step still lacking.
    CTarnSnmpManager& async = manager;
    EXPECT_EQ(async.Get(session, kPeer, agent, *user, record, 1), kNotReady);
    ASSERT_EQ(manager.EngineSearch(session, kPeer, agent, *user, nullptr), kOk);
    // A discovery message has an empty engine id and user name, no varbinds and only the
    // reportable flag, 04.
    EXPECT_TRUE(
        sent[0].datagram ==
        FromHex("3037 020103 300D 020102 02020578 040104 020103 0410 300E 0400 020100 020100 0400 0400 0400"
                "3011 0400 0400 A00B 020102 020100 020100 3000"));
    EXPECT_EQ(async.Get(session, kPeer, agent, *user, record, 1), kNotReady);
    EXPECT_THAT(log, ElementsAre("EngineSearch not complete.", "UnknownEngineID report.",
                                 "TimestampSyncronize not complete."));

    EXPECT_EQ(Get(record), kOk);
    EXPECT_EQ(Get(record), kOk);
    // Two messages without varbinds, for discovery and for the clock, and then one for each Get.
    // The second Get repeats neither step.
    EXPECT_THAT(GetSentSizes(), ElementsAre(0, 0, 1, 1));
    EXPECT_EQ(std::pair(agent.GetEngineBoots(), agent.GetEngineTime()), std::pair(5U, 1000U));
}

TEST_F(SnmpUsm, NeedsNoClockWithoutAuthentication)
{
    Usm() = UsmUser("ann");
    ASSERT_EQ(manager.EngineSearch(session, kPeer, agent, *user, nullptr), kOk);
    EXPECT_EQ(manager.TimeStampSyncronize(session, kPeer, agent, *user, nullptr), kOk);
    // The synchronisation returned kOk without setting a clock. After the Get the boots read 0,
    // not the engine's 5.
    EXPECT_EQ(agent.GetEngineBoots(), kUnsynchronized);
    EXPECT_EQ(Get(record), kOk);
    EXPECT_THAT(GetSentSizes(), ElementsAre(0, 0, 1));
    EXPECT_EQ(agent.GetEngineBoots(), 0U);
}

TEST_F(SnmpUsm, PreparesAUserInOneCall)
{
    EXPECT_EQ(tarnV3UsmCommon(manager, session, kPeer, agent, Usm(), record, retry), kOk);
    EXPECT_TRUE(Usm().GetAuthKey() == engine.GetKey());
    Usm().SetPrivKey(kPrivDes, {});
    EXPECT_EQ(tarnV3UsmCommon(manager, session, kPeer, agent, Usm(), record, retry), kLocalizationFailed);
    // The first call sent the only message. The empty privacy password fails the second before
    // anything goes out.
    EXPECT_EQ(sent.size(), 1U);
}

TEST_F(SnmpUsm, FollowsAnAgentThatChangesItsEngineId)
{
    KnowEngine();
    // The manager still holds the old id, so its first request meets a report and is sent again
    // under the new one: the same request-id in a message with a new msgID.
    engine.id = "engine-two";
    EXPECT_EQ(Get(record), kOk);
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[1].requestId, sent[0].requestId);
    EXPECT_NE(sent[1].msgId, sent[0].msgId);
    EXPECT_EQ(agent.GetEngineId().ToString(), "engine-two");

    // An agent that reports an unknown engine id again after the resend ends the Get at once,
    // without a third attempt.
    EXPECT_EQ(GetFrom([&](const Sent& request) { return engine.Report(request, 4); }), kUnknownEngineId);
    EXPECT_EQ(sent.size(), 2U);
}

TEST_F(SnmpUsm, KeepsTheRowsOfAWalkAcrossARestart)
{
    const Texts rows = AddColumn("1.4", 5);
    bulkLimit = 2;
    KnowEngine();
    onRequest = [&](const Sent& request) {
        Serve(request);
        // Raised only after the first answer has gone out, so the restart falls between two
        // requests of the walk. The next request still carries boots 5, is reported, and goes out
        // again with 6 while the rows already read are kept.
        engine.boots = 6;
    };
    record = Ask({"1.4"});
    EXPECT_EQ(Walk(record), kOk);
    EXPECT_EQ(NamesOf(record), rows);
    EXPECT_EQ(agent.GetEngineBoots(), 6U);
    EXPECT_EQ(Count(kResendsAfterTimeReport), 1U);
}

TEST_F(SnmpUsm, BelievesARefusalOnTheLastAttempt)
{
    const std::pair<int32_t, Result> cases[] = {{1, kUnsupportedSecLevel},
                                                {3, kUnknownUserName},
                                                {5, kWrongDigests},
                                                {6, kDecryptionErrors},
                                                {7, kTimeout}};
    for (const auto& each : cases) {
        retry.SetRetry(2);
        // A refusal does not end the Get early. All three attempts are made, and only then does
        // the report decide the result, where 7 matches no known one and stays a timeout.
        EXPECT_EQ(GetFrom([&](const Sent& request) { return engine.Report(request, each.first); }),
                  each.second);
        EXPECT_EQ(sent.size(), 3U) << each.first;
    }
    EXPECT_EQ(CSnmpV3UsmOperation::CheckReport("1.3.6.1.6.3.15.1.1.1.0"), kOtherReport);
    EXPECT_EQ(CSnmpV3UsmOperation::CheckReport("1.3.6.1.6.3.15.1.1.5.0"), kWrongDigests);
}

TEST_F(SnmpUsm, RefusesResponsesThatAreNotTheAgents)
{
    // Each row changes either the flags or one property of the sender in an answer that would
    // otherwise be taken. The user authenticates without privacy, so any flags but kFlagAuth alone
    // are refused. The time 849 lies 151 seconds behind the known 1000, one more than the window
    // of 150.
    const struct
    {
        Engine sender;
        uint8_t flags;
        Result result;
        std::string line;
    } cases[] = {
        {{}, 0, kTimeout, "Illegal message. :flags."},
        {{}, kFlagPriv, kTimeout, "Illegal message. :flags."},
        {{}, kFlagAuth | kFlagPriv, kTimeout, "Illegal message. :flags."},
        {{.userName = "bob"}, kFlagAuth, kTimeout, "Illegal message. :msgUser"},
        {{.contextName = "other"}, kFlagAuth, kTimeout, "Illegal message. :contextName"},
        {{.id = "engine-two"}, kFlagAuth, kTimeout, "Illegal message. :contextEngineID"},
        {{.password = "guesswork"},
         kFlagAuth,
         kAuthenticationFailed,
         "Illegal message. :Authentication failed."},
        {{.time = 1000 - 151}, kFlagAuth, kOutOfWindow, "Illegal message. :Out of Window."},
        {{.boots = 6}, kFlagAuth, kOutOfWindow, "Illegal message. :Out of Window."},
    };
    for (const auto& each : cases) {
        retry.SetRetry(0);
        EXPECT_EQ(GetFrom([&](const Sent& request) {
                      return each.sender.Wrap(request.msgId, each.flags, ResponseTo(request));
                  }),
                  each.result)
            << each.line;
        EXPECT_EQ(log.at(0), each.line);
        EXPECT_THAT(ValuesOf(record), ElementsAre("NULL")) << each.line;
    }
    // A time 150 seconds ahead is still accepted.
    EXPECT_EQ(GetFrom([&](const Sent& request) {
                  return Engine{.time = 1150}.Wrap(request.msgId, kFlagAuth, ResponseTo(request));
              }),
              kOk);
}

TEST_F(SnmpUsm, LetsOnlyANewAuthenticReportSetTheClock)
{
    retry.SetRetry(0);
    // GetFrom starts each call from boots 5 and time 1000. An unauthenticated report is ignored,
    // and an authentic one with older boots is out of the window. Only the third, authentic and
    // later, moves the clock, yet the call fails because no attempt is left to use it.
    EXPECT_EQ(GetFrom([](const Sent& request) { return Engine{.boots = 6}.Report(request, 2); }), kTimeout);
    EXPECT_EQ(agent.GetEngineBoots(), 5U);
    EXPECT_EQ(GetFrom([](const Sent& request) { return Engine{.boots = 4}.Report(request, 2, kFlagAuth); }),
              kOutOfWindow);
    EXPECT_EQ(agent.GetEngineBoots(), 5U);
    EXPECT_EQ(GetFrom([](const Sent& request) { return Engine{.time = 9000}.Report(request, 2, kFlagAuth); }),
              kNotInTimeWindows);
    EXPECT_EQ(agent.GetEngineTime(), 9000U);
}

TEST_F(SnmpUsm, AuthenticatesTheOctetsAsTheyCame)
{
    const auto withLongLength = [&](const Sent& request) {
        Binary message = engine.Wrap(request.msgId, kFlagAuth, ResponseTo(request));
        // The digest is computed with its own field zeroed, so the one Wrap put there is blanked
        // before the message is signed again.
        message.SetBytes(message.Find(UsmMessage(BerElement::Parse(message)).security.authParams),
                         Binary(kAuthParamsSize));
        // Rewrites the outer length in three octets, 6A as 82 00 6A for instance, which works only
        // while it is below 80 hex. The digest covers these very octets, so a check over a message
        // encoded afresh with the short length would fail.
        return engine.Sign(FromHex("30 82 00") + message.Mid(1));
    };
    EXPECT_EQ(GetFrom(withLongLength), kOk);
}

TEST_F(SnmpUsm, DoesNotDecryptWithoutAProperSalt)
{
    Usm() = UsmUser("ann", kAuthHmacSha, kPrivDes);
    EXPECT_EQ(GetFrom([&](const Sent& request) {
                  return engine.Wrap(request.msgId, kFlagAuth | kFlagPriv, ResponseTo(request));
              }),
              kDecryptionFailed);
    // The answer passes the flags and the digest and fails at decryption, once for each of three
    // attempts.
    EXPECT_EQ(Count(kInDecryptionErrors), 3U);
}

} // namespace
} // namespace zrcm::snmp
