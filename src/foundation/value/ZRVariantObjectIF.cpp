#include "foundation/value/ZRVariantObjectIF.h"

#include "foundation/value/ZRVariant.h"

namespace zrcm {

ZRVariantType CZRVariantAdapter::GetType() const
{
    return m_variant ? m_variant->GetType() : ZRVariantType::Empty;
}

void CZRVariantAdapter::SetValue(const CZRVariant& value)
{
    if (m_variant)
        m_variant->Assign(value);
}

void CZRVariantAdapter::GetValue(CZRVariant& value) const
{
    if (m_variant)
        value.Assign(*m_variant);
    else
        value.SetEmpty();
}

} // namespace zrcm
