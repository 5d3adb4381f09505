#pragma once

#include "foundation/container/ZRStringKeyCollection.h"
#include "foundation/text/ZRString.h"

#include <cstdint>
#include <string_view>

namespace zrcm {

class CZRModInstanceInfo;
class CZRModule;
class CZRModuleInstance;
class CZRModuleParamCollection;
class CZRXmlElement;

using CZRModInstanceInfoIterator = TZRObjectListIterator<CZRModInstanceInfo>;
using CZRModInstanceInfoConstIterator = TZRObjectListConstIterator<CZRModInstanceInfo>;

// The definition of one module instance, read from an "Instance" element of the module mapping, and the owner
// of the definitions nested in it. It does not change once the framework is initialised, so reading it needs
// no lock.
class CZRModInstanceInfo final : public TZRStringKeyCollection<CZRModInstanceInfo>
{
public:
    CZRModInstanceInfo() = default;
    CZRModInstanceInfo(const CZRModInstanceInfo&) = delete;
    CZRModInstanceInfo& operator=(const CZRModInstanceInfo& source);
    ~CZRModInstanceInfo() override;

    // Raises `EZRDefineFormatException` when the element names no module.
    void Load(const CZRXmlElement& element);

    // The key: the short names from the function down to this definition, joined by ".".
    const CZRString& GetName() const { return m_fields.key; }
    const CZRString& GetShortName() const { return m_fields.shortName; }
    void SetShortName(std::string_view name) { m_fields.shortName = name; }
    const CZRString& GetModuleName() const { return m_fields.moduleName; }
    CZRModule* GetModule() const { return m_fields.pModule; }
    void SetModule(CZRModule* pModule) { m_fields.pModule = pModule; }

    // The method to call the instance with, and the one for each further reply when a probe drives it.
    const CZRString& GetMethod() const { return m_fields.method; }
    const CZRString& GetMethodRecv() const { return m_fields.methodRecv; }
    // The scripts that run before and after each call.
    const CZRString& GetOnStartMethod() const { return m_fields.onStartMethod; }
    const CZRString& GetOnEndMethod() const { return m_fields.onEndMethod; }

    // Builds the live instance with its subtree; null when the definition is disabled. The parent owns the
    // result, and without a parent the caller does, until its `Release`.
    CZRModuleInstance* CreateInstance(const CZRModuleParamCollection& params,
                                      CZRModuleInstance* pParent) const;

    // The sum of the modules' counts over the subtree.
    uint32_t GetPacketCount(std::string_view packetListName) const;

private:
    struct Fields
    {
        CZRModule* pModule = nullptr;
        CZRString key;
        CZRString shortName;
        CZRString moduleName;
        CZRString method;
        CZRString methodRecv;
        CZRString onStartMethod;
        CZRString onEndMethod;
    };

    CZRModInstanceInfo* NewElement(std::string_view key) override;
    void DeleteElement(CZRModInstanceInfo* pChild) override { delete pChild; }

    Fields m_fields;
};

} // namespace zrcm
