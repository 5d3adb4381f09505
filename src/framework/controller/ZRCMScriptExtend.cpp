#include "framework/controller/ZRCMScriptExtend.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "script/ZRScriptException.h"
#include "script/ZRScriptParams.h"

#include <limits>
#include <utility>

namespace zrcm {
namespace {

// The name that definition scripts have always used.
constexpr std::string_view kPropertiesObject = "Prooerties";
constexpr uint32_t kAnyNumber = std::numeric_limits<uint32_t>::max();

// Stands for a property by its path, because other calls on the device change the tree while a script runs.
// A property that has gone reads as empty and ignores writes.
class CPropertyReference final : public IZRVariantObjectIF
{
public:
    CPropertyReference(CZRTarget* pTarget, std::string_view path) : m_target(pTarget), m_path(path) {}

    ZRVariantType GetType() const override { return ZRReadProperty(m_target, m_path).GetType(); }
    void GetValue(CZRVariant& value) const override { value.Assign(ZRReadProperty(m_target, m_path)); }

    void SetValue(const CZRVariant& value) override
    {
        // The tree must not keep a reference into the script's run.
        if (value.IsIndirect()) {
            value.WithTarget([&](const CZRVariant& target) { SetValue(target); });
            return;
        }
        const CZRTargetLock lock(m_target);
        if (CZRProperty* pProperty = lock.GetProperty(m_path))
            pProperty->AsObject().SetValue(value);
    }

private:
    CZRTarget* m_target;
    std::string m_path;
};

[[noreturn]] void RaiseScriptError(ZRScriptError error)
{
    ZRRaise<EZRScriptException>(kFrameworkModule, error);
}

// Empty for an optional argument that was left out.
CZRString TextArgument(const CZRScriptParams& frame, int32_t index)
{
    return std::cmp_less(index, frame.GetCount()) ? frame.GetAt(index)->ToString() : CZRString();
}

} // namespace

CZRCMScriptExtend::CZRCMScriptExtend(CZRModuleController& controller, CZRModuleInstance* pInstance,
                                     CZRTarget* pTarget)
    : m_controller(controller),
      m_instance(pInstance),
      m_target(pTarget)
{
    struct Function
    {
        std::string_view name;
        uint32_t leastArguments;
        uint32_t mostArguments;
        void (CZRCMScriptExtend::*run)(std::string_view, CZRScriptParams&) const;
    };
    static constexpr Function kFunctions[] = {
        {"SetConst", 2, kAnyNumber, &CZRCMScriptExtend::SetConst},
        {"GetConst", 1, kAnyNumber, &CZRCMScriptExtend::GetConst},
        {"SetParameter", 2, 2, &CZRCMScriptExtend::SetParameter},
        {"GetParameter", 1, 1, &CZRCMScriptExtend::GetParameter},
        {"CallMethod", 1, 1, &CZRCMScriptExtend::CallMethod},
    };

    RegisterVariable(kPropertiesObject,
                     [this](std::string_view, std::string_view path) { return FindProperty(path); });
    for (const Function& function : kFunctions) {
        RegisterFunction(
            function.name, [this, &function](std::string_view objectName, CZRScriptParams& frame, void*) {
                if (frame.GetCount() < function.leastArguments || frame.GetCount() > function.mostArguments)
                    RaiseScriptError(ZRScriptError::ParamsCountError);
                ZROperation(kFrameworkModule, [&] { (this->*function.run)(objectName, frame); });
            });
    }
}

CZRString CZRCMScriptExtend::Dump() const
{
    return m_target ? m_target->Dump() : CZRString();
}

CZRModuleInstance* CZRCMScriptExtend::FindInstance(std::string_view objectName) const
{
    if (!m_instance || objectName.empty())
        return m_instance;
    for (CZRModuleInstance* pChild : *m_instance) {
        if (pChild->GetInstanceInfo().GetShortName() == objectName)
            return pChild;
    }
    return nullptr;
}

CZRModuleInstance& CZRCMScriptExtend::RequireInstance(std::string_view objectName) const
{
    CZRModuleInstance* pInstance = FindInstance(objectName);
    if (!pInstance)
        RaiseScriptError(ZRScriptError::NullObjectError);
    return *pInstance;
}

IZRVariantObjectIF* CZRCMScriptExtend::FindProperty(std::string_view path)
{
    if (!CZRTargetLock(m_target).GetProperty(path))
        return nullptr;
    std::unique_ptr<IZRVariantObjectIF>& reference = m_properties[std::string(path)];
    if (!reference)
        reference = std::make_unique<CPropertyReference>(m_target, path);
    return reference.get();
}

// Here and in GetConst, scripts name the instance before the module.
void CZRCMScriptExtend::SetConst(std::string_view /*objectName*/, CZRScriptParams& frame) const
{
    m_controller.SetConst(TextArgument(frame, 0), TextArgument(frame, 1).View(), TextArgument(frame, 3),
                          TextArgument(frame, 2));
}

void CZRCMScriptExtend::GetConst(std::string_view /*objectName*/, CZRScriptParams& frame) const
{
    const auto value =
        m_controller.GetConst(TextArgument(frame, 0), TextArgument(frame, 2), TextArgument(frame, 1));
    frame.SetReturnValue(CZRVariant(value.value_or(CZRString())));
}

void CZRCMScriptExtend::SetParameter(std::string_view objectName, CZRScriptParams& frame) const
{
    RequireInstance(objectName).GetParams().GetParam(TextArgument(frame, 0), true)->SetValue(*frame.GetAt(1));
}

void CZRCMScriptExtend::GetParameter(std::string_view objectName, CZRScriptParams& frame) const
{
    if (const CZRModuleParam* pParam = RequireInstance(objectName).GetParams().Find(TextArgument(frame, 0)))
        frame.SetReturnValue(*pParam);
}

void CZRCMScriptExtend::CallMethod(std::string_view objectName, CZRScriptParams& frame) const
{
    RequireInstance(objectName).CallMethod(TextArgument(frame, 0));
}

} // namespace zrcm
