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

std::string SystemName(const Charset& charset)
{
    for (const auto& [name, alias] : kAliases) {
        if (name == charset.name)
            return alias;
    }
    return charset.name;
}

} // namespace

uint32_t GetAnsiCodePage()
{
    return kCodePageUtf8;
}

std::optional<std::string> ConvertText(const Charset& from, std::string_view input, const Charset& to,
                                       BadSequence onBad)
{
    const bool discard = onBad != BadSequence::Fail;
    const std::string target = SystemName(to) + (discard ? "//IGNORE" : "");
    iconv_t handle = iconv_open(target.c_str(), SystemName(from).c_str());
    if (reinterpret_cast<intptr_t>(handle) == -1)
        return std::nullopt;
    const std::unique_ptr<void, int (*)(iconv_t)> closer(handle, iconv_close);
    return RunIconv(iconv, handle, input, from.unitSize, discard);
}

} // namespace zrcm::platform
