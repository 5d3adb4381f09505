#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRSocketAddress.h"
#include "foundation/value/ZRVariant.h"
#include "foundation/value/ZRVariantNumbers.h"

#include <compare>
#include <concepts>
#include <limits>

namespace zrcm {
namespace {

using Type = ZRVariantType;

enum class Operator { Add, Subtract, Multiply, Divide, Remainder, And, Or, Xor, ShiftLeft, ShiftRight };

[[noreturn]] void Refuse()
{
    ZRRaise<EZRInvalidParamException>(kStdModule);
}

// The empty value, and codes that stand for no type.
bool HoldsNothing(const CZRVariant& value)
{
    return value.IsEmpty() || value.GetType() > Type::Object;
}

CZRVariant AsLong(const CZRVariant& value)
{
    CZRVariant result;
    result.SetLong(value.ToLong());
    return result;
}

// Narrow integers are widened to int first, so only the wider ones can overflow.
template <std::integral Integer>
Integer Divide(Operator operation, Integer left, Integer right)
{
    if (right == 0)
        Refuse();
    if constexpr (std::is_signed_v<Integer> && sizeof(Integer) >= sizeof(int32_t)) {
        if (left == std::numeric_limits<Integer>::min() && right == -1)
            Refuse();
    }
    return static_cast<Integer>(operation == Operator::Divide ? left / right : left % right);
}

// The count is taken modulo 32, or modulo 64 for a 64-bit integer, as the processor does.
template <std::integral Integer>
Integer Shift(Operator operation, Integer value, int32_t count)
{
    count &= sizeof(Integer) == sizeof(uint64_t) ? 63 : 31;
    if (operation == Operator::ShiftLeft)
        return static_cast<Integer>(static_cast<uint64_t>(value) << count);
    return static_cast<Integer>(value >> count);
}

// Unsigned, so that overflow wraps. Cut to a narrower type, the result is right for that type too.
uint64_t Wrap(Operator operation, uint64_t left, uint64_t right)
{
    switch (operation) {
    case Operator::Add: return left + right;
    case Operator::Subtract: return left - right;
    case Operator::Multiply: return left * right;
    case Operator::And: return left & right;
    case Operator::Or: return left | right;
    default: return left ^ right;
    }
}

template <std::integral Integer>
Integer Compute(Operator operation, Integer left, const CZRVariant& right, TZRNumberAccess<Integer> access)
{
    switch (operation) {
    case Operator::ShiftLeft:
    case Operator::ShiftRight: return Shift(operation, left, right.ToLong());
    case Operator::Divide:
    case Operator::Remainder: return Divide(operation, left, access.Convert(right));
    default:
        return static_cast<Integer>(
            Wrap(operation, static_cast<uint64_t>(left), static_cast<uint64_t>(access.Convert(right))));
    }
}

template <std::floating_point Floating>
Floating Compute(Operator operation, Floating left, const CZRVariant& right, TZRNumberAccess<Floating> access)
{
    switch (operation) {
    case Operator::Add: return left + access.Convert(right);
    case Operator::Subtract: return left - access.Convert(right);
    case Operator::Multiply: return left * access.Convert(right);
    case Operator::Divide: return left / access.Convert(right);
    default: Refuse();
    }
}

CZRVariant Apply(Operator operation, const CZRVariant& left, const CZRVariant& right)
{
    if (left.IsIndirect())
        return left.WithTarget([&](const CZRVariant& target) { return Apply(operation, target, right); });
    if (left.GetType() == Type::String && operation == Operator::Add)
        return CZRVariant(left.GetString() + right.ToString());
    if (!left.IsNumeric() || !right.IsNumeric() || left.GetType() == Type::Bool)
        Refuse();
    if (left.GetType() == Type::String)
        return Apply(operation, AsLong(left), right);

    CZRVariant result;
    if (!HoldsNothing(left)) {
        ZRWithNumberType(left.GetType(), [&](auto access) {
            access.Set(result, Compute(operation, access.Get(left), right, access));
        });
    }
    return result;
}

std::partial_ordering Order(const CZRVariant& left, const CZRVariant& right)
{
    if (left.IsIndirect())
        return left.WithTarget([&](const CZRVariant& target) { return Order(target, right); });
    if (ZRIsNumberType(left.GetType())) {
        return ZRWithNumberType(left.GetType(), [&](auto access) -> std::partial_ordering {
            return access.Get(left) <=> access.Convert(right);
        });
    }
    if (left.GetType() == Type::String)
        return left.GetString().Compare(right.ToString()) <=> 0;
    if (left.GetType() == Type::SocketAddress)
        return left.GetSocketAddress().Compare(right.ToSocketAddress()) <=> 0;
    if (!HoldsNothing(left))
        Refuse();
    return std::partial_ordering::unordered;
}

} // namespace

CZRVariant operator+(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::Add, left, right);
}

CZRVariant operator-(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::Subtract, left, right);
}

CZRVariant operator*(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::Multiply, left, right);
}

CZRVariant operator/(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::Divide, left, right);
}

CZRVariant operator%(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::Remainder, left, right);
}

CZRVariant operator&(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::And, left, right);
}

CZRVariant operator|(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::Or, left, right);
}

CZRVariant operator^(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::Xor, left, right);
}

CZRVariant operator<<(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::ShiftLeft, left, right);
}

CZRVariant operator>>(const CZRVariant& left, const CZRVariant& right)
{
    return Apply(Operator::ShiftRight, left, right);
}

CZRVariant operator~(const CZRVariant& operand)
{
    if (operand.IsIndirect())
        return operand.WithTarget([](const CZRVariant& target) { return ~target; });

    const Type type = operand.GetType();
    if (type == Type::String)
        return ~AsLong(operand);
    if (type >= Type::Char && type <= Type::UShort)
        return CZRVariant(~operand.ToInt());
    if (type >= Type::Int && type <= Type::UInt64)
        return operand ^ CZRVariant(int64_t{-1});
    return {};
}

bool operator<(const CZRVariant& left, const CZRVariant& right)
{
    return std::is_lt(Order(left, right));
}

bool operator<=(const CZRVariant& left, const CZRVariant& right)
{
    return std::is_lteq(Order(left, right));
}

bool operator>(const CZRVariant& left, const CZRVariant& right)
{
    return std::is_gt(Order(left, right));
}

bool operator>=(const CZRVariant& left, const CZRVariant& right)
{
    return std::is_gteq(Order(left, right));
}

bool operator==(const CZRVariant& left, const CZRVariant& right)
{
    return left.Equals(right);
}

bool operator&&(const CZRVariant& left, const CZRVariant& right)
{
    return left.ToBool() && right.ToBool();
}

bool operator||(const CZRVariant& left, const CZRVariant& right)
{
    return left.ToBool() || right.ToBool();
}

} // namespace zrcm
