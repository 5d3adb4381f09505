#include "platform/win32/Registry.h"

#include "platform/win32/Wide.h"

#include <array>

namespace zrcm::platform {
namespace {

// A key name has at most 255 characters, and so has every host name that a port monitor could hold.
using TextBuffer = std::array<wchar_t, 256>;

RegistryHandle OpenForReading(std::string_view path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return RegistryHandle(key);
}

// RegGetValue refuses a value of another type, and terminates a string that was stored without an end.
template <class Value>
std::optional<Value> GetValue(HKEY key, std::string_view name, DWORD type)
{
    Value value{};
    DWORD size = sizeof(value);
    if (!key ||
        RegGetValueW(key, nullptr, ToWide(name).c_str(), type, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

} // namespace

Registry::Registry(std::string_view path) : m_key(OpenForReading(path)) {}

std::optional<std::string> Registry::GetString(std::string_view name) const
{
    const std::optional<TextBuffer> text = GetValue<TextBuffer>(m_key.get(), name, RRF_RT_REG_SZ);
    return text ? std::optional(FromWide(text->data())) : std::nullopt;
}

std::optional<uint32_t> Registry::GetDWORD(std::string_view name) const
{
    return GetValue<uint32_t>(m_key.get(), name, RRF_RT_REG_DWORD);
}

RegistryKey::RegistryKey(std::string_view path) : m_key(OpenForReading(path)) {}

std::optional<std::string> RegistryKey::EnumSubkey(uint32_t index) const
{
    TextBuffer name{};
    if (!m_key ||
        RegEnumKeyW(m_key.get(), index, name.data(), static_cast<DWORD>(name.size())) != ERROR_SUCCESS)
        return std::nullopt;
    return FromWide(name.data());
}

} // namespace zrcm::platform
