#pragma once

#include "foundation/value/ZRVariantType.h"

namespace zrcm {

class CZRVariant;

// An object that a CZRVariant can stand for: reading and assigning the variant reach the object's value.
class IZRVariantObjectIF
{
public:
    virtual ~IZRVariantObjectIF() = default;

    virtual ZRVariantType GetType() const = 0;
    virtual void SetValue(const CZRVariant& value) = 0;
    virtual void GetValue(CZRVariant& value) const = 0;
};

// Presents a plain value, which it does not own, as an object. Without one it reads as empty.
class CZRVariantAdapter : public IZRVariantObjectIF
{
public:
    explicit CZRVariantAdapter(CZRVariant* pVariant = nullptr) : m_variant(pVariant) {}

    ZRVariantType GetType() const override;
    void SetValue(const CZRVariant& value) override;
    void GetValue(CZRVariant& value) const override;
    void SetVariant(CZRVariant* pVariant) { m_variant = pVariant; }

private:
    CZRVariant* m_variant;
};

} // namespace zrcm
