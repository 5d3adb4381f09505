#pragma once

#include "mibproxy/ZRMIBProxyEmulator.h"
#include "mibproxy/inkjet/ZRInkjetTables.h"

#include <array>

namespace zrcm {

// The emulator for inkjet and dot-matrix printers. A newer printer describes its trays and cartridges in
// its reply; those of an older one come from its model's class.
class CZRMIBProxyInkjet final : public CZRMIBProxyEmulator
{
public:
    CZRMIBProxyInkjet(std::string_view model, const ZRMIBProxyModels& models);

    ZRMIBCondition GetHrPrinter() const override;
    std::vector<ZRMIBInput> GetPrtInput() const override;
    std::vector<ZRMIBOutput> GetPrtOutput() const override;
    ZRMIBMarker GetPrtMarker() const override;
    std::vector<ZRMIBMediaPath> GetPrtMediaPath() const override;

    // These three, and all else about ink, are in ZRMIBProxyInkjetInks.cpp.
    std::vector<ZRMIBSupply> GetPrtMarkerSupplies() const override;
    std::vector<ZRMIBColorant> GetPrtMarkerColorant() const override;
    std::vector<ZRMIBMarkerColor> GetPrtMarkerColor() const override;

private:
    using Cartridge = ZRInkjetStatus::Cartridge;

    bool ParseReply(std::string_view reply) override;
    void ComputeCounts() override;
    int32_t RefreshState() override;

    void BuildInputTrays();
    bool IsUsable(int8_t levelCode) const;
    std::optional<int8_t> GetSensedLevel(int8_t levelCode) const;

    void CountInks();
    void ComputeTextTonality();
    void ComputeBinaryTonality();
    size_t GetColorantCount() const;
    std::span<const Cartridge> GetCartridges() const;
    uint8_t GetCartridgeCodeOf(ZRInk ink) const;
    ZRMIBSupply GetTextSupply(size_t index) const;
    ZRMIBSupply GetBinarySupply(size_t index) const;
    ZRMIBMarkerColor GetTextColor(ZRInk ink) const;
    ZRMIBMarkerColor GetBinaryColor(size_t index) const;

    ZRMIBProxyModels m_models;
    ZRInkjetStatus m_status;

    // Fixed by the first reply.
    bool m_hasInk = false;
    std::optional<ZRInkjetClass> m_class; // unset for a printer that describes itself
    std::vector<ZRInkjetTray> m_trays;
    size_t m_suppliesCount = 0;
    size_t m_inkCount = 0;
    std::array<uint8_t, 4> m_tonality{}; // of black, cyan, magenta and yellow; 0 when there is none
};

} // namespace zrcm
