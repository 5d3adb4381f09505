#pragma once

#include "snmp/ber/BerTypes.h"
#include "snmp/ber/Binary.h"

#include <optional>
#include <string>

namespace zrcm {
class CZRByteReader;
}

namespace zrcm::snmp {

// One element of the Basic Encoding Rules (X.690) that owns its contents. Messages are built from these,
// leaves first; received ones are read in place through CBerReader. A failed decode or a bad index gives the
// empty value, and input that is cut short is read as far as it goes.
class Asn1
{
public:
    Asn1() = default;
    Asn1(uint32_t tag, BerClass berClass, bool constructed);
    Asn1(ZRBytesView contents, uint32_t tag, BerClass berClass, bool constructed = false);
    explicit Asn1(ZRBytesView encoded) { Decode(encoded); }

    // Numbers of the universal class are signed, all others unsigned.
    explicit Asn1(int32_t value);
    Asn1(uint32_t value, uint32_t tag, BerClass berClass);
    Asn1(int64_t value, uint32_t tag, BerClass berClass);
    Asn1(uint64_t value, uint32_t tag, BerClass berClass);

    // Dotted text for an OBJECT IDENTIFIER or IpAddress, zeros and ones for a BIT STRING; for any other type
    // the characters are the contents.
    Asn1(std::string_view text, uint32_t tag, BerClass berClass);

    static Asn1 Null() { return {kTypeNull, BerClass::Universal, false}; }
    static Asn1 OctetString(ZRBytesView bytes) { return {bytes, kTypeOctetString, BerClass::Universal}; }
    static Asn1 Oid(std::string_view text) { return {text, kTypeOid, BerClass::Universal}; }

    template <class... Elements>
    static Asn1 Constructed(uint32_t tag, BerClass berClass, const Elements&... elements)
    {
        Asn1 parent(tag, berClass, true);
        (parent.AppendElement(elements), ...);
        return parent;
    }

    template <class... Elements>
    static Asn1 Sequence(const Elements&... elements)
    {
        return Constructed(kTypeSequence, BerClass::Universal, elements...);
    }

    bool operator==(const Asn1&) const = default;
    bool IsEmpty() const { return *this == Asn1(); }
    void Reset() { *this = Asn1(); }

    const BerIdentifier& GetIdentifier() const { return m_identifier; }
    uint32_t GetType() const { return m_identifier.GetType(); }
    bool IsIndefinite() const { return m_indefinite; }

    const Binary& GetContents() const { return m_contents; }
    std::string ContentsAsString() const { return std::string(ZRAsText(m_contents)); }
    void SetContents(ZRBytesView bytes) { m_contents = Binary(bytes); }
    void SetInteger32(int32_t value) { SetInteger64(value); }
    void SetInteger64(int64_t value);

    int32_t ToInt32() const { return static_cast<int32_t>(ToUInt64()); }
    uint32_t ToUInt32() const { return static_cast<uint32_t>(ToUInt64()); }
    int64_t ToInt64() const { return static_cast<int64_t>(ToUInt64()); }
    uint64_t ToUInt64() const { return DecodeInteger(m_contents); }

    // Each is empty when the contents are too short for it, and an OID also when it has more than 128 arcs or
    // an arc that does not fit in 32 bits.
    std::string OidToText() const { return DecodeOid(m_contents); }
    std::string BitStringToText() const;
    std::string IpAddressToText() const;
    std::string HardwareAddressToText() const;
    std::string DateAndTimeToText() const;

    Binary Encode() const;
    // Takes the first element of the buffer.
    void Decode(ZRBytesView encoded);

    // The contents as a list of elements. The empty value is never put into it. Only AppendElement does not
    // walk the list from its start.
    int32_t GetElementCount() const;
    Asn1 GetElement(int32_t index) const;
    void AppendElement(const Asn1& element);
    // Appends for a negative index. Returns the position used.
    int32_t InsertElement(const Asn1& element, int32_t index);
    // Removes the last element for an index out of range. Returns the position removed.
    int32_t RemoveElement(int32_t index);
    bool SwapElements(int32_t first, int32_t second);

    static Binary EncodeIdentifier(const BerIdentifier& identifier);
    static Binary EncodeLength(int32_t length);
    static Binary EncodeBase128(uint64_t number);

    // Each advances the reader, and fails it when it gives nothing.
    static std::optional<BerIdentifier> DecodeIdentifier(CZRByteReader& reader);
    static std::optional<int32_t> DecodeLength(CZRByteReader& reader);
    static std::optional<uint64_t> DecodeBase128(CZRByteReader& reader);
    static bool SkipElement(CZRByteReader& reader);

    // Sign-extends, and lets surplus octets push the first ones out: agents send counters padded, and
    // without the leading zero that would keep them positive.
    static uint64_t DecodeInteger(ZRBytesView contents);
    static std::string DecodeOid(ZRBytesView contents);

private:
    void EncodeTo(Binary& output) const;

    BerIdentifier m_identifier;
    bool m_indefinite = false;
    Binary m_contents;
};

} // namespace zrcm::snmp
