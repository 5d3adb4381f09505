#include "script/ZRScriptParams.h"

#include "script/ZRScriptException.h"

namespace zrcm {

CZRScriptParams::~CZRScriptParams()
{
    RemoveAll();
}

CZRScriptParams& CZRScriptParams::Assign(const CZRScriptParams& source)
{
    Copy(source);
    m_returnValue.Assign(source.m_returnValue);
    return *this;
}

CZRVariant* CZRScriptParams::CreateItem()
{
    return ZROperation(kScriptModule, [] { return new CZRVariant; });
}

void CZRScriptParams::DeleteItem(CZRVariant* pItem)
{
    delete pItem;
}

CZRScriptParams& CZRScriptParamsStack::Push()
{
    ZROperation(kScriptModule, [&] { m_frames.push_back(std::make_unique<CZRScriptParams>()); });
    return *m_frames.back();
}

CZRScriptParams* CZRScriptParamsStack::Top() const
{
    return m_frames.empty() ? nullptr : m_frames.back().get();
}

void CZRScriptParamsStack::Pop()
{
    if (!m_frames.empty())
        m_frames.pop_back();
}

} // namespace zrcm
