#include "framework/controller/ZRModuleController.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetList.h"
#include "xml/ZRXmlDocument.h"

namespace zrcm {
namespace {

template <class T>
void DefaultDelete(CZRCMApi* /*pApi*/, T* pObject)
{
    delete pObject;
}

// Each configured function replaces the one in use.
template <class Factory>
void Adopt(Factory& factory, typename Factory::Create create, typename Factory::Delete destroy)
{
    if (create)
        factory.create = create;
    if (destroy)
        factory.destroy = destroy;
}

template <class T, class... Related>
std::unique_ptr<T, ZRReleaser> Make(const TZRFactory<T, Related...>& factory, CZRCMApi* pApi,
                                    Related... related)
{
    std::unique_ptr<T, ZRReleaser> object(factory.create(pApi, related...));
    if (!object)
        ZRRaise<EZRMemoryAllocException>(kFrameworkModule);
    object->SetApi(pApi);
    return object;
}

// Ends a deletion, whatever failed before, and passes the first failure on.
template <class T, class... Related>
void Dispose(const TZRFactory<T, Related...>& factory, CZRCMApi* pApi, T* pObject, CZRFirstFailure& failures)
{
    failures.Run([&] { pObject->OnDelete(); });
    failures.Run([&] { factory.destroy(pApi, pObject); });
    failures.RethrowIfFailed();
}

} // namespace

CZRTarget* CZRDefaultCreateTarget(CZRCMApi* pApi)
{
    return new CZRTarget(pApi);
}

CZRTargetList* CZRDefaultCreateTargetList(CZRCMApi* pApi)
{
    return new CZRTargetList(pApi);
}

CZRProperty* CZRDefaultCreateProperty(CZRCMApi* pApi, CZRProperty* pParent)
{
    return new CZRProperty(pApi, pParent);
}

CZRPropertyCollection* CZRDefaultCreatePropertyCollection(CZRCMApi* pApi, CZRProperty* pOwner)
{
    return new CZRPropertyCollection(pApi, pOwner);
}

void CZRModuleController::UseDefaultFactories()
{
    m_targetFactory = {CZRDefaultCreateTarget, DefaultDelete};
    m_targetListFactory = {CZRDefaultCreateTargetList, DefaultDelete};
    m_propertyFactory = {CZRDefaultCreateProperty, DefaultDelete};
    m_collectionFactory = {CZRDefaultCreatePropertyCollection, DefaultDelete};
}

void CZRModuleController::AdoptFactories()
{
    Adopt(m_targetFactory, m_config.GetCreateTargetFunction(), m_config.GetDeleteTargetFunction());
    Adopt(m_targetListFactory, m_config.GetCreateTargetListFunction(),
          m_config.GetDeleteTargetListFunction());
    Adopt(m_propertyFactory, m_config.GetCreatePropertyFunction(), m_config.GetDeletePropertyFunction());
    Adopt(m_collectionFactory, m_config.GetCreatePropertyCollectionFunction(),
          m_config.GetDeletePropertyCollectionFunction());
}

ZRTargetPtr CZRModuleController::CreateTarget()
{
    return ZROperation(kFrameworkModule, [&] { return Make(m_targetFactory, GetApi()); });
}

ZRTargetListPtr CZRModuleController::CreateTargetList()
{
    return ZROperation(kFrameworkModule, [&] { return Make(m_targetListFactory, GetApi()); });
}

ZRPropertyPtr CZRModuleController::CreateProperty(CZRProperty* pParent)
{
    return Make(m_propertyFactory, GetApi(), pParent);
}

ZRPropertyCollectionPtr CZRModuleController::CreatePropertyCollection(CZRProperty* pOwner)
{
    return Make(m_collectionFactory, GetApi(), pOwner);
}

ZRPropertyPtr CZRModuleController::CreatePropertyRoot()
{
    return ZROperation(kFrameworkModule, [&] {
        ZRPropertyPtr root = CreateProperty(nullptr);
        if (m_propertyRoot)
            root->BindDefineNode(m_propertyRoot->GetDocumentElement());
        return root;
    });
}

void CZRModuleController::DeleteTarget(CZRTarget* pTarget, bool bRequestTargetList)
{
    ZROperation(kFrameworkModule, [&] {
        if (!pTarget || (!bRequestTargetList && !TakeFromList(*pTarget)))
            return;
        CZRFirstFailure failures(kFrameworkModule);
        failures.Run([&] { RemoveCallbackInfo(nullptr, pTarget, nullptr); });
        failures.Run([&] { pTarget->Stop(); });
        m_callbacks.Forget({.pTarget = pTarget});
        Dispose(m_targetFactory, GetApi(), pTarget, failures);
    });
}

// False when another thread is already releasing the target. That happens to a listener whose target's list
// is being emptied: the other thread waits for the listener to return, and then finishes the job.
bool CZRModuleController::TakeFromList(CZRTarget& target)
{
    CZRThreadLock lock(*this);
    if (!target.ClaimRelease())
        return false;
    if (CZRTargetList* pList = target.GetTargetList())
        pList->Unlink(&target);
    return true;
}

void CZRModuleController::DeleteTargetList(CZRTargetList* pList)
{
    if (!pList)
        return;
    CZRFirstFailure failures(kFrameworkModule);
    failures.Run([&] { pList->RemoveAll(); });
    Dispose(m_targetListFactory, GetApi(), pList, failures);
}

void CZRModuleController::DeleteProperty(CZRProperty* pProperty)
{
    if (!pProperty)
        return;
    CZRFirstFailure failures(kFrameworkModule);
    Dispose(m_propertyFactory, GetApi(), pProperty, failures);
}

void CZRModuleController::DeletePropertyCollection(CZRPropertyCollection* pCollection)
{
    if (!pCollection)
        return;
    CZRFirstFailure failures(kFrameworkModule);
    // A failing property ends RemoveAll, but has left the collection by then.
    while (pCollection->GetCount() > 0)
        failures.Run([&] { pCollection->RemoveAll(); });
    Dispose(m_collectionFactory, GetApi(), pCollection, failures);
}

} // namespace zrcm
