#pragma once

#include "modules/webservice/soap/ZRXOP.h"
#include "xml/ZRXmlDocument.h"

namespace zrcm {

class CZRStreamCollection;
class CZRTarget;
class CZRTargetLock;
struct ZRSOAPRPC;

// The answer to one call, and how it gets into the target. The call's "Reply" template mirrors the envelope
// below its root, with property paths in place of the texts and attribute values.
class CZRSOAPReply
{
public:
    // Takes plain XML or an XOP package. Raises EZRXmlException or EZRErrorResultException when it is
    // damaged.
    explicit CZRSOAPReply(std::string_view response);

    // The value of a fault, else the code of the result; empty without either. Only "0" is a success.
    CZRString GetResultCode() const;

    // Copies a successful reply into the target, the files of a "GetFile" into `pFiles` (which may be null)
    // and the data of a "TransferWithData" into `data`. False for a failure, which changes nothing, and for a
    // transfer that came without its data.
    bool checkAndExpandReplyData(const ZRSOAPRPC& rpc, CZRTarget& target, CZRStreamCollection* pFiles,
                                 IZRStream& data) const;

    // Empties the properties through which a transfer's reply names its data, so that none is left over.
    static void ForgetTransfer(const ZRSOAPRPC& rpc, CZRTarget& target);

private:
    void extractFiles(CZRStreamCollection& files) const;
    bool extractTransferData(const ZRSOAPRPC& rpc, const CZRTargetLock& target, IZRStream& data) const;

    CZRXmlDocument m_document;
    CZRXOP m_package;
};

} // namespace zrcm
