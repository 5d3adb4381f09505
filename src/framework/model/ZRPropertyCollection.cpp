#include "framework/model/ZRPropertyCollection.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/model/ZRProperty.h"

namespace zrcm {

void CZRPropertyCollection::Release()
{
    RequireController().DeletePropertyCollection(this);
}

CZRProperty* CZRPropertyCollection::NewElement(std::string_view key)
{
    ZRPropertyPtr property = RequireController().CreateProperty(m_owner);
    property->SetName(key);
    return property.release();
}

void CZRPropertyCollection::DeleteElement(CZRProperty* pProperty)
{
    pProperty->Release();
}

} // namespace zrcm
