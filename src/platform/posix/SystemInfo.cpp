#include "platform/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace zrcm::platform {
namespace {

// Such as "ja_JP.UTF-8". The host program's own locale is not ours to set or to rely on.
std::string_view EnvironmentLocale()
{
    for (const char* pName : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* pValue = secure_getenv(pName); pValue && *pValue != '\0')
            return pValue;
    }
    return "C";
}

} // namespace

LocaleCodes GetLocaleCodes(uint32_t localeId)
{
    if (localeId != kSystemDefaultLocale && localeId != kUserDefaultLocale)
        return {};

    std::string_view name = EnvironmentLocale();
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX")
        return {"en", "US"};
    const size_t separator = name.find('_');
    if (separator == std::string_view::npos)
        return {std::string(name), ""};
    return {std::string(name.substr(0, separator)), std::string(name.substr(separator + 1))};
}

bool IsEmulated32BitProcess()
{
    return sizeof(void*) == sizeof(uint32_t) && Is64BitSystem();
}

bool Is64BitSystem()
{
    utsname system{};
    return uname(&system) == 0 && std::string_view(system.machine).find("64") != std::string_view::npos;
}

uint32_t GetOwnProcessId()
{
    return static_cast<uint32_t>(getpid());
}

uint32_t GetOwnThreadId()
{
    return static_cast<uint32_t>(gettid());
}

} // namespace zrcm::platform
