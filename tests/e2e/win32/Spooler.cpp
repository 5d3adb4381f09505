#include "e2e/Spooler.h"

#include <windows.h>

#include <winspool.h>

#include <stdexcept>
#include <vector>

namespace zrcm::test {
namespace {

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    const int size = static_cast<int>(text.size());
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size));
    return wide;
}

} // namespace

struct Spooler::State
{
    void SetValue(const std::string& monitor, const std::string& port, const std::string& name, DWORD type,
                  const void* pData, size_t size)
    {
        keys.push_back(
            Wide(R"(SYSTEM\CurrentControlSet\Control\Print\Monitors\)" + monitor + R"(\Ports\)" + port));
        if (RegSetKeyValueW(HKEY_LOCAL_MACHINE, keys.back().c_str(), Wide(name).c_str(), type, pData,
                            static_cast<DWORD>(size)) != ERROR_SUCCESS)
            throw std::runtime_error("cannot set " + name + " of " + port);
    }

    std::vector<std::wstring> queues;
    std::vector<std::wstring> keys;
};

Spooler::Spooler() : m_state(std::make_unique<State>()) {}

Spooler::~Spooler()
{
    for (std::wstring& name : m_state->queues) {
        if (HANDLE printer = nullptr; OpenPrinterW(name.data(), &printer, nullptr)) {
            DeletePrinter(printer);
            ClosePrinter(printer);
        }
    }
    for (const std::wstring& key : m_state->keys)
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str());
}

void Spooler::AddQueue(const std::string& name, const std::string& port)
{
    m_driver.AddQueue(m_state->queues.emplace_back(Wide(name)), Wide(port));
}

void Spooler::SetPortValue(const std::string& monitor, const std::string& port, const std::string& name,
                           const std::string& text)
{
    const std::wstring wide = Wide(text);
    m_state->SetValue(monitor, port, name, REG_SZ, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

void Spooler::SetPortValue(const std::string& monitor, const std::string& port, const std::string& name,
                           uint32_t number)
{
    m_state->SetValue(monitor, port, name, REG_DWORD, &number, sizeof(number));
}

} // namespace zrcm::test
