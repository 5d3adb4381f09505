#pragma once

#include "api/stream/ZRStreamAPI.h"
#include "support/FakeModule.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace zrcm::test {

// Lines that some threads write and a test waits for.
class EventLog
{
public:
    void Add(std::string line);
    // The oldest line not yet taken, or "<nothing>" after a very long wait.
    std::string Next();
    // All the lines not yet taken, without waiting.
    std::vector<std::string> Drain();

private:
    std::mutex m_mutex;
    std::condition_variable m_added;
    std::deque<std::string> m_lines;
};

// How the device at an address or queue name behaves. It leaves unanswered what it does not speak.
struct FakePrinter
{
    bool zrpc = true;
    bool snmp = true;
    std::vector<uint32_t> channels{};
    std::string name = "Laser";
    std::string status{};
};

// An initialised stream whose modules and translator are stand-ins, so that no packet is sent.
//
// The response to a request is "re:" and its text, except for these: "bad" is refused, "unmapped" cannot be
// started, "error" and "timeout" end so, "unbuildable" has no response, and "hold..." runs until Finish.
class FakeStream : public testing::Test
{
protected:
    FakeStream();
    ~FakeStream() override;

    void PutPrinter(const std::string& where, const FakePrinter& printer);
    // Opens a default printer and returns its id.
    int32_t Open(const char* pWhere = "192.0.2.1", uint32_t timeOut = 60000);
    std::vector<int32_t> Ids();
    // The text of one element of the id's settings.
    std::string Setting(int32_t id, std::string_view element);

    // Ends the functions that are held or unanswered, as if their devices had answered after all.
    void Finish();
    size_t RunningCount();
    // Has the running probe report an answer, or a failure.
    void Answer(const char* pModule, const char* pAddress, const char* pMacAddress,
                const std::map<std::string, std::string>& properties = {});
    void FailProbe();

    // These write "ID STATUS TEXT", "ID CODE" and "ID ITEM" to `heard`, after running `inCallback`.
    static int32_t OnReceive(uint32_t id, void* pBuffer, int32_t status);
    static void OnProbe(ZRDeviceCollection* pCollection, int32_t id, int32_t code, void* pContext);
    static void OnPoll(uint32_t id, const char* pItem, void* pReserved);

    std::function<void(int32_t id)> inCallback = [](int32_t) {};
    EventLog heard;
    // "FUNCTION LIST" for each function that was left running.
    EventLog held;
    // Each status poll, before it is answered.
    EventLog polls;
    FakeModule module;
    ZRStream* stream = nullptr;

private:
    void Call(CZRModuleInstance& instance);
    bool Respond(CZRModuleInstance& instance);

    static FakeStream* s_current;

    std::mutex m_mutex;
    std::map<std::string, FakePrinter> m_printers;
    std::set<CZRModuleInstance*> m_running;
    CZRModuleInstance* m_probe = nullptr;
};

// Puts back the platform's queries when a test that has replaced some of them ends.
template <class Queries>
class RestoredQueries
{
public:
    explicit RestoredQueries(Queries& queries) : m_queries(queries), m_saved(queries) {}
    RestoredQueries(const RestoredQueries&) = delete;
    RestoredQueries& operator=(const RestoredQueries&) = delete;
    ~RestoredQueries() { m_queries = m_saved; }

    Queries* operator->() { return &m_queries; }

private:
    Queries& m_queries;
    const Queries m_saved;
};

} // namespace zrcm::test
