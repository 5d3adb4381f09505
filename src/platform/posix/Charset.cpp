#include "platform/Charset.h"

#include "platform/IconvLoop.h"

#include <iconv.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace zrcm::platform {
namespace {

// Sets that the C library knows by another name than libiconv does.
constexpr std::pair<std::string_view, const char*> kAliases[] = {
    {"MacRoman", "MACINTOSH"},
    {"MacCentralEurope", "MAC-CENTRALEUROPE"},
    {"MacIceland", "MAC-IS"},
    {"MacUkraine", "MAC-UK"},
};

// Where bad sequences are discarded, text goes through this set, in which every character has one width.
constexpr Charset kEveryCharacter{"UCS-4BE", kCodePageUtf32BE, 4};

std::string SystemName(const Charset& charset)
{
    for (const auto& [name, alias] : kAliases) {
        if (name == charset.name)
            return alias;
    }
    return charset.name;
}

std::optional<std::string> Convert(const Charset& from, std::string_view input, const Charset& to,
                                   bool discard)
{
    iconv_t handle = iconv_open(SystemName(to).c_str(), SystemName(from).c_str());
    if (reinterpret_cast<intptr_t>(handle) == -1)
        return std::nullopt;
    const std::unique_ptr<void, int (*)(iconv_t)> closer(handle, iconv_close);
    return RunIconv(iconv, handle, input, from.unitSize, discard);
}

} // namespace

uint32_t GetAnsiCodePage()
{
    return kCodePageUtf8;
}

std::optional<std::string> ConvertText(const Charset& from, std::string_view input, const Charset& to,
                                       BadSequence onBad)
{
    if (onBad == BadSequence::Fail)
        return Convert(from, input, to, false);
    // The C library's own skipping ("//IGNORE") reads past the end of some stateful input. Skipping here
    // instead, the first step drops malformed input a unit at a time, and the second what the target cannot
    // express, a whole character at a time.
    const std::optional<std::string> characters = Convert(from, input, kEveryCharacter, true);
    if (!characters)
        return std::nullopt;
    return Convert(kEveryCharacter, *characters, to, true);
}

} // namespace zrcm::platform
