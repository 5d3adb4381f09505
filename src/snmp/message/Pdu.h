#pragma once

#include "snmp/ber/BerReader.h"
#include "snmp/records/MibObjCollection.h"

namespace zrcm::snmp {

class CTarnSnmpManager;

// The context-specific tags of the PDUs.
constexpr uint32_t kPduGet = 0;
constexpr uint32_t kPduGetNext = 1;
constexpr uint32_t kPduResponse = 2;
constexpr uint32_t kPduSet = 3;
constexpr uint32_t kPduTrapV1 = 4;
constexpr uint32_t kPduGetBulk = 5;
constexpr uint32_t kPduInform = 6;
constexpr uint32_t kPduTrapV2 = 7;
constexpr uint32_t kPduReport = 8;

// A GetBulk carries non-repeaters and max-repetitions in place of the two error fields.
Asn1 MakePdu(uint32_t tag, int32_t requestId, int32_t errorStatus, int32_t errorIndex, const Asn1& varBinds);

// Only a Set sends the values; every other request sends NULL in their place.
Asn1 MakeVarBind(const CTarnMibObj& varBind, RequestType type);
Asn1 MakeVarBindList(const CTarnMibObjCollection& record, EntryRun run, RequestType type);

// The fields of a PDU inside a received message. A Trap-PDU has only its tag and varbinds here.
struct ReceivedPdu
{
    explicit ReceivedPdu(const BerElement& pdu);

    // The PDU of a community message or of a ScopedPDU, which is the third element of either.
    static ReceivedPdu Inside(const BerElement& parent) { return ReceivedPdu(parent.Split<3>().back()); }

    uint32_t tag = 0;
    int32_t requestId = 0;
    int32_t errorStatus = 0;
    int32_t errorIndex = 0;
    BerElement varBinds;
};

// A received varbind with its value in the shortest form. An exception becomes INTEGER 0 with its type as
// error status; so does a value that cannot be read as its type, as noSuchInstance, marked unreadable. Any
// other value has status 0.
CTarnMibObj DecodeVarBind(const BerElement& varBind);

// The varbinds of a notification; kInternalError if one of them has no name.
Result DecodeVarBinds(const BerElement& list, std::vector<CTarnMibObj>& varBinds);

// Counts a PDU of one of the five kinds that SNMPv1 has.
void CountReceivedPdu(CTarnSnmpManager& manager, uint32_t tag);

// Takes in a Response to the request in this run of entries, whatever its error-status.
Result StoreResponse(CTarnSnmpManager& manager, const ReceivedPdu& pdu, CTarnMibObjCollection& record,
                     EntryRun run);

// Stores the varbinds of a Response in the run and marks them answered. A name that a Get or Set did not ask
// for is skipped, and so is whatever the run has no room for. An error answer to a Get, GetNext or Set is
// judged by its error fields alone, and leaves the varbinds as they were asked. The names of an answer to a
// GetNext are taken as they come: whether each follows the one asked is for the walk that asked to judge.
Result tarnExpandPdu(CTarnSnmpManager& manager, const ReceivedPdu& pdu, CTarnMibObjCollection& record,
                     EntryRun run);

} // namespace zrcm::snmp
