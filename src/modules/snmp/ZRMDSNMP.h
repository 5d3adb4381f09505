#pragma once

#include "framework/module/ZRModule.h"
#include "modules/snmp/definitions/ZRSNMPDefinitions.h"

namespace zrcm {

// The root element of the module's definition document.
inline constexpr std::string_view kSnmpDocument = "SNMP";

// The SNMP module. It holds the definitions that all its instances share.
class CZRMDSNMP final : public CZRModule
{
public:
    // Counts the PDUs, not the operations.
    int32_t getPacketCount(std::string_view packetListName) const override;

protected:
    // A faulty document leaves the module empty.
    void onInitialize(CZRModuleParamCollection& params) override;
    void onTerminate(CZRModuleParamCollection& params) override;
    std::unique_ptr<IZRModInstanceIF> onNew() override;

private:
    CZRSNMPDefinitions m_definitions;
};

} // namespace zrcm
