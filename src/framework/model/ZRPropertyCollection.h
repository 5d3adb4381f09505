#pragma once

#include "foundation/container/ZRStringKeyCollection.h"
#include "framework/ZRApiObject.h"

#include <string_view>

namespace zrcm {

class CZRProperty;

using CZRPropertyIterator = TZRObjectListIterator<CZRProperty>;
using CZRPropertyConstIterator = TZRObjectListConstIterator<CZRProperty>;

// The children of one property. It has them made and deleted by the controller's factories.
class CZRPropertyCollection : public CZRApiObject, public TZRStringKeyCollection<CZRProperty>
{
public:
    CZRPropertyCollection(CZRCMApi* pApi, CZRProperty* pOwner) : CZRApiObject(pApi), m_owner(pOwner) {}

    // Releases every property and deletes the collection.
    void Release();

    // A hook for the collections of a custom factory, called on the emptied collection just before deletion.
    virtual void OnDelete() {}

protected:
    CZRProperty* NewElement(std::string_view key) override;
    void DeleteElement(CZRProperty* pProperty) override;

private:
    CZRProperty* m_owner;
};

} // namespace zrcm
