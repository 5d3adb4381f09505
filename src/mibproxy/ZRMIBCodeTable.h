// Tables that give a value to ranges of a printer's codes.

#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zrcm {

struct ZRCodeRange
{
    constexpr bool Contains(int32_t code) const { return code >= first && code <= last; }

    int32_t first;
    int32_t last;
};

template <class Value>
struct TZRCodeRow
{
    ZRCodeRange codes;
    Value value;
};

// The value of the first row that has the code, or null.
template <class Value, size_t Count>
const Value* ZRFindByCode(const TZRCodeRow<Value> (&table)[Count], int32_t code)
{
    for (const TZRCodeRow<Value>& row : table) {
        if (row.codes.Contains(code))
            return &row.value;
    }
    return nullptr;
}

template <class Value, size_t Count>
Value ZRValueByCode(const TZRCodeRow<Value> (&table)[Count], int32_t code,
                    std::type_identity_t<Value> otherwise)
{
    const Value* pValue = ZRFindByCode(table, code);
    return pValue ? *pValue : otherwise;
}

} // namespace zrcm
