#include "mibproxy/ZRMIBProxyDeviceId.h"

#include "foundation/text/ZRString.h"

#include <algorithm>

namespace zrcm {
namespace {

// All that follows the first occurrence of the key, in any letter case.
std::string_view After(std::string_view deviceId, std::string_view key)
{
    return {std::ranges::search(deviceId, key, {}, ZRToUpper).end(), deviceId.end()};
}

// A device ID is bytes, and often ends in a zero byte; what is taken from it is text.
std::string AsText(std::string_view bytes)
{
    return std::string(bytes.substr(0, bytes.find('\0')));
}

std::string ValueOf(std::string_view deviceId, std::string_view key)
{
    const std::string_view rest = After(deviceId, key);
    return AsText(rest.substr(0, rest.find(';')));
}

} // namespace

CZRMIBProxyDeviceId::CZRMIBProxyDeviceId(std::string_view deviceId, std::string_view version)
    : m_text(deviceId),
      m_model(ValueOf(deviceId, "MDL:")),
      m_manufacturer(ValueOf(deviceId, "MFG:"))
{
    ZRMIBLanguage unknown = FindLanguage({});
    unknown.description = "unknown";
    m_interpreters.push_back({unknown, "unknown", std::string(version)});

    // A last token that no ";" closes may have been cut short, and does not count.
    std::string_view list = After(deviceId, "CMD:");
    for (size_t end = list.find_first_of(",;"); end != list.npos; end = list.find_first_of(",;")) {
        const std::string_view token = list.substr(0, end);
        m_interpreters.push_back({FindLanguage(token), AsText(token), std::string(version)});
        if (list[end] == ';')
            break;
        list.remove_prefix(end + 1);
    }
}

} // namespace zrcm
