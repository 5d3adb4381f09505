/*
 * Declares an emulator whose private overrides take in a printer's reply, count the table rows and
 * refresh the state, and whose public getters hand out the rows. They share what is kept here
 * between calls: the format code, the parsed status and the row lists.
 */
#pragma once

#include "mibproxy/ZRMIBProxyEmulator.h"
#include "mibproxy/page/ZRPageReply.h"

namespace zrcm {

// The emulator for page printers. All replies are read in the format that the first one named.
class CZRMIBProxyPagePrinter final : public CZRMIBProxyEmulator
{
public:
    CZRMIBProxyPagePrinter(std::string_view model, const ZRMIBProxyModels& models);

    ZRMIBCondition GetHrPrinter() const override;
    std::vector<ZRMIBInput> GetPrtInput() const override;
    std::vector<ZRMIBOutput> GetPrtOutput() const override;
    ZRMIBMarker GetPrtMarker() const override;
    std::vector<ZRMIBSupply> GetPrtMarkerSupplies() const override;
    std::vector<ZRMIBColorant> GetPrtMarkerColorant() const override;
    std::vector<ZRMIBMediaPath> GetPrtMediaPath() const override;
    std::vector<ZRMIBMediaCodes> GetInputMediaCodes() const override;

private:
    bool ParseReply(std::string_view reply) override;
    void ComputeCounts() override;
    int32_t RefreshState() override;

    // Looked up anew on each call, so it follows m_formatCode at once. While the code is still 0,
    // no table row fits and the unknown format comes back.
    const ZRPageFormat& GetFormat() const { return GetPageFormat(m_formatCode); }
    std::vector<size_t> ListTrays() const;
    bool IsListed(ZRPagePart part) const;
    std::vector<ZRMIBOutput> GetReportedBins() const;
    ZRMIBSupply GetSupply(ZRPagePart part) const;

    // A view that owns nothing, so the bins behind it must outlive this object.
    std::span<const ZRMIBOutput> m_classBins;
    uint8_t m_formatCode = 0;
    ZRPageStatus m_status;

    // The rows of the tables.
    std::vector<size_t> m_trays;
    std::vector<ZRPagePart> m_parts;
    size_t m_binCount = 0;
    bool m_hasDuplexUnit = false;
};

} // namespace zrcm
