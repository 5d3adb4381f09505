// Readers of keys under HKEY_LOCAL_MACHINE. A key is opened for reading only: one that does not exist is not
// created, and reads as empty.

#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace zrcm::platform {

struct RegistryKeyCloser
{
    void operator()(HKEY key) const { RegCloseKey(key); }
};

using RegistryHandle = std::unique_ptr<std::remove_pointer_t<HKEY>, RegistryKeyCloser>;

// The values of one key.
class Registry
{
public:
    explicit Registry(std::string_view path);

    // Nothing when the value is missing or of another type.
    std::optional<std::string> GetString(std::string_view name) const;
    std::optional<uint32_t> GetDWORD(std::string_view name) const;

private:
    RegistryHandle m_key;
};

// A key whose sub keys are records of one kind, as the ports of a port monitor are.
class RegistryKey
{
public:
    explicit RegistryKey(std::string_view path);

    // The name of the sub key at that place; nothing past the last.
    std::optional<std::string> EnumSubkey(uint32_t index) const;

private:
    RegistryHandle m_key;
};

} // namespace zrcm::platform
