#pragma once

#include <string>
#include <string_view>

namespace zrcm::test {

// Steers the stand-in for a driver's device-access library, whose settings tests/devices/README.md lists. It
// needs nothing of the library under test, so it also serves a test that loads that as a DLL. Failures throw
// std::runtime_error.
class DeviceAccess
{
public:
    // Loads the stand-in of interface version 5 or 6 for good, and resets its settings. On Windows it is
    // first installed as a printer driver, so use a throw-away prefix.
    explicit DeviceAccess(int version = 6);

    // Where the file lies that was loaded. The folder has backslashes on both platforms.
    std::string Folder() const;
    std::string FileName() const;

    // The printer's name is in the ANSI code page; the empty one stands for all printers.
    void Set(const std::string& printer, const std::string& name, std::string_view value) const;
    std::string Get(const std::string& printer, const std::string& name) const;

    // Windows only: makes a print queue whose driver names the stand-in.
    void AddQueue(std::wstring name, std::wstring port = L"USB001") const;

private:
    // These two are the platform's. The first returns the path of the file to load.
    static std::string Install(const std::string& builtPath);
    void* FindSymbol(const char* pName) const;

    template <class Function>
    Function* Find(const char* pName) const;

    std::string m_path;
};

} // namespace zrcm::test
