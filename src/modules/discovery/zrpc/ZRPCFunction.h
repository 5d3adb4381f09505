#pragma once

#include "foundation/text/ZRString.h"
#include "modules/discovery/zrpc/ZRPCTypes.h"

#include <functional>
#include <map>

namespace zrcm {

class CZRXmlElement;

// A "Function" element: what to send, and how to judge the reply. The packet format of the same key says
// which data the two carry.
class CZRPCFunction
{
public:
    // Raises `EZRDefineFormatException` when the device type, function or packet type is unusable.
    void Load(const CZRXmlElement& element);

    // A function that has "FieldName" entries stores only those fields, and may give each another path.
    bool IsFieldEnabled(std::string_view name) const;
    std::string_view GetFieldPropertyPath(std::string_view name) const;

    CZRString GetKey() const { return GetDeviceTypeText() + GetFunctionText(); }
    const CZRString& GetDeviceTypeText() const { return m_deviceTypeText; }
    const CZRString& GetFunctionText() const { return m_functionText; }
    uint8_t GetPacketType() const { return m_packetType; }
    uint8_t GetDeviceType() const { return m_deviceType; }
    ZRPCCode GetFunction() const { return m_function; }
    // In hex; empty for the target's number.
    const CZRString& GetDeviceNumber() const { return m_deviceNumber; }
    // The script that decides whether the function is sent.
    const CZRString& GetCondition() const { return m_condition; }

    // Whether silence, and each class of error result, is a failure.
    bool IsOnTimeout() const { return m_onTimeout; }
    bool IsOnError() const { return m_onError; }
    bool IsOnErrorWithData() const { return m_onErrorWithData; }
    bool IsOnUnsupported() const { return m_onUnsupported; }
    // An error with data counts as an ordinary reply.
    bool IsErrorWithDataOK() const { return m_errorWithDataOK; }
    // A setting is sent even if nothing has changed.
    bool IsForceSetup() const { return m_forceSetup; }
    bool IsSaveDeviceNumber() const { return m_saveDeviceNumber; }
    // An enciphered request is preceded by the plain one.
    bool IsSendUnencryption() const { return m_sendUnencryption; }

private:
    CZRString m_deviceTypeText;
    CZRString m_functionText;
    CZRString m_deviceNumber;
    CZRString m_condition;
    uint8_t m_packetType = 0;
    uint8_t m_deviceType = 0;
    ZRPCCode m_function{};
    bool m_onTimeout = true;
    bool m_onError = true;
    bool m_onErrorWithData = true;
    bool m_onUnsupported = true;
    bool m_errorWithDataOK = false;
    bool m_forceSetup = false;
    bool m_saveDeviceNumber = false;
    bool m_sendUnencryption = false;
    std::map<CZRString, CZRString, std::less<>> m_fieldPaths;
};

} // namespace zrcm
