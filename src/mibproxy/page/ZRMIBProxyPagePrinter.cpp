#include "mibproxy/page/ZRMIBProxyPagePrinter.h"

#include "mibproxy/page/ZRPageAlerts.h"

#include <algorithm>
#include <cstdio>

namespace zrcm {
namespace {

constexpr int32_t kDotsPerInch = 600;
constexpr int32_t kSheetsPerCapacityUnit = 10;
constexpr int32_t kTonality = 2;

struct PartKind
{
    ZRSupplyType type;
    ZRColorant colorant;
};

// In the order of ZRPagePart.
constexpr PartKind kPartKinds[kPagePartCount] = {
    {ZRSupplyType::Toner, ZRColorant::Black},   {ZRSupplyType::Toner, ZRColorant::Cyan},
    {ZRSupplyType::Toner, ZRColorant::Magenta}, {ZRSupplyType::Toner, ZRColorant::Yellow},
    {ZRSupplyType::FuserOil, ZRColorant::None}, {ZRSupplyType::WasteToner, ZRColorant::None},
    {ZRSupplyType::Opc, ZRColorant::None},      {ZRSupplyType::Opc, ZRColorant::Black},
    {ZRSupplyType::Opc, ZRColorant::Cyan},      {ZRSupplyType::Opc, ZRColorant::Magenta},
    {ZRSupplyType::Opc, ZRColorant::Yellow},
};

// A printer without a duplex unit has only the first.
constexpr ZRMIBMediaPath kMediaPaths[] = {
    {ZRMediaPathType::Simplex, "Simplex", ZRMIBUnit::Impressions},
    {ZRMediaPathType::LongEdgeDuplex, "Duplex Long Edge Binding", ZRMIBUnit::Impressions},
    {ZRMediaPathType::ShortEdgeDuplex, "Duplex Short Edge Binding", ZRMIBUnit::Impressions},
};

bool IsToner(ZRPagePart part)
{
    return kPartKinds[part].type == ZRSupplyType::Toner;
}

} // namespace

CZRMIBProxyPagePrinter::CZRMIBProxyPagePrinter(std::string_view model, const ZRMIBProxyModels& models)
    : CZRMIBProxyEmulator(model, 1),
      m_classBins(GetPageClassBins(LookupModelClass(models.pagePrinters, kUnknownPageClass)))
{}

bool CZRMIBProxyPagePrinter::ParseReply(std::string_view reply)
{
    const std::optional<ZRPageBlock> block = DecodeHexReply(reply);
    if (!block)
        return false;
    if (!HasParsed())
        m_formatCode = block->front();
    m_status = ParsePageStatus(*block, GetFormat());
    return true;
}

void CZRMIBProxyPagePrinter::ComputeCounts()
{
    if (m_status.ramMegabytes)
        SetStorageSize(*m_status.ramMegabytes);
    m_hasDuplexUnit = m_status.hasDuplexUnit;
    m_binCount = m_classBins.size() + (m_status.hasExtraBin ? 1 : 0);
    m_trays = ListTrays();

    m_parts.clear();
    for (uint8_t index = 0; index < kPagePartCount; ++index) {
        if (const auto part = static_cast<ZRPagePart>(index); IsListed(part))
            m_parts.push_back(part);
    }
}

std::vector<size_t> CZRMIBProxyPagePrinter::ListTrays() const
{
    const auto isAbsent = [&](size_t tray) { return m_status.trays[tray].level == kLevelAbsent; };
    std::vector<size_t> trays;
    for (size_t tray = 0; tray < kMaxPageTrays; ++tray)
        trays.push_back(tray);

    if (GetFormat().skipsAbsentTrays) {
        // These printers also call their second tray unknown when it is not there.
        std::erase_if(trays, [&](size_t tray) {
            return isAbsent(tray) || (tray == 1 && m_status.trays[tray].level == kLevelUnknown);
        });
    } else {
        while (trays.size() > 1 && isAbsent(trays.back()))
            trays.pop_back();
    }
    return trays;
}

bool CZRMIBProxyPagePrinter::IsListed(ZRPagePart part) const
{
    const ZRPageFormat& format = GetFormat();
    const int8_t level = m_status.levels[part];
    if (IsToner(part) && format.toners == ZRPageFormat::Toners::All && format.levels[part] != 0)
        return true;
    if (IsToner(part) && format.toners == ZRPageFormat::Toners::WithKnownLevel && level == kLevelUnknown)
        return false;
    return level != kLevelAbsent;
}

int32_t CZRMIBProxyPagePrinter::RefreshState()
{
    return SetAlert(0, m_status.statusCode, FindAlert(m_status.statusCode, m_formatCode));
}

ZRMIBCondition CZRMIBProxyPagePrinter::GetHrPrinter() const
{
    return GetPageCondition(m_status.statusCode);
}

std::vector<ZRMIBInput> CZRMIBProxyPagePrinter::GetPrtInput() const
{
    std::vector<ZRMIBInput> rows;
    for (const size_t number : m_trays) {
        const ZRPageStatus::Tray& tray = m_status.trays[number];
        rows.push_back({
            .name = number == 0 ? "MP Tray" : "LC" + std::to_string(number),
            .type = number == 0 ? ZRInputType::FixedTray : ZRInputType::RemovableTray,
            .dimensionUnit = ZRMIBUnit::TenThousandthsOfInches,
            .capacityUnit = ZRMIBUnit::Sheets,
            .capacity = tray.capacity,
            .level = GetLevel(tray.capacity, tray.level),
        });
    }
    return rows;
}

std::vector<ZRMIBMediaCodes> CZRMIBProxyPagePrinter::GetInputMediaCodes() const
{
    std::vector<ZRMIBMediaCodes> rows(m_trays.size());
    std::ranges::transform(m_trays, rows.begin(), [&](size_t tray) { return m_status.trays[tray].media; });
    return rows;
}

std::vector<ZRMIBOutput> CZRMIBProxyPagePrinter::GetPrtOutput() const
{
    const ZRPageFormat& format = GetFormat();
    if (format.faceDownCapacity != 0)
        return GetReportedBins();

    // A class with two bins and the extra one make a third, for which there is no name.
    const std::span<const ZRMIBOutput> bins = format.bins.empty() ? m_classBins : format.bins;
    if (m_binCount > bins.size() && format.reportsSurplusBin)
        std::puts("QJSNMP internal error: Bad prtOutput index.");
    std::vector<ZRMIBOutput> rows(bins.begin(), bins.end());
    rows.resize(m_binCount, {"", ZROutputFace::Unstated});
    return rows;
}

std::vector<ZRMIBOutput> CZRMIBProxyPagePrinter::GetReportedBins() const
{
    std::vector<ZRMIBOutput> rows;
    const auto addIfPresent = [&](const ZRMIBOutput& bin, int8_t capacity) {
        if (capacity != 0)
            rows.push_back(
                {bin.name, bin.face, capacity < 0 ? kMIBUnknown : capacity * kSheetsPerCapacityUnit});
    };
    addIfPresent(kFaceDownBin, m_status.faceDownCapacity);
    addIfPresent(kFaceUpBin, m_status.faceUpCapacity);
    return rows;
}

ZRMIBMarker CZRMIBProxyPagePrinter::GetPrtMarker() const
{
    return {
        .technology = kLaser,
        .counterUnit = ZRMIBUnit::Impressions,
        .lifeCount = m_status.pageCount,
        .processColorants = static_cast<int32_t>(std::ranges::count_if(m_parts, IsToner)),
        .addressabilityUnit = ZRMIBUnit::TenThousandthsOfInches,
        .addressability = kDotsPerInch,
    };
}

std::vector<ZRMIBSupply> CZRMIBProxyPagePrinter::GetPrtMarkerSupplies() const
{
    std::vector<ZRMIBSupply> rows(m_parts.size());
    std::ranges::transform(m_parts, rows.begin(), [&](ZRPagePart part) { return GetSupply(part); });
    if (!rows.empty() && m_status.levels[kBlackToner] == kLevelUnknown)
        rows.front().capacity = kMIBUnknown;
    return rows;
}

ZRMIBSupply CZRMIBProxyPagePrinter::GetSupply(ZRPagePart part) const
{
    const ZRPageFormat& format = GetFormat();
    ZRMIBSupply supply{kPartKinds[part].type, kPartKinds[part].colorant,
                       std::string((*format.pPartNames)[part]), m_status.levels[part]};
    if (part == kPhotoconductor && format.photoconductorIsBlack)
        supply.colorant = ZRColorant::Black;
    // Beside photoconductors for each colour, the common one goes without a name.
    if (part == kPhotoconductor && m_parts.back() != kPhotoconductor)
        supply.description.reset();
    return supply;
}

std::vector<ZRMIBColorant> CZRMIBProxyPagePrinter::GetPrtMarkerColorant() const
{
    std::vector<ZRMIBColorant> rows;
    for (const ZRPagePart part : m_parts) {
        if (IsToner(part))
            rows.push_back({GetColorantName(kPartKinds[part].colorant), kTonality});
    }
    return rows;
}

std::vector<ZRMIBMediaPath> CZRMIBProxyPagePrinter::GetPrtMediaPath() const
{
    if (!m_hasDuplexUnit)
        return {kMediaPaths[0]};
    return {std::begin(kMediaPaths), std::end(kMediaPaths)};
}

} // namespace zrcm
