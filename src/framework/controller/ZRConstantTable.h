#pragma once

#include "foundation/text/ZRString.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zrcm {

// The modules' constants: those of the definitions, overlaid by those set at run time. It has no lock.
class CZRConstantTable
{
public:
    // The key of a constant in the most specific scope given: an instance's, a module's or the common one.
    static std::string MakeKey(std::string_view name, std::string_view moduleName,
                               std::string_view instanceKey);

    void Define(std::string key, std::string_view value);
    // No value removes the run-time constant, and so uncovers the defined one.
    void Set(std::string key, std::optional<std::string_view> value);
    std::optional<CZRString> Find(std::string_view key) const;
    void Clear();

private:
    using Table = std::map<std::string, CZRString, std::less<>>;

    Table m_defined;
    Table m_runTime;
};

} // namespace zrcm
