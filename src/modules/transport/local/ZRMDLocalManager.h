#pragma once

#include "framework/module/ZRModule.h"
#include "modules/transport/local/ZRLocalCommandFormat.h"
#include "modules/transport/local/ZRLocalCommandList.h"

#include <functional>
#include <map>

namespace zrcm {

inline constexpr ZR_CONST_STR kLocalModule = "ZRMDLocalManager";

// The module for printers on a cable, whether on this computer or on one that shares them. Its commands are
// those of the "Local" document, which it reads once; without that document it has none.
class CZRMDLocalManager final : public CZRModule
{
public:
    // The list's `Function` entries, not its operation.
    int32_t getPacketCount(std::string_view packetListName) const override;

    // Null for an unknown name. What they return lives until the module is terminated.
    const CZRLocalCommandList* FindCommandList(std::string_view name) const;
    const CZRLocalCommandFormat* FindCommandFormat(std::string_view name) const;
    const CZRString* FindKeyPropertyPath(std::string_view name) const;

protected:
    void onInitialize(CZRModuleParamCollection& params) override;
    void onTerminate(CZRModuleParamCollection& params) override;
    std::unique_ptr<IZRModInstanceIF> onNew() override;

private:
    void addDefinition(const CZRXmlElement& element);

    std::map<CZRString, CZRString, std::less<>> m_keyProperties;
    std::map<CZRString, CZRLocalCommandList, std::less<>> m_commandLists;
    std::map<CZRString, CZRLocalCommandFormat, std::less<>> m_commandFormats;
};

} // namespace zrcm
