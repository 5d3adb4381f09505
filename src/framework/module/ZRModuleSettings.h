#pragma once

#include "foundation/text/ZRString.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zrcm {

class CZRModuleInstance;
class CZRModuleParamCollection;

// Reads an instance's settings as they stand: `CZRModuleSettings(instance).GetInt("timeout", 10000)`.
// A constant is sought for the instance, then for its module, then among the common ones.
class CZRModuleSettings
{
public:
    explicit CZRModuleSettings(const CZRModuleInstance& instance) : m_instance(instance) {}

    // The call's parameter, else the constant, else the fallback. A value that cannot be converted yields to
    // the next in that order.
    CZRString GetText(std::string_view name, std::string_view fallback = {}) const;
    int32_t GetInt(std::string_view name, int32_t fallback) const;
    bool GetBool(std::string_view name, bool fallback) const;

    // For settings that a call cannot override.
    std::optional<CZRString> FindConst(std::string_view name) const;
    CZRString GetConstText(std::string_view name, std::string_view fallback = {}) const;
    int32_t GetConstInt(std::string_view name, int32_t fallback) const;
    bool GetConstBool(std::string_view name, bool fallback) const;

private:
    const CZRModuleInstance& m_instance;
};

// The parameter "packetListName", or without one the method's name.
CZRString ZRGetPacketListName(const CZRModuleParamCollection& params);

} // namespace zrcm
