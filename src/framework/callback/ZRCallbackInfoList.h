#pragma once

#include "framework/callback/ZRCallbackInfo.h"

#include <list>
#include <memory>
#include <vector>

namespace zrcm {

// The objects by which records are withdrawn. A null one stands for nothing, and so matches nothing.
struct ZRCallbackSubjects
{
    CZRModuleInstance* pInstance = nullptr;
    CZRTarget* pTarget = nullptr;
    void* pCallbackParam = nullptr;

    static ZRCallbackSubjects Of(const CZRCallbackInfo& record);
    bool Overlaps(const ZRCallbackSubjects& other) const;
};

// Callback records in the order of posting. It owns them and has no lock.
class CZRCallbackInfoList
{
public:
    CZRCallbackInfoList() = default;
    CZRCallbackInfoList(const CZRCallbackInfoList&) = delete;
    CZRCallbackInfoList& operator=(const CZRCallbackInfoList& source);

    bool IsEmpty() const { return m_records.empty(); }
    void Push(std::unique_ptr<CZRCallbackInfo> record);
    // Null when the list is empty.
    std::unique_ptr<CZRCallbackInfo> PopFront();
    std::vector<std::unique_ptr<CZRCallbackInfo>> RemoveMatching(const ZRCallbackSubjects& subjects);
    void RemoveAll() { m_records.clear(); }

private:
    std::list<std::unique_ptr<CZRCallbackInfo>> m_records;
};

} // namespace zrcm
