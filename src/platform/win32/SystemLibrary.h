#pragma once

#include "platform/Library.h"
#include "platform/win32/TrustedFolders.h"

namespace zrcm::platform {

// One of Windows' own libraries, loaded from the system folder for the life of this object.
class SystemLibrary
{
public:
    explicit SystemLibrary(std::wstring_view fileName) : m_library(LoadSystemLibrary(fileName)) {}
    ~SystemLibrary()
    {
        if (m_library)
            CloseLibrary(m_library);
    }
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // Null when the library or the function is missing.
    template <class Function>
    Function* Find(std::string_view name) const
    {
        return m_library ? reinterpret_cast<Function*>(FindSymbol(m_library, name)) : nullptr;
    }

private:
    void* m_library;
};

} // namespace zrcm::platform
