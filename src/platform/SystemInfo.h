#pragma once

#include <cstdint>
#include <string>

namespace zrcm::platform {

// The Windows locale ids that stand for the system's and the user's choice.
inline constexpr uint32_t kSystemDefaultLocale = 2048;
inline constexpr uint32_t kUserDefaultLocale = 1024;

// ISO 639 and ISO 3166 codes, such as "ja" and "JP". Either is empty when it is not known.
struct LocaleCodes
{
    std::string language;
    std::string country;
};

// The POSIX back end knows only the two default ids, and reads both from the environment.
LocaleCodes GetLocaleCodes(uint32_t localeId);

// Whether this is a 32-bit process on a 64-bit system.
bool IsEmulated32BitProcess();
bool Is64BitSystem();

uint32_t GetOwnProcessId();
uint32_t GetOwnThreadId();

} // namespace zrcm::platform
