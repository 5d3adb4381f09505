/*
 * Picks the operation object for an SNMP version and turns the varbinds of a request into a PDU,
 * which the virtual Wrap then puts into that version's envelope. Get, GetNext and Set differ only
 * in the PDU tag, while a subclass may build GetBulk its own way. The base versions of Wrap and
 * ExpandResponse answer kNotReady, so a subclass has to override them to send or read anything.
 */
#include "snmp/message/SnmpOperation.h"

#include "snmp/message/CommunityOperation.h"
#include "snmp/message/Pdu.h"
#include "snmp/message/SnmpV3UsmOperation.h"

namespace zrcm::snmp {

std::unique_ptr<ACSnmpOperation> ACSnmpOperation::Create(uint32_t version, CTarnSnmpManager& manager,
                                                         uint32_t msgMaxSize)
{
    // The size limit reaches only the version 3 object, which announces it in the header of its
    // messages.
    switch (version) {
    case kVersion1: return std::make_unique<CSnmpV1Operation>(manager);
    case kVersion2c: return std::make_unique<CSnmpV2Operation>(manager);
    case kVersion3: return std::make_unique<CSnmpV3UsmOperation>(msgMaxSize, manager);
    default: return nullptr;
    }
}

Result ACSnmpOperation::Get(const OutgoingRequest& request, Asn1& output)
{
    return Wrap(MakePdu(kPduGet, request.requestId, 0, 0, request.varBinds), request, output);
}

Result ACSnmpOperation::GetNext(const OutgoingRequest& request, Asn1& output)
{
    return Wrap(MakePdu(kPduGetNext, request.requestId, 0, 0, request.varBinds), request, output);
}

Result ACSnmpOperation::Set(const OutgoingRequest& request, Asn1& output)
{
    return Wrap(MakePdu(kPduSet, request.requestId, 0, 0, request.varBinds), request, output);
}

Result ACSnmpOperation::GetBulk(const OutgoingRequest& request, int32_t nonRepeaters, int32_t maxRepetitions,
                                Asn1& output)
{
    return Wrap(MakePdu(kPduGetBulk, request.requestId, nonRepeaters, maxRepetitions, request.varBinds),
                request, output);
}

Result ACSnmpOperation::ExpandResponse(CTarnMibObjCollection&, const BerElement&, EntryRun&)
{
    return kNotReady;
}

Result ACSnmpOperation::Wrap(const Asn1&, const OutgoingRequest&, Asn1&)
{
    return kNotReady;
}

} // namespace zrcm::snmp
