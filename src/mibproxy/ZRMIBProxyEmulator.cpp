#include "mibproxy/ZRMIBProxyEmulator.h"

#include "foundation/text/ZRString.h"

#include <algorithm>
#include <utility>

namespace zrcm {
namespace {

constexpr int32_t kMaxAlertIndex = 65535;
constexpr int64_t kBytesPerMegabyte = 1048576;

} // namespace

int32_t CZRMIBProxyEmulator::Update(std::string_view reply)
{
    m_reply = reply;
    if (!ParseReply(m_reply))
        return kNotParsed;
    if (!m_hasParsed)
        ComputeCounts();
    m_hasParsed = true;
    return RefreshState();
}

std::vector<ZRMIBStorage> CZRMIBProxyEmulator::GetHrStorage() const
{
    if (!m_megabytes)
        return {};
    return {{static_cast<int32_t>(std::min<int64_t>(*m_megabytes * kBytesPerMegabyte, INT32_MAX))}};
}

const ZR_MIB_ALERT* CZRMIBProxyEmulator::GetPrtAlert(int32_t index) const
{
    const auto slot = std::ranges::find(m_alerts, index, &AlertSlot::index);
    return slot == m_alerts.end() ? nullptr : slot->pAlert;
}

int32_t CZRMIBProxyEmulator::GetNextAlertIndex(int32_t after) const
{
    int32_t next = 0;
    for (const AlertSlot& slot : m_alerts) {
        if (slot.pAlert && slot.index > after && (next == 0 || slot.index < next))
            next = slot.index;
    }
    return next;
}

int32_t CZRMIBProxyEmulator::LookupModelClass(std::span<const ZRMIBModel> models, int32_t unknownClass) const
{
    const auto model = std::ranges::find_if(
        models, [&](const ZRMIBModel& row) { return ZREqualsNoCase(row.name, m_model); });
    return model == models.end() ? unknownClass : model->modelClass;
}

int32_t CZRMIBProxyEmulator::SetAlert(size_t slot, uint32_t cause, const ZR_MIB_ALERT* pAlert)
{
    AlertSlot& current = m_alerts[slot];
    if (!pAlert) {
        current = {};
        return 0;
    }
    if (current.pAlert && current.cause == cause)
        return 0;
    m_alertCounter = m_alertCounter % kMaxAlertIndex + 1;
    current = {m_alertCounter, cause, pAlert};
    return pAlert->severity == ZR_MIB_ALERT::kCritical ? m_alertCounter : 0;
}

std::optional<std::string_view> CZRMIBProxyEmulator::GetColorantName(ZRColorant colorant)
{
    switch (colorant) {
    case ZRColorant::Black: return "black";
    case ZRColorant::Cyan: return "cyan";
    case ZRColorant::Magenta: return "magenta";
    case ZRColorant::Yellow: return "yellow";
    default: return std::nullopt;
    }
}

int32_t CZRMIBProxyEmulator::GetLevel(int32_t capacity, int32_t percent)
{
    return capacity < 0 || percent < 0 ? kMIBUnknown : capacity * percent / 100;
}

} // namespace zrcm
