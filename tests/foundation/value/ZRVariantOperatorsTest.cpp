/*
 * Checks the arithmetic, bit, shift and comparison operators of tagged values, where the left
 * operand decides the type and the right one is converted to it. Tables with exact results come
 * first, then tables of refusals. After them, two sweeps try large numbers of pairs and only ask
 * that each gives a value or raises EZRInvalidParamException. The sweeps find crashes and
 * undefined arithmetic; the tables are what pins down the results.
 */
#include "foundation/value/Variants.h"
#include "support/Failures.h"

#include <cmath>

namespace zrcm {
namespace {

using namespace test;
using enum ZRVariantType;
using V = CZRVariant;
using Operator = V (*)(const V&, const V&);

// The element type selects, from each overloaded operator, the form that takes two variants.
constexpr Operator kOperators[] = {operator+, operator-, operator*, operator/, operator%, operator&, operator|
                                   ,
                                   operator^, operator<<, operator>> };

// Plus joins when the left side is text, so "7" + 5 is "75", but "7" - 5 is the Long 2. Small
// types wrap: 200 + 100 = 300 leaves 44 in a Byte, and 100 + 100 = 200 leaves -56 in a Char. The
// right side is converted first: -1 beside UINT32_MAX becomes the same number, so the quotient is
// 1, and 2.9 beside an int counts as 2.
TEST(VariantOperators, TheLeftOperandDecidesTheType)
{
    // Named variables, because a pointer or an adapter needs something that outlives the
    // expression.
    V four(4);
    V text("a");
    CZRVariantAdapter object(&four);
    // Shift counts wrap at the width of the calculation, 32 or 64 bits. So 1 << 33 shifts by 1 and
    // gives 2, and a count of -1 means 31, while the 64-bit 1 really moves by 33. A Byte shifted
    // by 9 becomes 512 and keeps none of it, and a negative Char shifted right fills with its sign
    // and ends at -1. The complement of a Byte is an int: ~255 is -256.
    const std::pair<V, V> cases[] = {
        {V("abc") + V(7), V("abc7")},
        {V("7") + V(5), V("75")},
        {PointerTo(text) + V(true), V("atrue")},
        {V(7) + V("5"), V(12)},
        {V("7") - V(5), Of(Long, 2)},
        {V("12") * V("3"), Of(Long, 36)},
        {Of(Byte, 200) + V(100), Of(Byte, 44)},
        {Of(Char, 100) + V(100), Of(Char, -56)},
        {Of(UShort, 65535) * V(65535), Of(UShort, 1)},
        {V(0U) - V(1), V(UINT32_MAX)},
        {V(INT64_MAX) + V(1), V(INT64_MIN)},
        {V(-7) / V(2), V(-3)},
        {V(-7) % V(2), V(-1)},
        {V(UINT32_MAX) / V(-1), V(1U)},
        {Of(Short, -32768) / V(-1), Of(Short, -32768)},
        {V(1) * V(2.9), V(2)},
        {Of(Float, 1) / V(4), Of(Float, 0.25)},
        {V(1.0) / V(0), V(HUGE_VAL)},
        {V(12) & V(10), V(8)},
        {V(12) | V(10), V(14)},
        {V(12) ^ V(10), V(6)},
        {V(1) << V(33), V(2)},
        {V(1) << V(-1), V(INT32_MIN)},
        {V(int64_t{1}) << V(33), V(int64_t{1} << 33)},
        {Of(Byte, 1) << V(9), Of(Byte, 0)},
        {Of(Char, -128) >> V(9), Of(Char, -1)},
        {V(0x80000000U) >> V(31), V(1U)},
        {V() + V(5), V()},
        {V(5) + V(), V(5)},
        {PointerTo(four) * StandingFor(object), V(16)},
        {~Of(Byte, 255), V(-256)},
        {~Of(ULong, 1), Of(ULong, -2)},
        {~V(uint64_t{0}), V(UINT64_MAX)},
        {~V("5"), Of(Long, -6)},
        {~PointerTo(four), V(-5)},
        {~V(1.5), V()},
        {~V(true), V()},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& [result, expected] = cases[i];
        // Compared separately, because == converts the right operand and would accept a result of
        // the wrong type.
        EXPECT_EQ(result.GetType(), expected.GetType()) << "row " << i;
        EXPECT_EQ(result, expected) << "row " << i;
    }
}

TEST(VariantOperators, RefuseWhatHasNoResult)
{
    // A text without a number cannot be calculated with, and bool and dates have no arithmetic. A
    // divisor of 256 becomes 0 as a Byte, so it counts as division by zero. INT32_MIN / -1 would
    // be 2147483648, which an int cannot hold; the remainder is refused for the same pair. A Short
    // has room in the wider calculation, so -32768 / -1 wraps in the table above and is not
    // refused.
    const std::tuple<V, Operator, V> cases[] = {
        {V(7), operator+, V("abc")},
        {V("abc"), operator-, V(7)},
        {V(), operator+, BinaryOf({1})},
        {V(true), operator+, V(1)},
        {V(5.0), operator%, V(2)},
        {Of(Float, 1), operator<<, V(1)},
        {Of(DateTime, "12:30"), operator-, V(1)},
        {V(1), operator/, V(0)},
        {Of(Byte, 1), operator%, V(256)},
        {V("1"), operator/, V()},
        {V(INT32_MIN), operator/, V(-1)},
        {V("-2147483648"), operator%, V(-1)},
        {V(INT64_MIN), operator%, V(-1)},
    };
    for (const auto& row : cases) {
        const auto apply = [&] { std::get<1>(row)(std::get<0>(row), std::get<2>(row)); };
        EXPECT_TRUE(Raises<EZRInvalidParamException>(apply)) << testing::PrintToString(std::get<0>(row));
    }
}

// The sanitizers watch this one for overflows and bad shifts.
TEST(VariantOperators, EveryPairOfExtremeNumbersGivesTheLeftTypeOrIsRefused)
{
    // Values at and just beyond the limits of the 8, 16, 32 and 64-bit types, plus a double too
    // large for any of them and a NaN.
    const V extremes[] = {V(0),         V(-1),        V(127),       V(128),       V(32767), V(32768),
                          V(INT32_MIN), V(INT32_MAX), V(INT64_MIN), V(INT64_MAX), V(1e300), V(std::nan(""))};
    std::vector<V> operands;
    // Steps through the type numbers, so the number types must stay in one unbroken run from Char
    // to Double.
    for (auto type = static_cast<uint32_t>(Char); type <= static_cast<uint32_t>(Double); ++type) {
        for (const V& extreme : extremes)
            operands.push_back(Of(static_cast<ZRVariantType>(type), extreme));
    }
    for (const V& left : operands) {
        for (const V& right : extremes) {
            for (const Operator apply : kOperators) {
                // The expectation sits inside the attempt: a returned value has its type checked,
                // and an exception comes back as the failure examined next.
                const ZRFailure failure =
                    ZRTry("test", [&] { EXPECT_EQ(apply(left, right).GetType(), left.GetType()); });
                EXPECT_TRUE(!failure || ZRAs<EZRInvalidParamException>(failure));
            }
        }
    }
}

// Every kind of value on either side of every operator, the sanitizers watching: a result, or the one
// exception that scripts turn into 9999.
TEST(VariantOperators, EveryPairOfTypesGivesAValueOrIsRefused)
{
    using Relation = bool (*)(const V&, const V&);
    constexpr Relation kRelations[] =
        {operator<, operator<=, operator>, operator>=, operator==, operator&&, operator|| };
    V four(4);
    // Must be a variable, because an operand below points to it.
    V nan(std::nan(""));
    CZRVariantAdapter object(&four);
    V unknownType;
    unknownType.SetType(static_cast<ZRVariantType>(25));
    std::vector<V> operands = {
        V(),
        V(true),
        V("-2147483648"),
        V("1e400"),
        V("abc"),
        BinaryOf({}),
        BinaryOf({0xFF}),
        BinaryOf({0, 0, 0, 0, 0, 0, 0xF8, 0x7F}), // A NaN double.
        Of(DateTime, "12:30"),
        Of(DateTime, "2020/02/29 23:59:59"),
        Of(SocketAddress, "10.0.0.1"),
        Of(SocketAddress, "::1"),
        Of(SocketAddress, "nobody.invalid"),
        Of(XmlDocument, "<a>1</a>"),
        PointerTo(four),
        PointerTo(nan),
        StandingFor(object),
        unknownType,
    };
    for (auto type = static_cast<uint32_t>(Char); type <= static_cast<uint32_t>(Double); ++type) {
        for (const V& extreme : {V(-1), V(INT64_MIN), V(UINT64_MAX)})
            operands.push_back(Of(static_cast<ZRVariantType>(type), extreme));
    }

    // Results are dropped here; only the kind of failure counts, since no single expected type
    // would suit every pair.
    const auto check = [](const V& left, const V& right, const auto& apply) {
        const ZRFailure failure = ZRTry("test", apply);
        // The message is built only when the expectation fails, and then there is a failure, so
        // the null case is never dereferenced.
        EXPECT_TRUE(!failure || ZRAs<EZRInvalidParamException>(failure))
            << failure->ToString().View() << " for " << testing::PrintToString(left) << " and "
            << testing::PrintToString(right);
    };
    for (const V& left : operands) {
        // The complement has one operand, so it runs once for each left value, and the empty value
        // only fills the place in the message.
        check(left, V(), [&] { return ~left; });
        for (const V& right : operands) {
            for (const Operator apply : kOperators)
                check(left, right, [&] { return apply(left, right); });
            for (const Relation holds : kRelations)
                check(left, right, [&] { return holds(left, right); });
        }
    }
}

TEST(VariantOperators, OrderByTheLeftOperandsType)
{
    V four(4);
    const std::tuple<V, V, const char*> cases[] = {
        {V(5), V("7"), "< <= "},
        {V(5), V("abc"), "> >= "},
        {V("10"), V(9), "< <= "},
        {V(1U), V(-1), "< <= "},
        {V(1), V(1.5), "<= >= "},
        {PointerTo(four), V(3), "> >= "},
        {Of(SocketAddress, "10.0.0.9"), V("10.0.0.10"), "< <= "},
        {V(1.0), V(std::nan("")), ""},
        {V(), V(), ""},
    };
    for (const auto& [left, right, expected] : cases) {
        const std::string holding = std::string(left < right ? "< " : "") + (left <= right ? "<= " : "") +
                                    (left > right ? "> " : "") + (left >= right ? ">= " : "");
        EXPECT_EQ(holding, expected) << testing::PrintToString(left);
    }
    // These types have no order as the left operand, so the comparison raises an exception instead
    // of returning false.
    for (const V& left : {V(true), BinaryOf({1}), Of(DateTime, "12:30"), Of(XmlDocument, "<a/>")})
        EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { return left < four; }));
}

} // namespace
} // namespace zrcm
