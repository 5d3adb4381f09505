#pragma once

#include "modules/webservice/soap/ZRXOP.h"
#include "xml/ZRXmlDocument.h"

namespace zrcm {

class CZRTarget;
struct ZRSOAPRPC;
struct ZRSOAPSettings;

// The request of one call: the addressing header, the filled "Send" templates, and what the command adds.
// It is made once, by one of the first two operations.
class CZRSOAPEnvelope
{
public:
    CZRSOAPEnvelope(const ZRSOAPRPC& rpc, const ZRSOAPSettings& settings) : m_rpc(rpc), m_settings(settings)
    {}

    // A stream of a "SetFile" whose path is no XML name raises EZRInvalidParamException.
    void makeCommandEnvelope(CZRTarget& target);
    // Share mode. Raises EZRInvalidParamException for a command other than "TransferWithData" and, without
    // "mime", for data that is not XML text; EZRNullObjectException when the template has no "Data".
    void makeTransferEnvelope(CZRTarget& target, ZRBytesView data);

    // An XOP package when there are files or data beside the envelope, and otherwise plain XML.
    std::string Serialize();

private:
    CZRXmlElement& makeEnvelope(CZRTarget& target);
    void addNamespaces(CZRXmlElement& envelope) const;
    void addAddressingHeader(CZRXmlElement& header) const;
    void addTemplateHeader(CZRXmlElement* pOperation) const;
    void addFileInfo(CZRXmlElement& envelope);
    void addData(CZRXmlElement& element, ZRBytesView data);

    const ZRSOAPRPC& m_rpc;
    const ZRSOAPSettings& m_settings;
    CZRXmlDocument m_document;
    std::optional<CZRXOP> m_package;
};

} // namespace zrcm
