#include "framework/controller/ZRModuleController.h"

#include "framework/module/ZRModule.h"
#include "framework/module/ZRModuleParam.h"
#include "xml/ZRXmlDocument.h"

#include <utility>

namespace zrcm {

CZRModuleController::CZRModuleController(CZRCMApi& api) : CZRApiObject(&api)
{
    UseDefaultFactories();
}

CZRModuleController::~CZRModuleController()
{
    m_options.reset();
    ZRTry(kFrameworkModule, [&] { Terminate(); });
}

void CZRModuleController::Initialize(const CZRCMApiConfig* pConfig, IZRCustomCallbackIF* pCustomCallbackIF,
                                     const ZRModuleRegistration& registerModules)
{
    ZROperation(kFrameworkModule, [&] {
        CZRThreadLock lock(*this);
        if (m_state == State::Initialized)
            return;
        if (m_state == State::PartlyLoaded)
            Terminate();
        m_state = State::PartlyLoaded;

        m_customCallbacks = pCustomCallbackIF;
        if (pConfig)
            m_config = *pConfig;
        AdoptFactories();
        registerModules(*GetApi());

        LoadDefinitions();
        m_propertyRoot = GetDefineNode("PropertyRoot");
        LoadPropertyRoot();
        const CZRXmlDocument* pMapping = GetDefineNode("ModuleMapping");
        if (pMapping && pMapping->GetDocumentElement())
            LoadModuleMapping({}, &m_functions, *pMapping->GetDocumentElement());
        m_state = State::Initialized;
    });
}

void CZRModuleController::LoadDefinitions()
{
    if (m_config.GetBinarySize() > 0)
        m_definitions.LoadBinaryData(m_config.GetBinaryData());
    else if (!m_config.GetFilePath().IsEmpty())
        m_definitions.Load(m_config.GetFilePath().View());
    else if (!m_config.GetListFileName().IsEmpty())
        m_definitions.LoadFiles(m_config.GetLocalizeUtility(), m_config.GetListFileName());
}

void CZRModuleController::Terminate()
{
    ZROperation(kFrameworkModule, [&] {
        CZRThreadLock lock(*this);
        m_callbacks.Clear();
        CZRFirstFailure failures(kFrameworkModule);
        failures.Run([&] { RemoveAllModuleStaticLibraries(); });
        m_instanceInfos.clear();
        m_functions.RemoveAll();
        m_propertyRoot = nullptr;
        m_definitions.Clear();

        CZRThreadLock constantsLock(m_constantsLock);
        m_constants.Clear();
        m_state = State::Empty;
        failures.RethrowIfFailed();
    });
}

void CZRModuleController::AddModuleStaticLibrary(std::string_view name, std::unique_ptr<CZRModule> module)
{
    if (name.empty() || !module)
        return;
    ZROperation(kFrameworkModule, [&] {
        module->SetModuleName(name);
        m_modules[std::string(name)].swap(module);
        if (module)
            DeleteModule(std::move(module));
    });
}

CZRModule* CZRModuleController::GetModuleStaticLibrary(std::string_view name)
{
    const auto entry = m_modules.find(name);
    if (entry == m_modules.end())
        return nullptr;
    InitModule(*entry->second);
    return entry->second.get();
}

void CZRModuleController::RemoveAllModuleStaticLibraries()
{
    CZRFirstFailure failures(kFrameworkModule);
    for (auto& entry : std::exchange(m_modules, {}))
        failures.Run([&] { DeleteModule(std::move(entry.second)); });
    failures.RethrowIfFailed();
}

void CZRModuleController::InitModule(CZRModule& module)
{
    CZRModuleParamCollection params;
    params.SetController(this);
    module.Initialize(params);
}

void CZRModuleController::DeleteModule(std::unique_ptr<CZRModule> module)
{
    CZRModuleParamCollection params;
    params.SetController(this);
    module->Terminate(params);
}

CZRXmlDocument* CZRModuleController::GetDefineNode(std::string_view name, bool create)
{
    CZRThreadLock lock(GetDocumentsLock());
    return m_definitions.GetDocument(name, create);
}

CZRProperty& CZRModuleController::GetOptions()
{
    CZRThreadLock lock(m_constantsLock);
    if (!m_options)
        m_options = CreateProperty(nullptr);
    return *m_options;
}

} // namespace zrcm
