#pragma once

#include "foundation/system/ZRDynamicLibrary.h"

#include <string_view>

namespace zrcm {

// Matches the fixed patterns by which address literals are recognised, through the optional library
// "ZRBoost" where that is installed and with a built-in matcher otherwise.
class CZRBoostWrapper : private CZRDynamicLibrary
{
public:
    // True when the whole text matches. The built-in matcher answers false for a text of more than 64 bytes
    // and for a malformed pattern. Safe on any thread.
    static bool RegexMatch(std::string_view pattern, std::string_view text);

private:
    using MatchFunction = char(const char* pPattern, const char* pText);

    CZRBoostWrapper();

    MatchFunction* m_match = nullptr;
};

} // namespace zrcm
