// The twelve number types of CZRVariant as a table, so that its source files treat them all in one place.

#pragma once

#include "foundation/value/ZRVariant.h"

namespace zrcm {

// The operations that belong to one number type.
template <class Number>
struct TZRNumberAccess
{

    Number Get(const CZRVariant& value) const { return (value.*getter)(); }
    Number Convert(const CZRVariant& value) const { return (value.*converter)(0); }
    void Set(CZRVariant& value, Number number) const { (value.*setter)(number); }

    Number (CZRVariant::*getter)() const;
    Number (CZRVariant::*converter)(Number) const;
    void (CZRVariant::*setter)(Number);
};

constexpr bool ZRIsNumberType(ZRVariantType type)
{
    return type >= ZRVariantType::Char && type <= ZRVariantType::Double;
}

// Calls `use` with the TZRNumberAccess of a type that passes ZRIsNumberType.
template <class Use>
auto ZRWithNumberType(ZRVariantType type, Use use)
{
    using enum ZRVariantType;
    using V = CZRVariant;
    switch (type) {
    case Char: return use(TZRNumberAccess<int8_t>{&V::GetChar, &V::ToChar, &V::SetChar});
    case Byte: return use(TZRNumberAccess<uint8_t>{&V::GetByte, &V::ToByte, &V::SetByte});
    case Short: return use(TZRNumberAccess<int16_t>{&V::GetShort, &V::ToShort, &V::SetShort});
    case UShort: return use(TZRNumberAccess<uint16_t>{&V::GetUShort, &V::ToUShort, &V::SetUShort});
    case Int: return use(TZRNumberAccess<int32_t>{&V::GetInt, &V::ToInt, &V::SetInt});
    case UInt: return use(TZRNumberAccess<uint32_t>{&V::GetUInt, &V::ToUInt, &V::SetUInt});
    case Long: return use(TZRNumberAccess<int32_t>{&V::GetLong, &V::ToLong, &V::SetLong});
    case ULong: return use(TZRNumberAccess<uint32_t>{&V::GetULong, &V::ToULong, &V::SetULong});
    case Int64: return use(TZRNumberAccess<int64_t>{&V::GetInt64, &V::ToInt64, &V::SetInt64});
    case UInt64: return use(TZRNumberAccess<uint64_t>{&V::GetUInt64, &V::ToUInt64, &V::SetUInt64});
    case Float: return use(TZRNumberAccess<float>{&V::GetFloat, &V::ToFloat, &V::SetFloat});
    default: return use(TZRNumberAccess<double>{&V::GetDouble, &V::ToDouble, &V::SetDouble});
    }
}

// Calls `use` with the number, in its own C++ type, that a value of such a type holds.
template <class Use>
auto ZRWithNumber(const CZRVariant& value, Use use)
{
    return ZRWithNumberType(value.GetType(), [&](auto access) { return use(access.Get(value)); });
}

} // namespace zrcm
