#include "modules/snmp/ZRSNMPSettings.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleParam.h"
#include "framework/module/ZRModuleSettings.h"

namespace zrcm {
namespace {

constexpr int32_t kDefaultTimeout = 10000;
constexpr int32_t kDefaultRetry = 1;
constexpr int32_t kDefaultOperationInterval = 1000;

struct UserTextName
{
    std::string_view name;
    std::string_view pathName;
    ZRSNMPSettings::UserText ZRSNMPSettings::*pText;
};

constexpr UserTextName kUserTexts[] = {
    {"user", "userPath", &ZRSNMPSettings::user},
    {"auth", "authPath", &ZRSNMPSettings::auth},
    {"authPassword", "authPasswordPath", &ZRSNMPSettings::authPassword},
    {"priv", "privPath", &ZRSNMPSettings::priv},
    {"privPassword", "privPasswordPath", &ZRSNMPSettings::privPassword},
    {"contextName", "contextNamePath", &ZRSNMPSettings::contextName},
};

void Override(uint32_t& setting, const CZRModuleParam* pParam)
{
    if (pParam)
        setting = static_cast<uint32_t>(pParam->ToLong(0));
}

} // namespace

void ZRSNMPSettings::getConsts(const CZRModuleInstance& instance)
{
    const CZRModuleSettings constants(instance);
    timeout = static_cast<uint32_t>(constants.GetConstInt("timeout", kDefaultTimeout));
    retry = static_cast<uint32_t>(constants.GetConstInt("retry", kDefaultRetry));
    snmpVersion = static_cast<uint32_t>(constants.GetConstInt("snmpVersion", snmp::kVersion1));
    report = constants.GetConstBool("report", false);
    operationInterval = constants.GetConstInt("operationInterval", kDefaultOperationInterval);
    share = constants.GetConstBool("share", false);
    community = constants.GetConstText("community", kConfiguredCommunity);

    for (const auto& [name, pathName, pText] : kUserTexts) {
        UserText& text = this->*pText;
        text.value = constants.GetConstText(name, text.value);
        text.path = constants.GetConstText(pathName, text.path);
    }
}

void ZRSNMPSettings::getParams(const CZRModuleParamCollection& params)
{
    Override(timeout, params.Find("timeout"));
    Override(retry, params.Find("retry"));
    Override(snmpVersion, params.Find("snmpVersion"));
    if (const CZRModuleParam* pParam = params.Find("report"))
        report = pParam->ToBool(false);

    const CZRTargetLock target(params.GetTarget());
    for (const UserTextName& row : kUserTexts) {
        UserText& text = this->*row.pText;
        if (const CZRModuleParam* pParam = params.Find(row.name))
            text.value = pParam->ToString();
        else if (const CZRProperty* pProperty = target.GetProperty(text.path))
            text.value = pProperty->ToString();
    }
}

const CZRString& ZRSNMPSettings::ResolveCommunity(const CZRString& defined) const
{
    return defined == kConfiguredCommunity ? community : defined;
}

} // namespace zrcm
