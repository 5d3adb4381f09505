#pragma once

#include "foundation/ZRTypes.h"
#include "snmp/Result.h"

#include <string>

namespace zrcm::snmp {

// A counted byte string: a value, a datagram, a community, a user name or a key. A zero byte follows the last
// one, so that it can also be read as text.
class CTarnOctetString
{
public:
    CTarnOctetString() = default;
    explicit CTarnOctetString(uint32_t length) : m_bytes(length, '\0') {}
    explicit CTarnOctetString(ZRBytesView bytes) : m_bytes(ZRAsText(bytes)) {}
    static CTarnOctetString FromString(std::string_view text) { return CTarnOctetString(ZRAsBytes(text)); }

    // The string is left empty when memory runs out.
    Result Assign(ZRBytesView bytes) { return AssignString(ZRAsText(bytes)); }
    Result AssignString(std::string_view text);
    CTarnOctetString& operator=(std::string_view text);
    CTarnOctetString& operator+=(ZRBytesView bytes) { return *this += ZRAsText(bytes); }
    CTarnOctetString& operator+=(std::string_view text);

    void Resize(uint32_t length) { m_bytes.resize(length); }
    // Wipes the bytes before it lets go of them.
    void Clear();

    operator ZRBytesView() const { return ZRAsBytes(m_bytes); }
    // Null when empty.
    const uint8_t* GetData() const { return IsEmpty() ? nullptr : ZRAsBytes(m_bytes).data(); }
    uint8_t* GetData() { return IsEmpty() ? nullptr : reinterpret_cast<uint8_t*>(m_bytes.data()); }
    uint32_t GetLength() const { return static_cast<uint32_t>(m_bytes.size()); }
    uint8_t GetAt(uint32_t index) const { return index < GetLength() ? ZRAsBytes(m_bytes)[index] : 0; }

    // The bytes before the first zero byte.
    std::string ToString() const { return m_bytes.substr(0, m_bytes.find('\0')); }

    bool IsEmpty() const { return m_bytes.empty(); }
    bool IsEmptyText() const { return GetAt(0) == 0; }
    bool operator==(const CTarnOctetString&) const = default;
    bool Equals(ZRBytesView bytes) const { return m_bytes == ZRAsText(bytes); }
    bool IsPrefixOf(ZRBytesView bytes) const { return ZRAsText(bytes).starts_with(m_bytes); }
    // Looks at no more bytes than this string has.
    bool Differs(ZRBytesView bytes) const { return !IsPrefixOf(bytes); }

private:
    std::string m_bytes;
};

} // namespace zrcm::snmp
