#pragma once

#include "foundation/container/ZRStringKeyCollection.h"
#include "foundation/text/ZRString.h"
#include "foundation/value/ZRVariant.h"

#include <string_view>

namespace zrcm {

class CZRModuleController;
class CZRModuleInstance;
class CZRStreamCollection;
class CZRTarget;
class CZRTargetList;
class IZRFunctionListener;
class IZRProgressListener;

// A named value that is passed into a module call.
class CZRModuleParam final : public CZRVariant
{
public:
    const CZRString& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }

    using CZRVariant::Copy;
    void Copy(const CZRModuleParam& source) { *this = source; }

private:
    CZRString m_name;
};

using CZRModuleParamIterator = TZRObjectListIterator<CZRModuleParam>;
using CZRModuleParamConstIterator = TZRObjectListConstIterator<CZRModuleParam>;

// The parameters of a call, and its context: all that a module knows of the framework and of its caller.
// Every pointer is borrowed, and null until set. An instance's collection is changed only by the thread that
// works with the instance; several threads may read one that stands still.
class CZRModuleParamCollection final : public TZRStringKeyCollection<CZRModuleParam>
{
public:
    CZRModuleParamCollection() = default;
    CZRModuleParamCollection(const CZRModuleParamCollection&) = delete;
    CZRModuleParamCollection& operator=(const CZRModuleParamCollection& source);
    ~CZRModuleParamCollection() override;

    // Replaces the parameters and the context by the source's. The owner and the result stay.
    void Copy(const CZRModuleParamCollection& source);

    // Looks for the plain name. An instance's own collection then tries "<instance key>.<name>" and
    // "<module name>.<name>", by which a caller addresses one instance or one module.
    CZRModuleParam* Find(std::string_view name) const override;
    // As `Find`; with `create`, a parameter that is not found is made under the plain name.
    CZRModuleParam* GetParam(std::string_view name, bool create = false);
    void SetOwnerInstance(const CZRModuleInstance* pOwner) { m_owner = pOwner; }

    // What the call hands back.
    CZRVariant& GetResult() { return m_result; }
    const CZRVariant& GetResult() const { return m_result; }

    // Never null in a collection that the framework gives to a module.
    CZRModuleController* GetController() const { return m_context.pController; }
    void SetController(CZRModuleController* pController) { m_context.pController = pController; }
    // The call's top instance.
    CZRModuleInstance* GetModuleInstance() const { return m_context.pTopInstance; }
    void SetInstance(CZRModuleInstance* pInstance) { m_context.pTopInstance = pInstance; }
    CZRTarget* GetTarget() const { return m_context.pTarget; }
    void SetTarget(CZRTarget* pTarget) { m_context.pTarget = pTarget; }
    CZRTargetList* GetTargetList() const { return m_context.pTargetList; }
    void SetTargetList(CZRTargetList* pList) { m_context.pTargetList = pList; }
    CZRStreamCollection* GetStreamCollection() const { return m_context.pStreams; }
    void SetStreamCollection(CZRStreamCollection* pStreams) { m_context.pStreams = pStreams; }
    IZRFunctionListener* GetListener() const { return m_context.pListener; }
    void SetListener(IZRFunctionListener* pListener) { m_context.pListener = pListener; }
    IZRProgressListener* GetProgressListener() const { return m_context.pProgressListener; }
    void SetProgressListener(IZRProgressListener* pListener) { m_context.pProgressListener = pListener; }

    const CZRString& GetFunctionName() const { return m_context.functionName; }
    void SetFunctionName(std::string_view name) { m_context.functionName = name; }
    const CZRString& GetPacketListName() const { return m_context.packetListName; }
    void SetPacketListName(std::string_view name) { m_context.packetListName = name; }
    const CZRString& GetMethodName() const { return m_context.methodName; }
    void SetMethodName(std::string_view name) { m_context.methodName = name; }
    const CZRString& GetTemplateName() const { return m_context.templateName; }
    void SetTemplateName(std::string_view name) { m_context.templateName = name; }

private:
    struct Context
    {
        CZRModuleController* pController = nullptr;
        CZRModuleInstance* pTopInstance = nullptr;
        CZRTarget* pTarget = nullptr;
        CZRTargetList* pTargetList = nullptr;
        CZRStreamCollection* pStreams = nullptr;
        IZRFunctionListener* pListener = nullptr;
        IZRProgressListener* pProgressListener = nullptr;
        CZRString functionName;
        CZRString packetListName;
        CZRString methodName;
        CZRString templateName;
    };

    CZRModuleParam* FindInScope(std::string_view scope, std::string_view name) const;
    CZRModuleParam* NewElement(std::string_view key) override;
    void DeleteElement(CZRModuleParam* pParam) override { delete pParam; }

    const CZRModuleInstance* m_owner = nullptr;
    Context m_context;
    CZRVariant m_result;
};

} // namespace zrcm
