#pragma once

#include "foundation/value/ZRVariantObjectIF.h"
#include "script/ZRScriptExtendIF.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zrcm {

class CZRModuleController;
class CZRModuleInstance;
class CZRTarget;

// What a definition script can reach of the framework during one run: the target's properties, the constants,
// and the parameters and methods of the instance and of its children. Either pointer may be null.
class CZRCMScriptExtend final : public IZRScriptExtendIF
{
public:
    CZRCMScriptExtend(CZRModuleController& controller, CZRModuleInstance* pInstance, CZRTarget* pTarget);

    // The target's property tree.
    CZRString Dump() const override;

    // The script's own instance for an empty name, else its child of that short name; or null.
    CZRModuleInstance* FindInstance(std::string_view objectName) const;

private:
    IZRVariantObjectIF* FindProperty(std::string_view path);
    CZRModuleInstance& RequireInstance(std::string_view objectName) const;

    void SetConst(std::string_view objectName, CZRScriptParams& frame) const;
    void GetConst(std::string_view objectName, CZRScriptParams& frame) const;
    void SetParameter(std::string_view objectName, CZRScriptParams& frame) const;
    void GetParameter(std::string_view objectName, CZRScriptParams& frame) const;
    void CallMethod(std::string_view objectName, CZRScriptParams& frame) const;

    CZRModuleController& m_controller;
    CZRModuleInstance* m_instance;
    CZRTarget* m_target;
    std::map<std::string, std::unique_ptr<IZRVariantObjectIF>, std::less<>> m_properties;
};

} // namespace zrcm
