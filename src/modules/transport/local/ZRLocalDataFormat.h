#pragma once

#include "modules/transport/local/ZRLocalFieldList.h"

namespace zrcm {

class CZRTarget;

// A `SendDataFormat` or `RecvDataFormat`: a layout, and the result for which it is meant.
class CZRLocalDataFormat final : private CZRLocalFieldList
{
public:
    void Analyzes(const CZRXmlElement& element);

    using CZRLocalFieldList::IsTable;
    const CZRString& GetResultText() const { return m_resultText; }
    int32_t GetResult() const { return m_result; }
    bool IsDefault() const { return m_default; }

    // Without a result: whether the layout serves as the fall-back, which that for the result 0 does too.
    bool Matches(std::optional<int32_t> result) const
    {
        return result ? *result == m_result : m_default || m_result == 0;
    }

    // Both take the target's lock. Without a target the command is empty and nothing is stored.
    CZRLocalCommandData MakeCommandData(CZRTarget* pTarget) const;
    void ExpandCommandData(const CZRLocalCommandData& reply, CZRTarget* pTarget, uint32_t rowCount) const;

private:
    CZRString m_resultText;
    int32_t m_result = 0;
    bool m_default = false;
};

} // namespace zrcm
