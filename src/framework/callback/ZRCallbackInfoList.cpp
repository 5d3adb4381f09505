#include "framework/callback/ZRCallbackInfoList.h"

#include <algorithm>
#include <utility>

namespace zrcm {

ZRCallbackSubjects ZRCallbackSubjects::Of(const CZRCallbackInfo& record)
{
    return {record.GetInstance(), record.GetTarget(), record.GetUserCallbackParam()};
}

bool ZRCallbackSubjects::Overlaps(const ZRCallbackSubjects& other) const
{
    return (pInstance && pInstance == other.pInstance) || (pTarget && pTarget == other.pTarget) ||
           (pCallbackParam && pCallbackParam == other.pCallbackParam);
}

CZRCallbackInfoList& CZRCallbackInfoList::operator=(const CZRCallbackInfoList& source)
{
    if (this != &source) {
        RemoveAll();
        for (const auto& record : source.m_records)
            Push(std::make_unique<CZRCallbackInfo>(*record));
    }
    return *this;
}

void CZRCallbackInfoList::Push(std::unique_ptr<CZRCallbackInfo> record)
{
    m_records.push_back(std::move(record));
}

std::unique_ptr<CZRCallbackInfo> CZRCallbackInfoList::PopFront()
{
    if (m_records.empty())
        return nullptr;
    std::unique_ptr<CZRCallbackInfo> record = std::move(m_records.front());
    m_records.pop_front();
    return record;
}

std::vector<std::unique_ptr<CZRCallbackInfo>>
CZRCallbackInfoList::RemoveMatching(const ZRCallbackSubjects& subjects)
{
    const auto matches = [&](const auto& record) {
        return subjects.Overlaps(ZRCallbackSubjects::Of(*record));
    };
    std::vector<std::unique_ptr<CZRCallbackInfo>> removed;
    removed.reserve(static_cast<size_t>(std::ranges::count_if(m_records, matches)));
    for (auto& record : m_records) {
        if (matches(record))
            removed.push_back(std::move(record));
    }
    std::erase(m_records, nullptr);
    return removed;
}

} // namespace zrcm
