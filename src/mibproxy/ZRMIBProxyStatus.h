#pragma once

#include "mibproxy/ZRMIBProxyDeviceId.h"
#include "mibproxy/ZRMIBProxyEmulator.h"

#include <memory>

namespace zrcm {

enum class ZRReplyClass : uint32_t { Unknown, PagePrinter, Inkjet, DotMatrix };

// One printer's identity and status. The first reply of a known form chooses the emulator, for good.
class CZRMIBProxyStatus
{
public:
    CZRMIBProxyStatus(CZRMIBProxyDeviceId deviceId, const ZRMIBProxyModels& models);

    static ZRReplyClass ParseStatusReply(std::string_view reply);

    // As CZRMIBProxyEmulator::Update. A reply of no known form does not parse.
    int32_t Update(std::string_view reply);

    ZRReplyClass GetReplyClass() const { return m_replyClass; }
    const CZRMIBProxyDeviceId& GetDeviceId() const { return m_deviceId; }

    // Null until a reply has parsed.
    const CZRMIBProxyEmulator* GetEmulator() const;

    // These two answer without an emulator too: a printer is there, and nothing is known of its state.
    ZRMIBDevice GetHrDevice() const;
    ZRMIBCondition GetHrPrinter() const;

private:
    CZRMIBProxyDeviceId m_deviceId;
    ZRMIBProxyModels m_models;
    ZRReplyClass m_replyClass = ZRReplyClass::Unknown;
    std::unique_ptr<CZRMIBProxyEmulator> m_emulator;
};

} // namespace zrcm
