#include "foundation/net/ZRMACAddress.h"

#include <algorithm>

namespace zrcm {

void CZRMACAddress::SetBytes(std::span<const uint8_t, kSize> bytes)
{
    std::ranges::copy(bytes, m_bytes.begin());
}

void CZRMACAddress::SetText(std::string_view text)
{
    CZRString digits(text);
    digits.Replace(":", "");
    digits.Replace("-", "");
    digits.HexToBinary(m_bytes);
}

CZRString CZRMACAddress::ToString(std::string_view separator, bool upperCase) const
{
    return ZRHexText(m_bytes, upperCase, separator);
}

} // namespace zrcm
