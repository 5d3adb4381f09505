/*
 * Checks how a CZRVariant keeps type, value and modified flag in step: which stores count as a
 * change, what emptying and assigning do to the flag, which getters refuse a foreign type, and
 * where a write through a pointer or object variant lands. The tests share no state. Where the
 * flag matters they set or reset it first, so that what they read afterwards comes from the step
 * under test. Modifies does this for a pair of values, and two tests run it over many pairs.
 */
#include "foundation/value/ZRVariant.h"

#include "foundation/net/ZRSocketAddress.h"
#include "foundation/value/Variants.h"
#include "support/Failures.h"
#include "xml/ZRXmlDocument.h"

#include <cmath>

namespace zrcm {
namespace {

using namespace test;
using enum ZRVariantType;

// Whether storing `next` over `first` counts as a change.
bool Modifies(CZRVariant first, const CZRVariant& next)
{
    // The flag travels with a copy, so it is cleared here before the store that is to be judged.
    // Since `first` is taken by value, the caller's variant stays as it was.
    first.ResetModified();
    first.Copy(next, false);
    // Type and text must match even when no change is flagged: a store that is not counted still
    // has to happen.
    EXPECT_EQ(first.GetType(), next.GetType());
    EXPECT_EQ(first.ToString(), next.ToString());
    return first.IsModified();
}

TEST(Variant, IsModifiedOnlyByAChange)
{
    // The two values of a pair differ in type alone, as with the Int 0 and the Long 0, or in value
    // alone. {1} against {1, 0, 0} makes the length of a binary count and not just its leading
    // bytes.
    const std::pair<CZRVariant, CZRVariant> different[] = {
        {CZRVariant(), CZRVariant(0)},
        {CZRVariant(false), CZRVariant(true)},
        {CZRVariant(0), Of(Long, 0)},
        {Of(Char, -1), Of(Char, 1)},
        {Of(Float, 1.5), Of(Float, 2.5)},
        {CZRVariant("a"), CZRVariant("b")},
        {BinaryOf({1}), BinaryOf({1, 0, 0})},
        {Of(DateTime, "12:30"), Of(DateTime, "12:31")},
        {Of(SocketAddress, "10.0.0.1"), Of(SocketAddress, "10.0.0.2")},
        {Of(XmlDocument, "<a/>"), Of(XmlDocument, "<b/>")},
    };
    for (const auto& [first, second] : different) {
        SCOPED_TRACE(testing::PrintToString(first));
        EXPECT_FALSE(Modifies(first, first));
        EXPECT_TRUE(Modifies(first, second));
        EXPECT_TRUE(Modifies(second, first));
    }
    // NaN is unequal even to itself, so this store counts as a change. It cannot stand in the
    // table, where a value stored over itself must leave the flag clear.
    EXPECT_TRUE(Modifies(CZRVariant(std::nan("")), CZRVariant(std::nan(""))));
}

TEST(Variant, StoresWhatTheComparisonOverlooksWithoutFlaggingIt)
{
    // 0.0 == -0.0 holds for doubles, so the flag stays clear, while Modifies still compares the
    // texts after the store.
    EXPECT_FALSE(Modifies(CZRVariant(0.0), CZRVariant(-0.0)));
    EXPECT_FALSE(Modifies(Of(DateTime, "1970/01/01 12:30:00"), Of(DateTime, "12:30")));

    CZRVariant value("a");
    value.ResetModified();
    value.SetString("a", ZREncoding::Cp932);
    EXPECT_EQ(value.GetString().GetEncoding(), ZREncoding::Cp932);
    EXPECT_FALSE(value.IsModified());

    value.SetSocketAddress({ZRSocketProtocol::Udp, "10.0.0.1", 161});
    value.ResetModified();
    // The host alone decides whether an address has changed. Protocol and port go from Udp 161 to
    // Tcp 9100 and are stored, but the flag does not tell of it.
    value.SetSocketAddress({ZRSocketProtocol::Tcp, "10.0.0.1", 9100});
    EXPECT_EQ(value.GetSocketAddress().GetPort(), 9100U);
    EXPECT_FALSE(value.IsModified());
}

TEST(Variant, AssigningCopiesTheFlagAndSharesNothing)
{
    CZRVariant source = Of(XmlDocument, "<a/>");
    source.ResetModified();
    CZRVariant copy(5);
    copy = source;
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy, source);
    // Clearing the source's document must not reach the copy, so assigning has to duplicate the
    // document and not just the pointer to it.
    source.GetXmlDocument()->Clear();
    EXPECT_NE(copy, source);
}

TEST(Variant, TheThreeWaysOfEmptyingDifferInTheFlag)
{
    const auto flagAfter = [](bool before, void (CZRVariant::*empty)()) {
        CZRVariant value("a");
        value.SetModified(before);
        (value.*empty)();
        EXPECT_TRUE(value.IsEmpty());
        return value.IsModified();
    };
    // Both starting states are needed to tell leaving the flag alone from setting or clearing it:
    // SetEmpty ends with true, FreeValue with the state it found, SetNull with false.
    for (const bool before : {false, true}) {
        EXPECT_TRUE(flagAfter(before, &CZRVariant::SetEmpty));
        EXPECT_EQ(flagAfter(before, &CZRVariant::FreeValue), before);
        EXPECT_FALSE(flagAfter(before, &CZRVariant::SetNull));
    }
}

TEST(Variant, EachTypeStartsFromItsZero)
{
    const struct
    {
        ZRVariantType type;
        const char* text;
        int32_t size;
    } cases[] = {
        {Bool, "false", 1},
        {Byte, "0", 1},
        {Short, "0", 2},
        {ULong, "0", 4},
        {Int64, "0", 8},
        {Float, "0.000000", 4},
        {String, "", 0},
        {Binary, "none", 0},
        {DateTime, "00/00/00 00:00:00", 17},
        {SocketAddress, "0.0.0.0", 4},
        {static_cast<ZRVariantType>(99), "none", 0},
    };
    for (const auto& [type, text, size] : cases) {
        // Starting from -1, which has all its bits set, lets bytes left over from the old value
        // show in the text.
        CZRVariant value(-1);
        value.SetType(type);
        // "none" is the fallback handed to ToString. It comes back for a Binary without content
        // and for the unknown type 99, whereas an empty String answers with its own empty text.
        EXPECT_EQ(value.ToString("none"), text);
        EXPECT_EQ(value.GetDataSize(), size) << text;
    }
}

TEST(Variant, StrictGettersTakeOnlyTheirOwnType)
{
    CZRVariant number(5);
    EXPECT_EQ(number.GetInt(), 5);
    // No conversion takes place, not even from Int to Long, and a pointer to an Int is not
    // followed.
    EXPECT_TRUE(Raises<EZRInvalidCallException>([&] { number.GetLong(); }));
    EXPECT_TRUE(Raises<EZRInvalidCallException>([&] { number.GetString(); }));
    EXPECT_TRUE(Raises<EZRInvalidCallException>([&] { PointerTo(number).GetInt(); }));

    for (const ZRVariantType type : {Pointer, Object}) {
        CZRVariant withoutTarget;
        // SetType alone gives a Pointer or Object that refers to nothing. Whatever has to look
        // through it must raise instead of following the null.
        withoutTarget.SetType(type);
        EXPECT_TRUE(Raises<EZRNullObjectException>([&] { withoutTarget.GetDataSize(); }));
        EXPECT_TRUE(Raises<EZRNullObjectException>([&] { withoutTarget.SetValue(number); }));
        EXPECT_TRUE(Raises<EZRNullObjectException>([&] { withoutTarget + number; }));
    }
}

TEST(Variant, SetValueLooksThroughPointersAndObjectsAndAssignDoesNot)
{
    CZRVariant target(1);
    CZRVariant inner = PointerTo(target);
    CZRVariant outer = PointerTo(inner);
    CZRVariant behindObject(2.5);
    CZRVariantAdapter object(&behindObject);

    // The write goes from outer through inner to target, and the value read comes from
    // behindObject, so target becomes 2.5 while outer stays a Pointer.
    outer.SetValue(StandingFor(object));
    EXPECT_EQ(target.GetDouble(), 2.5);
    EXPECT_EQ(outer.GetType(), Pointer);
    EXPECT_EQ(outer.GetValueType(), Double);

    StandingFor(object).SetValue(CZRVariant("text"));
    EXPECT_EQ(behindObject.GetString(), "text");

    // Assign replaces outer itself, so the 7 ends there and target keeps its 2.5.
    outer.Assign(CZRVariant(7));
    EXPECT_EQ(outer.GetInt(), 7);
    inner.SetPointer(nullptr);
    EXPECT_TRUE(inner.IsEmpty());
    EXPECT_EQ(target.GetDouble(), 2.5);
}

TEST(Variant, MayBeSetFromItsOwnContent)
{
    // Each step hands the variant a view of memory that it owns itself, so a setter must take the
    // new content before it lets go of the old.
    CZRVariant value = Of(SocketAddress, "2001:db8:1111:2222:3333::1");
    value.SetString(value.GetSocketAddress().GetHost());
    value.SetBinary(value.GetString().Bytes());
    value.SetBinary(value.GetBinary().first(4));
    // The host has 26 characters. Cutting the binary to its first 4 bytes, "2001", keeps the
    // capacity, and these four characters become the Int 2001 below.
    EXPECT_EQ(value.ToBinary().GetCapacity(), 26);
    value.SetString(ZRAsText(value.GetBinary()), ZREncoding::Utf8);
    value.SetValue(PointerTo(value));
    value.ConvertTo(Int, value);
    EXPECT_EQ(value.GetInt(), 2001);
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { value.SetBinary(nullptr, 0); }));
}

TEST(Variant, DateSettersLeaveOtherTypesAlone)
{
    CZRVariant number(5);
    number.ResetModified();
    number.SetUtcOffset(60);
    number.SetTimeOnly(true);
    EXPECT_EQ(number.ToDebugString(), "[5]");

    CZRVariant date = Of(DateTime, "2014/12/12 10:20:30");
    date.ResetModified();
    date.SetUtcOffset(60);
    // The offset of 60 minutes shows as +01:00 and the clock time is not shifted. For the number
    // above, the same setter changed neither value nor flag.
    EXPECT_EQ(date.ToDebugString(), "[2014/12/12 10:20:30+01:00](is modify)");
}

} // namespace
} // namespace zrcm
