#pragma once

#include "foundation/text/ZRString.h"

#include <array>
#include <span>

namespace zrcm {

// A hardware address: six bytes in wire order, all zero at first.
class CZRMACAddress
{
public:
    static constexpr size_t kSize = 6;

    CZRMACAddress() = default;
    explicit CZRMACAddress(std::string_view text) { SetText(text); }
    explicit CZRMACAddress(std::span<const uint8_t, kSize> bytes) { SetBytes(bytes); }

    CZRMACAddress& Assign(const CZRMACAddress& other) { return *this = other; }
    void Clear() { m_bytes = {}; }
    bool IsZero() const { return *this == CZRMACAddress(); }

    std::span<const uint8_t, kSize> GetBytes() const { return m_bytes; }
    std::span<uint8_t, kSize> GetBytes() { return m_bytes; }
    void SetBytes(std::span<const uint8_t, kSize> bytes);

    // Reads hex digits, ignoring ":" and "-". Bytes that the text does not reach are 0.
    void SetText(std::string_view text);
    CZRString ToString(std::string_view separator, bool upperCase) const;

    bool operator==(const CZRMACAddress&) const = default;

private:
    std::array<uint8_t, kSize> m_bytes{};
};

} // namespace zrcm
