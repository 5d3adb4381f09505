#include "mibproxy/inkjet/ZRMIBProxyInkjet.h"

#include "foundation/text/ZRString.h"
#include "mibproxy/inkjet/ZRInkjetAlerts.h"

#include <algorithm>

namespace zrcm {
namespace {

// The warnings have the slots that follow.
constexpr size_t kStatusSlot = 0;

constexpr uint8_t kPhotoInks = 0x3E;

std::optional<ZRInkjetStatus> ParseEitherForm(std::string_view reply)
{
    if (reply.starts_with(kTextReplyPrefix))
        return ParseTextStatus(reply.substr(kTextReplyPrefix.size()));
    if (reply.starts_with(kBinaryReplyPrefix))
        return ParseBinaryStatus(reply.substr(kBinaryReplyPrefix.size()));
    return std::nullopt;
}

} // namespace

CZRMIBProxyInkjet::CZRMIBProxyInkjet(std::string_view model, const ZRMIBProxyModels& models)
    : CZRMIBProxyEmulator(model, 1 + kInkWarningCount),
      m_models(models)
{}

bool CZRMIBProxyInkjet::ParseReply(std::string_view reply)
{
    std::optional<ZRInkjetStatus> record = ParseEitherForm(reply);
    if (!record)
        return false;
    m_status = std::move(*record);

    const auto isThisModel = [&](std::string_view name) { return ZREqualsNoCase(name, GetModelName()); };
    if (m_status.cartridges.size() > 1 && std::ranges::any_of(m_models.photoInkjets, isThisModel))
        m_status.cartridges[1].inks = kPhotoInks;
    return true;
}

void CZRMIBProxyInkjet::ComputeCounts()
{
    m_hasInk = !m_status.inkLevels.empty() || !m_status.inkItems.empty();
    const bool describesMarker =
        m_hasInk ? m_status.isBinary || !m_status.cartridges.empty() : m_status.markerTechnology.has_value();
    if (m_status.trays.empty() || !describesMarker) {
        m_class =
            m_hasInk
                ? GetInkjetClass(LookupModelClass(m_models.inkjets, kUnknownInkjetClass))
                : GetDotMatrixClass(LookupModelClass(m_models.dotMatrixPrinters, kUnknownDotMatrixClass));
    }

    if (m_status.ramMegabytes != 0)
        SetStorageSize(m_status.ramMegabytes);
    BuildInputTrays();
    if (m_hasInk)
        CountInks();
}

void CZRMIBProxyInkjet::BuildInputTrays()
{
    m_trays.clear();
    if (m_class) {
        std::ranges::copy_if(m_class->trays, std::back_inserter(m_trays),
                             [&](const ZRInkjetTray& tray) { return IsUsable(tray.levelCode); });
        return;
    }
    for (const ZRInkjetStatus::Tray& entry : m_status.trays) {
        if (IsUsable(entry.levelCode))
            m_trays.push_back(DescribeTray(entry));
    }
}

// An optional tray that is not fitted shows as a sensor with an unknown level.
bool CZRMIBProxyInkjet::IsUsable(int8_t levelCode) const
{
    if (levelCode <= 0)
        return true;
    const std::optional<int8_t> level = GetSensedLevel(levelCode);
    return level ? *level != kMIBUnknown : levelCode == kLevelA || levelCode == kLevelB;
}

std::optional<int8_t> CZRMIBProxyInkjet::GetSensedLevel(int8_t levelCode) const
{
    if (levelCode == kLevelA)
        return m_status.levelA;
    if (levelCode == kLevelB)
        return m_status.levelB;
    if (const int32_t supply = levelCode - kFirstSupplyLevel;
        supply >= 0 && supply < std::ssize(m_status.supplyLevels))
        return m_status.supplyLevels[supply];
    return std::nullopt;
}

int32_t CZRMIBProxyInkjet::RefreshState()
{
    const uint32_t cause = m_status.status.value_or(0) << 8 | m_status.error.value_or(0);
    const int32_t critical = SetAlert(kStatusSlot, cause, FindInkAlert(m_status));

    for (size_t index = 0; index < kInkWarningCount; ++index) {
        const auto warning = static_cast<ZRInkWarning>(index);
        const bool present = std::ranges::count(m_status.warnings, warning, GetInkWarning) > 0;
        SetAlert(kStatusSlot + 1 + index, 0, present ? &FindInkWarningAlert(warning) : nullptr);
    }
    return critical;
}

ZRMIBCondition CZRMIBProxyInkjet::GetHrPrinter() const
{
    return GetInkjetCondition(m_status);
}

std::vector<ZRMIBInput> CZRMIBProxyInkjet::GetPrtInput() const
{
    std::vector<ZRMIBInput> rows;
    for (const ZRInkjetTray& tray : m_trays) {
        const int8_t percent = GetSensedLevel(tray.levelCode).value_or(kMIBUnknown);
        rows.push_back({
            .name = std::string(tray.name),
            .type = tray.type,
            .dimensionUnit = ZRMIBUnit::Micrometers,
            .capacityUnit = ZRMIBUnit::Micrometers,
            .capacity = tray.capacity,
            .level = tray.levelCode <= 0 ? tray.levelCode : GetLevel(tray.capacity, percent),
        });
    }
    return rows;
}

std::vector<ZRMIBOutput> CZRMIBProxyInkjet::GetPrtOutput() const
{
    return {{"Output1", ZROutputFace::Up, kMIBUnknown, ZRMIBUnit::Micrometers}};
}

ZRMIBMarker CZRMIBProxyInkjet::GetPrtMarker() const
{
    int32_t technology = m_hasInk ? kInkjet : kImpactOther;
    if (m_class)
        technology = m_class->technology;
    else if (m_status.markerTechnology)
        technology = *m_status.markerTechnology;
    return {
        .technology = technology,
        .counterUnit = m_hasInk ? ZRMIBUnit::Impressions : ZRMIBUnit::Lines,
        .lifeCount = m_status.pageCount,
        .processColorants = static_cast<int32_t>(GetColorantCount()),
        .addressabilityUnit = ZRMIBUnit::Micrometers,
        .addressability = kMIBUnknown,
    };
}

std::vector<ZRMIBMediaPath> CZRMIBProxyInkjet::GetPrtMediaPath() const
{
    return {{ZRMediaPathType::Simplex, "Simplex", ZRMIBUnit::Meters}};
}

} // namespace zrcm
