// Stands in for the regular-expression library, with answers that the built-in matcher would not give.

#include <cstring>

extern "C" char RegexMatch(const char* pPattern, const char* pText)
{
    return std::strcmp(pPattern, pText) == 0 ? 1 : 0;
}
