#include "platform/PortMonitors.h"

#include "platform/win32/Wide.h"
#include "platform/win32/WsdAddress.h"

#include <windows.h>

#include <array>

namespace zrcm::platform {
namespace {

// A key name has at most 255 characters, and so has every host name that a monitor could hold.
using TextBuffer = std::array<wchar_t, 256>;

// A key under HKEY_LOCAL_MACHINE, opened for reading. One that does not exist is not created, and is empty.
class RegistryKey
{
public:
    explicit RegistryKey(std::string_view path)
    {
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, KEY_READ, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }

    std::vector<std::string> EnumSubkeys() const
    {
        std::vector<std::string> names;
        TextBuffer name{};
        while (m_key && RegEnumKeyW(m_key, static_cast<DWORD>(names.size()), name.data(),
                                    static_cast<DWORD>(name.size())) == ERROR_SUCCESS)
            names.push_back(FromWide(name.data()));
        return names;
    }

    std::optional<std::string> GetString(std::string_view name) const
    {
        const std::optional<TextBuffer> text = Get<TextBuffer>(name, RRF_RT_REG_SZ);
        return text ? std::optional(FromWide(text->data())) : std::nullopt;
    }

    std::optional<uint32_t> GetDWORD(std::string_view name) const
    {
        return Get<uint32_t>(name, RRF_RT_REG_DWORD);
    }

private:
    // RegGetValue refuses a value of another type, and terminates a string that was stored without an end.
    template <class Value>
    std::optional<Value> Get(std::string_view name, DWORD type) const
    {
        Value value{};
        DWORD size = sizeof(value);
        if (!m_key ||
            RegGetValueW(m_key, nullptr, ToWide(name).c_str(), type, nullptr, &value, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }

    HKEY m_key = nullptr;
};

std::string PortsPath(std::string_view monitor)
{
    return R"(SYSTEM\CurrentControlSet\Control\Print\Monitors\)" + std::string(monitor) + R"(\Ports)";
}

RegistryKey OpenPort(std::string_view monitor, std::string_view port)
{
    return RegistryKey(PortsPath(monitor) + '\\' + std::string(port));
}

} // namespace

PortMonitorQueries& GetPortMonitorQueries()
{
    static PortMonitorQueries queries = {
        .enumConfiguredPorts = [](auto monitor) { return RegistryKey(PortsPath(monitor)).EnumSubkeys(); },
        .getPortText = [](auto monitor, auto port,
                          auto value) { return OpenPort(monitor, port).GetString(value); },
        .getPortNumber = [](auto monitor, auto port,
                            auto value) { return OpenPort(monitor, port).GetDWORD(value); },
        .findWsdAddress = FindWsdAddress,
    };
    return queries;
}

} // namespace zrcm::platform
