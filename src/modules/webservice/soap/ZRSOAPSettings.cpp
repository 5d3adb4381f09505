#include "modules/webservice/soap/ZRSOAPSettings.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleParam.h"
#include "framework/module/ZRModuleSettings.h"

namespace zrcm {
namespace {

// A text, and the path of a property that overrides it.
struct BoundSetting
{
    std::string_view name;
    CZRString ZRSOAPSettings::*value;
    std::string_view pathName;
    CZRString ZRSOAPSettings::*path;
};

constexpr BoundSetting kBoundSettings[] = {
    {"toAddress", &ZRSOAPSettings::toAddress, "toAddressPath", &ZRSOAPSettings::toAddressPath},
    {"toMACAddress", &ZRSOAPSettings::toMACAddress, "toMACAddressPath", &ZRSOAPSettings::toMACAddressPath},
    {"accceptLanguage", &ZRSOAPSettings::accceptLanguage, "accceptLanguagePath",
     &ZRSOAPSettings::accceptLanguagePath},
};

} // namespace

void ZRSOAPSettings::getConsts(const CZRModuleInstance& instance)
{
    const CZRModuleSettings constants(instance);
    const auto read = [&](std::string_view name, CZRString& text) {
        text = constants.GetConstText(name, text);
    };
    for (const BoundSetting& setting : kBoundSettings) {
        read(setting.name, this->*setting.value);
        read(setting.pathName, this->*setting.path);
    }
    read("deviceControlNamespace", deviceControlNamespace);
    share = constants.GetConstBool("share", false);
    mime = constants.GetConstBool("mime", false);
}

void ZRSOAPSettings::getParams(const CZRModuleParamCollection& params)
{
    const auto read = [&](std::string_view name, CZRString& text) {
        if (const CZRVariant* pParam = params.Find(name))
            text = pParam->ToString();
    };
    read("commandInfo", commandInfo);
    read("targetInfoProtocol", targetInfoProtocol);
    if (const CZRVariant* pParam = params.Find("portInfo"))
        portInfo = pParam->ToUInt(0);
    templateName = params.GetTemplateName();
    pStreams = params.GetStreamCollection();

    const CZRTargetLock target(params.GetTarget());
    for (const BoundSetting& setting : kBoundSettings) {
        read(setting.name, this->*setting.value);
        read(setting.pathName, this->*setting.path);
        if (const CZRProperty* pProperty = target.GetProperty(this->*setting.path))
            this->*setting.value = pProperty->ToString();
    }
    if (const CZRTarget* pTarget = params.GetTarget()) {
        if (!pTarget->GetShareName().IsEmpty())
            shareName = pTarget->GetShareName();
        port = pTarget->GetUseProtocol();
    }
}

} // namespace zrcm
