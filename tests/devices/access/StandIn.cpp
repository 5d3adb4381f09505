// A stand-in for the device-access library of a printer's driver. Every printer name is a printer on a cable.
// ../README.md lists the settings by which a test steers it.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#define EXPORT extern "C" __declspec(dllexport)
#else
#define EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

using Settings = std::map<std::string, std::string>;

constexpr int32_t kBufferNeeded = -4;
constexpr int32_t kNothingReceived = -10;
// For a call on a channel that is not open, and for a library that is not initialised.
constexpr int32_t kMisuse = -99;

const Settings kDefaults = {
    {"deviceId", "MFG:Example;MDL:Page 100;CMD:QRL,PCL;"},
    {"status", "@QRL STATUS CODE=110003E8004028323CFFFFFF00000000000000000000303900000000465A"
               "3264FF006400FA00000000000000000000FF000000\r\n"},
    {"channels", "0x10010002 0x10010003"},
};

struct ChannelEntry
{
    uint32_t id = 0;
    uint16_t attributes = 4; // Usable.
    uint16_t cardInfo = 0;
};

struct OpenChannel
{
    std::string printer;
    std::string sent;
};

std::mutex g_mutex;
std::condition_variable g_changed;
// By printer name. The empty name stands for all printers.
std::map<std::string, Settings> g_settings;
std::map<int32_t, OpenChannel> g_channels;
int32_t g_nextHandle = 0;
bool g_initialized = false;

std::string Setting(const std::string& printer, const std::string& name)
{
    for (const Settings* pSettings :
         {&std::as_const(g_settings[printer]), &std::as_const(g_settings[""]), &kDefaults}) {
        if (pSettings->contains(name))
            return pSettings->at(name);
    }
    return {};
}

// One call of an entry point: it holds the lock, and is written to the log.
class Call
{
public:
    Call(std::string entry, const std::string& details, std::string printer)
        : m_entry(std::move(entry)),
          m_printer(std::move(printer))
    {
        Log(details);
    }

    Call(std::string entry, const std::string& details, int32_t handle) : m_entry(std::move(entry))
    {
        m_valid = m_valid && g_channels.contains(handle);
        if (m_valid)
            m_printer = g_channels[handle].printer;
        Log(details);
    }

    bool IsValid() const { return m_valid; }
    const std::string& Printer() const { return m_printer; }
    std::string Get(const std::string& name) const { return Setting(m_printer, name); }

    // The number that the test has set for this entry point, or else the usual one.
    int32_t Number(const std::string& aspect, int64_t usual) const
    {
        const std::string text = Get(m_entry + "." + aspect);
        return static_cast<int32_t>(text.empty() ? usual : std::stoll(text, nullptr, 0));
    }

    int32_t Result(int64_t usual) const { return m_valid ? Number("result", usual) : kMisuse; }

    // Without a buffer, tells how many items there are. With one, fills it.
    template <class Items>
    int32_t Deliver(const Items& items, void* pBuffer, uint32_t* pCount, int64_t success) const
    {
        if (!m_valid)
            return kMisuse;
        if (!pBuffer) {
            *pCount = Number("neededSize", std::ssize(items));
            return Number("sizeResult", kBufferNeeded);
        }
        const size_t count = std::min<size_t>(items.size(), *pCount);
        std::copy_n(items.begin(), count, static_cast<typename Items::value_type*>(pBuffer));
        *pCount = Number("size", static_cast<int64_t>(count));
        return Result(success);
    }

    void WaitWhileHeld(int32_t timeoutMs)
    {
        g_changed.wait_for(m_lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return Get("hold") != "true"; });
    }

private:
    void Log(const std::string& details) const
    {
        const std::string line = m_entry + (details.empty() ? "" : " ") + details + "\n";
        g_settings[""]["calls"] += line;
        if (!m_printer.empty())
            g_settings[m_printer]["calls"] += line;
    }

    std::unique_lock<std::mutex> m_lock{g_mutex};
    std::string m_entry;
    std::string m_printer;
    bool m_valid = g_initialized;
};

std::string Hex(uint32_t number)
{
    std::ostringstream text;
    text << "0x" << std::hex << number;
    return text.str();
}

std::vector<ChannelEntry> ParseChannels(const std::string& text)
{
    std::vector<ChannelEntry> channels;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        ChannelEntry& channel = channels.emplace_back();
        char colon = 0;
        std::istringstream(word) >> std::hex >> channel.id >> colon >> channel.attributes >> colon >>
            channel.cardInfo;
    }
    return channels;
}

} // namespace

EXPORT int32_t QBInitialize()
{
    const Call call("QBInitialize", "", "");
    const int32_t result = call.Number("result", 0);
    g_initialized = result == 0;
    return result;
}

EXPORT int32_t QBRelease()
{
    const Call call("QBRelease", "", "");
    g_initialized = false;
    return 0;
}

EXPORT int32_t QBGetDeviceID(uint32_t deviceId, const char* pPrinter, void* pBuffer, uint32_t* pSize)
{
    const Call call("QBGetDeviceID", Hex(deviceId), pPrinter);
    return call.Deliver(call.Get("deviceId"), pBuffer, pSize, 0);
}

EXPORT int32_t QBGetAvailableChannel(uint32_t deviceId, const char* pPrinter, void* pChannels,
                                     uint32_t* pCount)
{
    const Call call("QBGetAvailableChannel", Hex(deviceId), pPrinter);
    const std::vector<ChannelEntry> channels = ParseChannels(call.Get("channels"));
    return call.Deliver(channels, pChannels, pCount, std::ssize(channels));
}

EXPORT int32_t QBOpenChannel(uint32_t /*deviceId*/, const char* pPrinter, uint32_t channelId)
{
    const Call call("QBOpenChannel", Hex(channelId), pPrinter);
    const int32_t handle = call.Result(g_nextHandle++);
    if (handle >= 0)
        g_channels[handle] = {.printer = pPrinter};
    return handle;
}

EXPORT int32_t QBCloseChannel(int32_t handle)
{
    const Call call("QBCloseChannel", "", handle);
    if (call.IsValid())
        g_channels.erase(handle);
    return call.Result(0);
}

EXPORT int32_t QBSend(int32_t handle, const void* pData, uint32_t size)
{
    const Call call("QBSend", std::to_string(size), handle);
    const int32_t result = call.Result(size);
    if (result > 0)
        g_settings[call.Printer()]["lastData"] =
            g_channels[handle].sent.append(static_cast<const char*>(pData), size);
    return result;
}

EXPORT int32_t QBReceive(int32_t handle, void* pBuffer, uint32_t* pSize, int32_t timeoutMs)
{
    Call call("QBReceive", std::to_string(timeoutMs), handle);
    call.WaitWhileHeld(timeoutMs);
    std::string response = call.Get("response");
    if (response.empty() && call.IsValid())
        response = g_channels[handle].sent;
    if (response.empty() || call.Get("hold") == "true")
        return kNothingReceived;
    return call.Deliver(response, pBuffer, pSize, std::ssize(response));
}

EXPORT int32_t QBGetStatus(int32_t handle, void* pBuffer, uint32_t* pSize)
{
    const Call call("QBGetStatus", "", handle);
    return call.Deliver(call.Get("status"), pBuffer, pSize, 0);
}

EXPORT int32_t QBReceiveCancel(int32_t handle)
{
    return Call("QBReceiveCancel", "", handle).Result(0);
}

EXPORT int32_t QBSetOption(uint32_t first, uint32_t second, void* /*pValue*/)
{
    return Call("QBSetOption", Hex(first) + " " + Hex(second), "").Result(0);
}

EXPORT int32_t QBGetOption(uint32_t first, uint32_t second, void* /*pValue*/, void* /*pSize*/)
{
    return Call("QBGetOption", Hex(first) + " " + Hex(second), "").Result(0);
}

EXPORT int32_t QBGetLocal(void* /*pValue*/)
{
    return Call("QBGetLocal", "", "").Result(0);
}

#if INTERFACE_VERSION >= 6
EXPORT int32_t QBSendThrough(int32_t handle, const void* /*pData*/, uint32_t size)
{
    return Call("QBSendThrough", std::to_string(size), handle).Result(size);
}
#endif

EXPORT void StandInSet(const char* pPrinter, const char* pName, const char* pValue, size_t size)
{
    const std::lock_guard lock(g_mutex);
    g_settings[pPrinter][pName].assign(pValue, size);
    g_changed.notify_all();
}

// Returns the value's whole size, and copies as much as fits.
EXPORT size_t StandInGet(const char* pPrinter, const char* pName, char* pBuffer, size_t size)
{
    const std::lock_guard lock(g_mutex);
    const std::string value = Setting(pPrinter, pName);
    value.copy(pBuffer, size);
    return value.size();
}

EXPORT void StandInReset()
{
    const std::lock_guard lock(g_mutex);
    g_settings.clear();
    g_changed.notify_all();
}
