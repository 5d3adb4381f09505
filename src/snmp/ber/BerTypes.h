#pragma once

#include <cstddef>
#include <cstdint>

namespace zrcm::snmp {

// The two class bits, in their place in the identifier octet.
enum class BerClass : uint8_t { Universal = 0x00, Application = 0x40, Context = 0x80, Private = 0xC0 };

// The type of a value is its class bits or-ed with its tag number.
constexpr uint32_t kTypeInteger = 0x02;
constexpr uint32_t kTypeBitString = 0x03;
constexpr uint32_t kTypeOctetString = 0x04;
constexpr uint32_t kTypeNull = 0x05;
constexpr uint32_t kTypeOid = 0x06;
constexpr uint32_t kTypeSequence = 0x10;
constexpr uint32_t kTypeIpAddress = 0x40;
constexpr uint32_t kTypeCounter32 = 0x41;
constexpr uint32_t kTypeGauge32 = 0x42;
constexpr uint32_t kTypeTimeTicks = 0x43;
constexpr uint32_t kTypeOpaque = 0x44;
constexpr uint32_t kTypeCounter64 = 0x46;
constexpr uint32_t kTypeNoSuchObject = 0x80;
constexpr uint32_t kTypeNoSuchInstance = 0x81;
constexpr uint32_t kTypeEndOfMibView = 0x82;

constexpr uint32_t kBerClassMask = 0xC0;

constexpr BerClass ClassOfType(uint32_t type)
{
    return static_cast<BerClass>(type & kBerClassMask);
}

constexpr uint32_t TagOfType(uint32_t type)
{
    return type & ~kBerClassMask;
}

// Whether the type stands for the absence of a value (RFC 3416, section 3).
constexpr bool IsExceptionType(uint32_t type)
{
    return type >= kTypeNoSuchObject && type <= kTypeEndOfMibView;
}

struct BerIdentifier
{
    BerClass berClass = BerClass::Universal;
    bool constructed = false;
    uint32_t tag = 0;

    uint32_t GetType() const { return static_cast<uint32_t>(berClass) | tag; }
    bool operator==(const BerIdentifier&) const = default;
};

// In place of a length: the contents end with two zero octets.
constexpr int32_t kIndefiniteLength = -1;

// An OBJECT IDENTIFIER of SNMP has at most 128 arcs, each of 32 bits (RFC 2578, sections 3.5 and 7.1.3).
constexpr size_t kMostOidArcs = 128;
constexpr uint64_t kLargestOidArc = UINT32_MAX;

} // namespace zrcm::snmp
