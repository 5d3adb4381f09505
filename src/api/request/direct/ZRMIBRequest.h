#pragma once

#include "api/request/direct/ZRDirectRequest.h"

namespace zrcm {

// Direct access to SNMP objects: one message with an object for each record. The SNMP module gets a whole
// definition document in place of a packet list's name, and answers in properties that are this id's own.
class CZRMIBRequest final : public CZRDirectRequest
{
public:
    using CZRDirectRequest::CZRDirectRequest;

    // False when the route has no SNMP, or the records cannot be sent as the caller meant them.
    static bool Accepts(const ZRRequestContext& context, const ZRDirectRecords& records);

    ZRFunctionCall Prepare() override;

private:
    ZRDirectResults ReadResults(CZRProperty& root) const override;

    std::string BuildDirectPacketList() const;
    // Names each record's object in the message, and defines beside the list where its value goes.
    void FillDirectPacketList(CZRXmlElement& root, CZRXmlElement& pdu) const;
    // The number that tells a record from those of all ids, and the property that holds its value.
    std::string MakeDirectKey(size_t index) const;
    std::string ValuePath(size_t index) const;
};

} // namespace zrcm
