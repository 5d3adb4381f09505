#include "framework/module/ZRModule.h"

#include "foundation/error/ZROperation.h"

#include <utility>

namespace zrcm {

void CZRModule::Initialize(CZRModuleParamCollection& params)
{
    if (m_initialized)
        return;
    ZROperation(kFrameworkModule, [&] { onInitialize(params); });
    m_initialized = true;
}

void CZRModule::Terminate(CZRModuleParamCollection& params)
{
    ZROperation(kFrameworkModule, [&] { onTerminate(params); });
    m_initialized = false;
}

std::unique_ptr<IZRModInstanceIF> CZRModule::CreateInstance(const CZRModInstanceInfo& /*info*/,
                                                            const CZRModuleParamCollection& /*params*/)
{
    return ZROperation(kFrameworkModule, [&] {
        std::unique_ptr<IZRModInstanceIF> object = onNew();
        if (!object)
            ZRRaise<EZRMemoryAllocException>(kFrameworkModule);
        return object;
    });
}

void CZRModule::DestroyInstance(std::unique_ptr<IZRModInstanceIF> object, CZRModuleInstance& instance,
                                CZRModuleParamCollection& params)
{
    if (!object)
        ZRRaise<EZRNullObjectException>(kFrameworkModule);
    CZRFirstFailure failures(kFrameworkModule);
    failures.Run([&] { object->DestroyInstance(instance, params); });
    failures.Run([&] { onDelete(std::move(object)); });
    failures.RethrowIfFailed();
}

void CZRModule::DiscardInstance(std::unique_ptr<IZRModInstanceIF> object)
{
    ZROperation(kFrameworkModule, [&] { onDelete(std::move(object)); });
}

} // namespace zrcm
