/*
 * Loads a built library straight from where it was built and looks up its symbols, while print
 * queues are refused with an exception.
 */
#include "support/DeviceAccess.h"

#include <dlfcn.h>

#include <stdexcept>

namespace zrcm::test {

std::string DeviceAccess::Install(const std::string& builtPath)
{
    return builtPath;
}

void* DeviceAccess::FindSymbol(const char* pName) const
{
    // The library is never closed here, so the returned address stays valid.
    void* library = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return library ? dlsym(library, pName) : nullptr;
}

void DeviceAccess::AddQueue(std::wstring /*name*/, std::wstring /*port*/) const
{
    throw std::runtime_error("only Windows has print queues");
}

} // namespace zrcm::test
