#include "foundation/system/ZRDynamicLibrary.h"

#include "foundation/error/ZROperation.h"
#include "platform/Library.h"

namespace zrcm {

CZRDynamicLibrary::~CZRDynamicLibrary()
{
    Free();
}

void CZRDynamicLibrary::Load(std::string_view name)
{
    Free();
    const auto [handle, error] = platform::OpenLibrary(name);
    m_handle = handle;
    if (!m_handle)
        ZRRaise<EZROpenException>(kStdModule, name, error);
}

void CZRDynamicLibrary::Free()
{
    if (m_handle && platform::CloseLibrary(m_handle))
        m_handle = nullptr;
}

void* CZRDynamicLibrary::GetProcAddress(std::string_view name) const
{
    void* pEntry = m_handle ? platform::FindSymbol(m_handle, name) : nullptr;
    if (!pEntry)
        ZRRaise<EZRUnsupportedException>(kStdModule, name);
    return pEntry;
}

} // namespace zrcm
