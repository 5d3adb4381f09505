#pragma once

#include "snmp/ber/BerReader.h"

namespace zrcm::snmp {

// What the manager accepts of the network is an SNMP message in the BER of RFC 3417: every length definite,
// every element whole inside its parent and filling it, tags in one octet, the headers of the types and
// widths that SNMP gives them, names that are OIDs, and nothing after the message. Anything else is dropped
// whole, as a message from a stranger is, so that no part of it is ever stored. Only the value of a varbind
// may be of a type or width that SNMP does not allow, when it is a whole primitive element: that one varbind
// then holds no value, and the rest of the message is read.

// A message of version 1, 2c or 3. Of any other version only the head is looked at: the caller counts it.
bool IsWellFormedMessage(ZRBytesView datagram);

// A ScopedPDU as the cipher gives it back, which may pad it at the end (RFC 3414, section 8.1.1.2).
bool IsWellFormedScopedPdu(ZRBytesView plaintext);

// The value of a varbind that can be read: one of the types of RFC 3416, section 3, in a width that the type
// allows. A Counter32, Gauge32, TimeTicks or Counter64 may leave out the zero before a high bit.
bool IsSnmpValue(const BerElement& value);

// OID contents of 2 to 128 arcs (RFC 2578, section 3.5), each in the shortest form and within 32 bits.
bool IsSoundOid(ZRBytesView contents);

} // namespace zrcm::snmp
