#pragma once

#include <zrcm/zrcm.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zrcm::test {

// How long a test waits for something that has to happen.
inline constexpr std::chrono::seconds kPatience{30};

// Keeps what a callback was told, for the test to wait for.
template <class Event>
class Recorder
{
public:
    using Events = std::vector<Event>;

    // The action runs inside each callback, before its event is recorded.
    void OnEach(std::function<void(const Event&)> action)
    {
        const std::lock_guard lock(m_mutex);
        m_action = std::move(action);
    }

    Events Recorded() const
    {
        const std::lock_guard lock(m_mutex);
        return m_events;
    }

    // These return all events so far, once there are enough or patience has run out.
    Events Await(size_t count) const
    {
        return AwaitUntil([&](const Events& events) { return events.size() >= count; });
    }
    Events AwaitUntil(const std::function<bool(const Events&)>& isEnough) const
    {
        std::unique_lock lock(m_mutex);
        m_added.wait_for(lock, kPatience, [&] { return isEnough(m_events); });
        return m_events;
    }

    void Add(Event event)
    {
        std::unique_lock lock(m_mutex);
        if (const auto action = m_action) {
            lock.unlock();
            action(event);
            lock.lock();
        }
        m_events.push_back(std::move(event));
        m_added.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_added;
    std::function<void(const Event&)> m_action;
    Events m_events;
};

struct ProbeReport
{
    int32_t id = 0;
    int32_t code = ZR_PROBE_NEW_DEVICE;

    bool operator==(const ProbeReport&) const = default;
};

// The recorder is the callback's context.
class ProbeRecorder : public Recorder<ProbeReport>
{
public:
    static void Callback(ZRDeviceCollection* pCollection, int32_t id, int32_t code, void* pContext);

    // The ids of all new devices so far, once there are `count` or patience has run out.
    std::vector<int32_t> AwaitDevices(size_t count) const;
};

struct Receipt
{
    int32_t id = 0;
    int32_t status = ZR_OK;
    std::string text; // Read up to its terminator, and only with ZR_OK.

    bool operator==(const Receipt&) const = default;
};

// This callback and the next have no context, so only one recorder of each kind can exist at a time.
class ReceiveRecorder : public Recorder<Receipt>
{
public:
    ReceiveRecorder();
    static int32_t Callback(uint32_t id, void* pBuffer, int32_t status);
};

struct Change
{
    int32_t id = 0;
    std::string item;

    bool operator==(const Change&) const = default;
};

class PollingRecorder : public Recorder<Change>
{
public:
    PollingRecorder();
    static void Callback(uint32_t id, const char* pItem, void* pReserved);
};

std::ostream& operator<<(std::ostream& out, const ProbeReport& report);
std::ostream& operator<<(std::ostream& out, const Receipt& receipt);
std::ostream& operator<<(std::ostream& out, const Change& change);

} // namespace zrcm::test
