#include "support/DeviceAccess.h"

#include <algorithm>
#include <stdexcept>

namespace zrcm::test {
namespace {

constexpr std::string_view kSeparators = "/\\";

} // namespace

// The cast takes the caller's word for the signature, so the type at each call must match the
// exported function.
template <class Function>
Function* DeviceAccess::Find(const char* pName) const
{
    void* pSymbol = FindSymbol(pName);
    if (!pSymbol)
        throw std::runtime_error("cannot find " + std::string(pName) + " in " + m_path);
    return reinterpret_cast<Function*>(pSymbol);
}

DeviceAccess::DeviceAccess(int version) : m_path(Install(version == 5 ? DEVICE_ACCESS_5 : DEVICE_ACCESS_6))
{
    Find<void()>("StandInReset")();
}

std::string DeviceAccess::Folder() const
{
    std::string folder = m_path.substr(0, m_path.find_last_of(kSeparators));
    std::ranges::replace(folder, '/', '\\');
    return folder;
}

std::string DeviceAccess::FileName() const
{
    return m_path.substr(m_path.find_last_of(kSeparators) + 1);
}

void DeviceAccess::Set(const std::string& printer, const std::string& name, std::string_view value) const
{
    const auto set = Find<void(const char*, const char*, const char*, size_t)>("StandInSet");
    set(printer.c_str(), name.c_str(), value.data(), value.size());
}

std::string DeviceAccess::Get(const std::string& printer, const std::string& name) const
{
    const auto get = Find<size_t(const char*, const char*, char*, size_t)>("StandInGet");
    std::string value;
    // Starts with no room, so the first call only learns the size. For a five-byte value it
    // returns 5, the string grows to 5, and since 5 > 0 a second call fills it; then 5 > 5 ends
    // the loop.
    size_t room = 0;
    // The value may grow from one call to the next.
    do {
        room = value.size();
        value.resize(get(printer.c_str(), name.c_str(), value.data(), room));
    } while (value.size() > room);
    return value;
}

} // namespace zrcm::test
