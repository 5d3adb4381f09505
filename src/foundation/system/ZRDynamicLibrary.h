#pragma once

#include <string_view>

namespace zrcm {

// A library loaded at run time, and freed with this object.
class CZRDynamicLibrary
{
public:
    CZRDynamicLibrary() = default;
    CZRDynamicLibrary(const CZRDynamicLibrary&) = delete;
    CZRDynamicLibrary& operator=(const CZRDynamicLibrary&) = delete;
    virtual ~CZRDynamicLibrary();

    // Frees the present library and loads another (UTF-8; the suffix may be left out). A full path is loaded
    // as given; any other name is looked for beside this library, beside the host program and in the system
    // folder, never in the current folder or along PATH. Raises EZROpenException with the system's code.
    void Load(std::string_view name);
    void Free();
    bool IsLoaded() const { return m_handle != nullptr; }

    // Raises EZRUnsupportedException when the entry point, or the library, is missing.
    void* GetProcAddress(std::string_view name) const;

    template <class Function>
    Function* GetFunction(std::string_view name) const
    {
        return reinterpret_cast<Function*>(GetProcAddress(name));
    }

private:
    void* m_handle = nullptr;
};

} // namespace zrcm
