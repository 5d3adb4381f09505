#include "platform/SystemInfo.h"

#include "platform/win32/Wide.h"

#include <windows.h>

#include <array>

namespace zrcm::platform {
namespace {

std::string LocaleText(LCID locale, LCTYPE kind)
{
    std::array<wchar_t, LOCALE_NAME_MAX_LENGTH> text{};
    return GetLocaleInfoW(locale, kind, text.data(), text.size()) > 0 ? FromWide(text.data()) : std::string();
}

} // namespace

LocaleCodes GetLocaleCodes(uint32_t localeId)
{
    return {LocaleText(localeId, LOCALE_SISO639LANGNAME), LocaleText(localeId, LOCALE_SISO3166CTRYNAME)};
}

bool IsEmulated32BitProcess()
{
    BOOL emulated = FALSE;
    return IsWow64Process(GetCurrentProcess(), &emulated) && emulated;
}

bool Is64BitSystem()
{
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    return system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
           system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
}

uint32_t GetOwnProcessId()
{
    return GetCurrentProcessId();
}

uint32_t GetOwnThreadId()
{
    return GetCurrentThreadId();
}

} // namespace zrcm::platform
