#pragma once

#include "foundation/text/ZRString.h"

namespace zrcm {

class CZRModuleInstance;
class CZRModuleParamCollection;
class CZRStreamCollection;

// What a SOAP instance is told by its constants, then by the call's parameters, then by the target. A text
// that none of them names keeps the value it had in the previous call.
struct ZRSOAPSettings
{
    void getConsts(const CZRModuleInstance& instance);
    void getParams(const CZRModuleParamCollection& params);

    CZRString toAddress;
    CZRString toAddressPath;
    CZRString toMACAddress;
    CZRString toMACAddressPath;
    CZRString accceptLanguage; // spelt as in the definitions
    CZRString accceptLanguagePath;
    // The peer repeats it in its replies, where the parser takes at most 128 bytes.
    CZRString deviceControlNamespace = "http://zrcm.example/KalvoNet/DeviceControl/1-0";

    CZRString templateName;
    CZRStreamCollection* pStreams = nullptr;

    // In share mode the instance is a tunnel for its parent's bytes. With `mime` they may be binary.
    bool share = false;
    bool mime = false;
    CZRString commandInfo;
    CZRString targetInfoProtocol;
    CZRString shareName;
    uint16_t port = 0;     // the target's protocol mask
    uint32_t portInfo = 0; // stands in while that is 0
};

} // namespace zrcm
