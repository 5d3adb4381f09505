#pragma once

#include "foundation/text/ZRString.h"
#include "framework/module/ZRModInstanceIF.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace zrcm {

class CZRModInstanceInfo;

// The base of a protocol module: one object for each controller, which holds the module's definitions and
// makes its instance objects. It is initialised and terminated while no function runs; in between, any number
// of threads use it at once.
class CZRModule
{
public:
    CZRModule() = default;
    CZRModule(const CZRModule&) = delete;
    CZRModule& operator=(const CZRModule&) = delete;
    virtual ~CZRModule() = default;

    void SetModuleName(std::string_view name) { m_name = name; }
    const CZRString& GetModuleName() const { return m_name; }

    // Runs `onInitialize`, unless that has already succeeded.
    void Initialize(CZRModuleParamCollection& params);
    // Runs `onTerminate`, also on a module that was never initialised.
    void Terminate(CZRModuleParamCollection& params);
    bool IsInit() const { return m_initialized; }

    // A new instance object, never null. It comes back through one of the next two.
    std::unique_ptr<IZRModInstanceIF> CreateInstance(const CZRModInstanceInfo& info,
                                                     const CZRModuleParamCollection& params);
    // The object is deleted even when its own `DestroyInstance` fails.
    void DestroyInstance(std::unique_ptr<IZRModInstanceIF> object, CZRModuleInstance& instance,
                         CZRModuleParamCollection& params);
    // For an object that never got an instance.
    void DiscardInstance(std::unique_ptr<IZRModInstanceIF> object);

    // The number of entries in the module's packet list of that name.
    virtual int32_t getPacketCount(std::string_view /*packetListName*/) const { return 0; }

protected:
    // `params` carries only the controller, through which the module reaches its definition document.
    virtual void onInitialize(CZRModuleParamCollection& /*params*/) {}
    virtual void onTerminate(CZRModuleParamCollection& /*params*/) {}

    virtual std::unique_ptr<IZRModInstanceIF> onNew() = 0;
    virtual void onDelete(std::unique_ptr<IZRModInstanceIF> object) { object.reset(); }

private:
    CZRString m_name;
    bool m_initialized = false;
};

} // namespace zrcm
