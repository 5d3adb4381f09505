/*
 * Checks how the record types of the SNMP library behave at their edges: OIDs, octet strings,
 * varbinds, users, retry counters, and the collection that ties varbinds to the requests asking
 * for them. The tests need no network and no cryptography, since keys and answers are set by hand.
 * Several build up one object step by step, so a later expectation often depends on what an
 * earlier call left behind, including calls that were refused.
 */
#include "snmp/support/Records.h"
#include "snmp/records/Collections.h"
#include "snmp/records/TarnRetryInfo.h"

#include <gmock/gmock.h>

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::ElementsAre;

TEST(SnmpOid, ConvertsBetweenTextAndArcs)
{
    std::array<uint32_t, 4> arcs{};
    // An empty arc at either end of the text reads as zero, so this gives 0, 1, 4294967295 and 0
    // and just fills the four slots. The way back writes those zeros out.
    EXPECT_EQ(CTarnOid(".1.4294967295.").ToArcs(arcs), kOk);
    std::string text;
    EXPECT_EQ(TarnOidToText(text, arcs), kOk);
    EXPECT_EQ(text, "0.1.4294967295.0");
    EXPECT_EQ(TarnOidToText(text, {}), kBadParameter);

    // Too many arcs for the space is a bad parameter, while text that is no list of 32-bit numbers
    // is an internal error. 4294967296 is one more than an arc can hold.
    EXPECT_EQ(CTarnOid("1.2.3.4.5").ToArcs(arcs), kBadParameter);
    for (const char* malformed : {"1.4294967296", "1.3a", "1.-3", "1. 3"})
        EXPECT_EQ(CTarnOid(malformed).ToArcs(arcs), kInternalError) << malformed;
}

TEST(SnmpOctetString, IsCountedAndAlsoReadsAsText)
{
    CTarnOctetString octets(2);
    // Index 2 is one past the two counted octets. The zero found there lets the buffer be read as
    // a C string.
    EXPECT_EQ(octets.GetData()[2], 0);
    EXPECT_TRUE(octets.IsEmptyText());

    octets = "ab";
    octets += FromHex("00 63");
    // The octets are now 61 62 00 63. The length counts the four of them, but reading as text
    // stops at the zero and gives "ab".
    EXPECT_EQ(octets.GetLength(), 4U);
    EXPECT_EQ(octets.ToString(), "ab");
    // The object is the prefix and the argument the longer string, so the two octets 61 62 cannot
    // satisfy the four held here.
    EXPECT_TRUE(octets.IsPrefixOf(FromHex("6162006364")));
    EXPECT_FALSE(octets.IsPrefixOf(FromHex("6162")));

    octets.Clear();
    EXPECT_EQ(octets.GetData(), nullptr);
    // An empty string does not report a difference even from one that has contents, so Differs
    // cannot stand in for an equality test.
    EXPECT_FALSE(octets.Differs(FromHex("01")));
}

TEST(SnmpVarBind, TakesAndGivesOnlyFittingTypes)
{
    CTarnMibObj varBind;
    // Each of these setters refuses the type or value it is given, and the checks of type and
    // status show that a refused call leaves the varbind as it was.
    EXPECT_EQ(varBind.SetOctetValue(kTypeIpAddress, {}), kBadParameter);
    EXPECT_EQ(varBind.SetIntegerValue(kTypeGauge32, 1), kBadParameter);
    EXPECT_EQ(varBind.SetUnsignedValue(kTypeCounter64, 1), kBadParameter);
    EXPECT_EQ(varBind.GetType(), kTypeNull);
    EXPECT_EQ(varBind.GetErrorStatus(), kStatusUnset);

    int32_t integer = 0;
    uint32_t number = 7;
    // An integer is signed, so UINT32_MAX is kept as the same 32 bits and reads back as -1. The
    // unsigned getter goes by the type, refuses, and leaves 7 in its output.
    varBind.SetUnsignedValue(kTypeInteger, UINT32_MAX);
    EXPECT_EQ(varBind.GetUnsignedValue(number), kWrongType);
    EXPECT_EQ(number, 7U);
    EXPECT_EQ(varBind.GetIntegerValue(integer), kOk);
    EXPECT_EQ(integer, -1);

    uint64_t counter = 0;
    varBind.SetCounter64Value(kTypeCounter64, UINT64_MAX);
    // BER integers are signed, so a 64-bit value with its top bit set needs a zero octet in front:
    // 8 + 1 = 9.
    EXPECT_EQ(varBind.GetValueLength(), 9U);
    EXPECT_EQ(varBind.GetCounter64Value(counter), kOk);
    EXPECT_EQ(counter, UINT64_MAX);

    CTarnOid oid;
    varBind.SetOidValue(kTypeOid, CTarnOid("1.3.6"));
    EXPECT_EQ(varBind.GetOidValue(oid), kOk);
    EXPECT_EQ(oid.GetString(), "1.3.6");

    CTarnOctetString octets(3);
    EXPECT_EQ(varBind.GetOctetValue(octets), kWrongType);
    // An empty octet string is a valid value, unlike the empty address above, and reading it
    // replaces the three octets that the output held.
    varBind.SetOctetValue(kTypeOctetString, {});
    EXPECT_EQ(varBind.GetOctetValue(octets), kOk);
    EXPECT_TRUE(octets.IsEmpty());
}

TEST(SnmpUser, IsCopiedAsWhatItIsWhateverItsVersionSays)
{
    CSnmpv1User user;
    user.SetCommunity("secret");
    EXPECT_EQ(user.SetVersion(2), kBadParameter);
    EXPECT_EQ(user.SetVersion(kVersion3), kOk);

    CUserCollection users;
    users.AddUser(user);
    CTarnSnmpUser& copy = *users.GetUser(0);
    // From looks at both class and version. The copy is no USM user although it says version 3,
    // and no community user while it says so. Setting version 1 brings the community back, which
    // shows that the collection copied the whole object.
    EXPECT_EQ(CSnmpv3UsmUser::From(copy), nullptr);
    EXPECT_EQ(CCommunityUser::From(copy), nullptr);
    copy.SetVersion(kVersion1);
    EXPECT_EQ(CCommunityUser::From(copy)->GetCommunity().ToString(), "secret");
}

TEST(SnmpUser, DropsAKeyOnlyWithItsPassword)
{
    CSnmpv3UsmUser user = UsmUser("ann", kAuthHmacMd5, kPrivDes);
    const Binary engine = FromHex("0102");
    user.SetDerivedKey(KeyKind::Auth, CTarnOctetString(20), engine);
    user.SetLocalizedKey(KeyKind::Priv, Binary(16));
    // A derived key remembers the engine it was made for, so engine 03 needs another. A key set as
    // localized names no engine and is taken for whichever one is asked about.
    EXPECT_FALSE(user.NeedsDerivedKey(KeyKind::Auth, engine));
    EXPECT_TRUE(user.NeedsDerivedKey(KeyKind::Auth, FromHex("03")));
    EXPECT_FALSE(user.NeedsDerivedKey(KeyKind::Priv, FromHex("03")));

    // The privacy password stays empty in these calls, so the privacy key has to outlive them.
    const auto setParameters = [&](int32_t nameSize, std::string_view authPassword) {
        return user.SetParameters(Binary(nameSize, 'n'), kAuthHmacMd5, ZRAsBytes(authPassword), kPrivDes, {},
                                  3, 3, true, std::nullopt);
    };
    // A user name may have up to 32 octets. The refused call carries a new password, and the key
    // still present two lines on shows that it was not applied.
    EXPECT_EQ(setParameters(33, "new"), kBadParameter);
    EXPECT_EQ(setParameters(32, ""), kOk);
    EXPECT_FALSE(user.GetAuthKey().IsEmpty());
    EXPECT_EQ(setParameters(32, "new"), kOk);
    EXPECT_TRUE(user.GetAuthKey().IsEmpty());
    EXPECT_FALSE(user.GetPrivKey().IsEmpty());
    EXPECT_EQ(user.SetPassword(static_cast<KeyKind>(3), {}), kBadParameter);
}

TEST(SnmpRetryInfo, GetsItsResendsBackWhenTheyRunOutOrOnAssignment)
{
    CTarnRetryInfo retry(1000, 2);
    // Of two resends one is used up here. Copy construction keeps the remaining 1, whereas
    // assignment starts again with 2.
    EXPECT_FALSE(retry.CountDownRetry());
    EXPECT_EQ(CTarnRetryInfo(retry).GetRetriesLeft(), 1U);
    CTarnRetryInfo assigned;
    assigned = retry;
    EXPECT_EQ(assigned.GetRetriesLeft(), 2U);
    EXPECT_FALSE(retry.CountDownRetry());
    // With no resend left the countdown returns true and refills the counter at once, so the
    // object is back at its first attempt.
    EXPECT_TRUE(retry.CountDownRetry());
    EXPECT_TRUE(retry.IsFirstAttempt());
}

TEST(SnmpRecord, TracksEntriesByRun)
{
    CTarnMibObjCollection record;
    EXPECT_EQ(record.IsAllReceived(), -1);
    // Request IDs 5, 7, 7, 9, 7 land at indexes 0 to 4, with message IDs 105, 107, 107, 109, 107.
    // ID 7 thus has two runs: indexes 1 and 2, and index 4.
    for (const int32_t requestId : {5, 7, 7, 9, 7})
        record.AddRequestEntries(requestId, requestId + 100, 1);
    // Setting a status by request ID reaches the first run only, so index 4 keeps waiting. That is
    // why the pending message 107 is found at index 4, and why no request counts as complete yet.
    record.SetRequestStatus(7, kEntryAnswered);
    record.AddResendCount(7);
    EXPECT_TRUE(record.IsAnswered(1) && record.IsAnswered(2) && !record.IsAnswered(4));
    EXPECT_EQ(record.GetResendCount(7), 1);
    EXPECT_EQ(record.GetRequestStatus(8), -1);
    EXPECT_EQ(record.IsAnyReceived(), 1);
    EXPECT_EQ(record.IsAnyRequestComplete(), 0);
    EXPECT_EQ(record.FindPendingMessage(107)->first, 4);

    record.ReplaceMsgId(107, 1);
    EXPECT_EQ(record.FindMsgId(1), 1);
    // Going from the back keeps the smaller indexes valid during the removal, and 9 is outside the
    // record and changes nothing. What remains is the answered entry that was at index 1.
    for (const int32_t index : {4, 3, 2, 0, 9})
        record.RemoveRequestEntry(index);
    EXPECT_EQ(record.IsAnyRequestComplete(), 1);
    EXPECT_EQ(record.IsAllReceived(), 1);
    EXPECT_EQ(record.SetRequestId(1, 3), -1);
}

TEST(SnmpRecord, IsCopiedDeeplyAndLosesEntriesWithTheirVarBinds)
{
    CMibObjCollectionSetT set;
    {
        // The original dies with this block, so a copy that shared its varbinds, agent or user
        // would be left pointing at freed objects.
        CTarnMibObjCollection original = Ask({"1.1", "1.1", "1.2"});
        original.AddRequestEntries(4, 4, 2);
        original.AddRequestEntries(6, 6, 1);
        original.SetAgent({});
        original.SetUser(UsmUser("ann"));
        set.AddMibObjCollection(original);
        // IndexOfOid compares addresses and not values: the copy holds an equal OID at index 2,
        // yet does not find this one.
        EXPECT_EQ(original.IndexOfOid(&original[2].GetOid()), 2);
        EXPECT_EQ(set[0].IndexOfOid(&original[2].GetOid()), -1);
    }
    CTarnMibObjCollection& copy = set[0];
    EXPECT_EQ(CSnmpv3UsmUser::From(*copy.GetUser())->GetUserName().ToString(), "ann");
    // The name passed in belongs to a varbind that is itself removed. Both varbinds called 1.1 go,
    // together with the two entries of request 4, so request 6 moves from index 2 to index 0.
    copy.RemoveMibObjByOid(copy[1].GetOid());
    EXPECT_THAT(NamesOf(copy), ElementsAre("1.2"));
    EXPECT_EQ(copy.GetRequestId(0), 6);
    EXPECT_EQ(copy.FindMibObj(CTarnOid("1.1")), nullptr);
    EXPECT_EQ(copy.GetMibObj(1), nullptr);
    EXPECT_EQ(set.GetMibObjCollection(-1), nullptr);
}

} // namespace
} // namespace zrcm::snmp
