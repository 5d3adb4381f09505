// Short ways for tests to make and show tagged values.

#pragma once

#include "foundation/value/ZRVariant.h"

#include <ostream>

namespace zrcm {

// GoogleTest finds this through the argument's namespace, so it must stay in zrcm and not move
// into test.
inline void PrintTo(const CZRVariant& value, std::ostream* pStream)
{
    *pStream << "type " << static_cast<uint32_t>(value.GetType()) << ' ' << value.ToDebugString().View();
}

namespace test {

// Of(ZRVariantType::Byte, 200), Of(ZRVariantType::DateTime, "12:30").
template <class Source>
CZRVariant Of(ZRVariantType type, Source source)
{
    CZRVariant value;
    // A failed conversion is not reported here: the caller gets an empty value, which some tests
    // expect.
    value.ConvertTo(type, CZRVariant(source));
    return value;
}

inline CZRVariant BinaryOf(const ZRBytes& bytes)
{
    CZRVariant value;
    value.SetBinary(bytes);
    return value;
}

inline CZRVariant PointerTo(CZRVariant& target)
{
    // The parameter is a non-const reference, so a temporary, whose address would soon dangle,
    // cannot be passed.
    CZRVariant value;
    value.SetPointer(&target);
    return value;
}

inline CZRVariant StandingFor(IZRVariantObjectIF& object)
{
    CZRVariant value;
    value.SetObject(&object);
    return value;
}

} // namespace test
} // namespace zrcm
