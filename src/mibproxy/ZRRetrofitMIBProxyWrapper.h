#pragma once

#include "foundation/thread/ZRLock.h"
#include "mibproxy/ZRMIBProxyModels.h"

#include <memory>
#include <optional>
#include <string>

namespace zrcm {

class CZRMIBProxyStatus;
class CZRProperty;

// The entry to the emulation. It finds a printer's legacy status reply and device ID in its property tree,
// and writes below "MIB" what an SNMP agent in that printer would have answered.
class CZRRetrofitMIBProxyWrapper : public CZRLockableObject
{
public:
    explicit CZRRetrofitMIBProxyWrapper(const ZRMIBProxyModels& models = {});
    ~CZRRetrofitMIBProxyWrapper() override;

    // Forgets the printer seen so far. Nothing is emulated before this and SetInterfaceType.
    void Initialize();
    void SetInterfaceType(uint32_t type);
    // Below level 2 a status reply is not interpreted.
    void SetInterfaceLevel(uint32_t level);

    // The caller holds the target's lock. `network` tells a printer on the network, which is emulated only
    // when "MIB.hrDeviceIndex" was read, from one behind a local queue. False when something is missing or
    // cannot be written, and when a reply after the first does not parse. It never raises.
    bool SetPrintStatusToProperty(CZRProperty& root, bool network);

    // The media name of every emulated input of the process: empty at first, 63 characters at most.
    static void SetInputMediaName(std::string_view name);
    static std::string GetInputMediaName();

private:
    static constexpr uint32_t kNoInterfaceType = 99;
    static constexpr uint32_t kInterpretingLevel = 2;

    bool Emulate(CZRProperty& root, bool network);
    void FillProperties(CZRProperty& root) const;

    ZRMIBProxyModels m_models;
    bool m_initialized = false;
    uint32_t m_interfaceType = kNoInterfaceType;
    uint32_t m_interfaceLevel = kInterpretingLevel;
    int32_t m_hrDeviceIndex = 0;
    std::unique_ptr<CZRMIBProxyStatus> m_status; // null before the first reply
};

} // namespace zrcm
